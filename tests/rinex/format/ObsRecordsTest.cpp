// The records Orvane writes into observation files, byte for byte. The expected lines are
// written out in full; the column checks below make the layout explicit.

#include "rinex/format/ObsRecords.h"

#include "core/platform/TextCodec.h"
#include "tests/support/Locale.h"
#include "tests/support/Points.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

const std::string kFlag3 = "                            3  3\r\n";

using test::LivePoint;

// ---------------------------------------------------------------------------------------
// Header antenna record

struct AntennaCase {
  const char* what;
  double height;
  std::string record;
};

void PrintTo(const AntennaCase& c, std::ostream* os) { *os << c.what; }

class HeaderAntennaRecordTest : public ::testing::TestWithParam<AntennaCase> {};

TEST_P(HeaderAntennaRecordTest, IsFormattedLikePrintf14Dot4) {
  EXPECT_EQ(HeaderAntennaRecord(GetParam().height), GetParam().record) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Heights, HeaderAntennaRecordTest,
    ::testing::Values(
        AntennaCase{"1.5", 1.5,
                    "        1.5000        0.0000        0.0000                  "
                    "ANTENNA: DELTA H/E/N\r\n"},
        AntennaCase{"zero", 0.0,
                    "        0.0000        0.0000        0.0000                  "
                    "ANTENNA: DELTA H/E/N\r\n"},
        AntennaCase{"negative", -1.5,
                    "       -1.5000        0.0000        0.0000                  "
                    "ANTENNA: DELTA H/E/N\r\n"},
        // 1/32 and 37/32 lie exactly halfway between two four-decimal results; printf
        // would round them to even (0.0312, 1.1562).
        AntennaCase{"halfway rounds up", 0.03125,
                    "        0.0313        0.0000        0.0000                  "
                    "ANTENNA: DELTA H/E/N\r\n"},
        AntennaCase{"halfway rounds up, odd neighbour", 1.15625,
                    "        1.1563        0.0000        0.0000                  "
                    "ANTENNA: DELTA H/E/N\r\n"},
        AntennaCase{"halfway negative rounds away from zero", -0.03125,
                    "       -0.0313        0.0000        0.0000                  "
                    "ANTENNA: DELTA H/E/N\r\n"},
        AntennaCase{"not halfway rounds to nearest", 2.00004,
                    "        2.0000        0.0000        0.0000                  "
                    "ANTENNA: DELTA H/E/N\r\n"},
        AntennaCase{"wide value widens its field", 12345678901.5,
                    "12345678901.5000        0.0000        0.0000                  "
                    "ANTENNA: DELTA H/E/N\r\n"}));

TEST(HeaderAntennaRecordTest, For1Point5IsA82ByteLineWithTheLabelInColumn61) {
  const std::string record = HeaderAntennaRecord(1.5);
  ASSERT_EQ(record.size(), 82u);
  EXPECT_EQ(record.substr(0, 14), "        1.5000");
  EXPECT_EQ(record.substr(14, 14), "        0.0000");
  EXPECT_EQ(record.substr(28, 14), "        0.0000");
  EXPECT_EQ(record.substr(42, 18), std::string(18, ' '));
  EXPECT_EQ(record.substr(60, 20), "ANTENNA: DELTA H/E/N");
  EXPECT_EQ(record.substr(80), "\r\n");
}

// ---------------------------------------------------------------------------------------
// New-site-occupation event

struct EventCase {
  const char* what;
  GPSMarkerPoint point;
  std::string event;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.what; }

class NewSiteOccupationEventTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(NewSiteOccupationEventTest, IsTheFlagLineAndThreeRecords) {
  EXPECT_EQ(NewSiteOccupationEvent(GetParam().point), GetParam().event) << GetParam().what;
}

const std::string kPosition =
    " -2148744.1234  4426641.2345  4044655.3456                  APPROX POSITION XYZ\r\n";
const std::string kAntenna15 =
    "        1.5000        0.0000        0.0000                  ANTENNA: DELTA H/E/N\r\n";

// The point of most cases: only its name changes.
GPSMarkerPoint Named(std::wstring name) {
  return LivePoint(std::move(name), -2148744.1234, 4426641.2345, 4044655.3456, 1.5);
}

// The event of such a point, from its marker name record.
std::string EventWith(const std::string& nameRecord) {
  return kFlag3 + nameRecord + kPosition + kAntenna15;
}

INSTANTIATE_TEST_SUITE_P(
    Points, NewSiteOccupationEventTest,
    ::testing::Values(
        EventCase{"short name", Named(L"P1"),
                  EventWith("POINTP1                                                     "
                            "MARKER NAME\r\n")},
        EventCase{"empty name", Named(L""),
                  EventWith("POINT                                                       "
                            "MARKER NAME\r\n")},
        EventCase{"55-character name fills the field",
                  Named(L"N234567890123456789012345678901234567890123456789012345"),
                  EventWith("POINTN234567890123456789012345678901234567890123456789012345"
                            "MARKER NAME\r\n")},
        EventCase{"60-character name moves the label to column 66",
                  Named(L"N23456789012345678901234567890123456789012345678901234567890"),
                  EventWith("POINTN23456789012345678901234567890123456789012345678901234567890"
                            "MARKER NAME\r\n")},
        EventCase{"line ends inside the name are left out", Named(L"AB\r\nC\n"),
                  EventWith("POINTABC                                                    "
                            "MARKER NAME\r\n")},
        EventCase{"name ending with the field book's line end", Named(L"1001\r\n"),
                  EventWith("POINT1001                                                   "
                            "MARKER NAME\r\n")},
        EventCase{"blanks in the name are kept", Named(L" A B "),
                  EventWith("POINT A B                                                   "
                            "MARKER NAME\r\n")},
        EventCase{"signs, rounding and a wide value",
                  LivePoint(L"Q", 6378137.0, -0.00005, 123456789012.34567, 0.03125),
                  kFlag3 +
                      "POINTQ                                                      "
                      "MARKER NAME\r\n"
                      "  6378137.0000       -0.0001123456789012.3457                  "
                      "APPROX POSITION XYZ\r\n" +
                      "        0.0313        0.0000        0.0000                  "
                      "ANTENNA: DELTA H/E/N\r\n"}));

TEST(NewSiteOccupationEventTest, ColumnsOfTheRecords) {
  const std::string event =
      NewSiteOccupationEvent(LivePoint(L"P1", -2148744.1234, 4426641.2345, 4044655.3456, 1.5));
  ASSERT_EQ(event.size(), 34u + 73u + 81u + 82u);
  // Flag 3 in column 29, three records in column 32, blank date.
  EXPECT_EQ(event.substr(0, 34), std::string(28, ' ') + "3  3\r\n");
  const std::string name = event.substr(34, 73);
  EXPECT_EQ(name.substr(0, 7), "POINTP1");
  EXPECT_EQ(name.substr(60), "MARKER NAME\r\n");  // label from column 61
  const std::string position = event.substr(107, 81);
  EXPECT_EQ(position.substr(0, 14), " -2148744.1234");  // right-justified with its sign
  EXPECT_EQ(position.substr(60), "APPROX POSITION XYZ\r\n");  // 19 characters, column 80 empty
  const std::string antenna = event.substr(188);
  EXPECT_EQ(antenna.substr(60), "ANTENNA: DELTA H/E/N\r\n");
}

TEST(NewSiteOccupationEventTest, SixtyCharacterNamePutsMarkerNameInColumn66) {
  const std::string event = NewSiteOccupationEvent(
      LivePoint(std::wstring(60, L'N'), 0.0, 0.0, 0.0, 0.0));
  const std::size_t line = event.find("POINT");
  ASSERT_NE(line, std::string::npos);
  EXPECT_EQ(event.find("MARKER NAME") - line + 1, 66u);
}

TEST(NewSiteOccupationEventTest, NameBytesThatAreNoTextComeBackUnchanged) {
  // A Latin-1 degree sign from a field book: not valid in the C locale nor in UTF-8,
  // it travels as an escaped byte and must reach the file as the same byte.
  for (const char* locale : {"C", "C.UTF-8"}) {
    test::ScopedCtypeLocale scoped(locale);
    const GPSMarkerPoint point = LivePoint(platform::DecodeText("A\xB0" "B"), 0.0, 0.0, 0.0, 0.0);
    const std::string event = NewSiteOccupationEvent(point);
    EXPECT_NE(event.find("POINTA\xB0" "B" + std::string(52, ' ') + "MARKER NAME\r\n"),
              std::string::npos)
        << locale;
  }
}

// ---------------------------------------------------------------------------------------
// RINEX 3 events: the same records after a ">" event line

TEST(Rinex3EventsTest, NewSiteOccupationIsTheRinex3FlagLineThenTheSameRecords) {
  const GPSMarkerPoint point = Named(L"P1");
  const std::string event = Rinex3NewSiteOccupationEvent(point);
  const std::string flagLine = ">" + std::string(30, ' ') + "3  3\r\n";
  EXPECT_EQ(event, flagLine + "POINTP1" + std::string(53, ' ') + "MARKER NAME\r\n" + kPosition +
                       kAntenna15);
  // Column 1 ">", a blank time in 2-31, flag in 32, count right-justified in 33-35.
  ASSERT_GE(event.size(), 37u);
  EXPECT_EQ(event[0], '>');
  EXPECT_EQ(event.substr(1, 30), std::string(30, ' '));
  EXPECT_EQ(event[31], '3');
  EXPECT_EQ(event.substr(32, 3), "  3");
  // The records after the flag line are those of the RINEX 2 event.
  const std::string rinex2 = NewSiteOccupationEvent(point);
  EXPECT_EQ(event.substr(flagLine.size()), rinex2.substr(kFlag3.size()));
}

TEST(Rinex3EventsTest, StartMovingIsFlag2InColumn32WithoutACount) {
  EXPECT_EQ(Rinex3StartMovingEvent(), ">" + std::string(30, ' ') + "2\r\n");
}

// ---------------------------------------------------------------------------------------
// Start-moving event

TEST(StartMovingEventTest, IsFlag2InColumn29AndNothingElse) {
  EXPECT_EQ(StartMovingEvent(), "                            2\r\n");
  EXPECT_EQ(StartMovingEvent().size(), 31u);
}

}  // namespace
}  // namespace orvane

// The header of an occupation's file, byte for byte: which records are replaced, which
// are added, and that everything else is left as it was read.

#include "rinex/occupations/OccupationHeader.h"

#include "tests/support/Points.h"
#include "tests/support/RinexLines.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace orvane {
namespace {

// Records of ours for the point below, as they must come out.
const std::string kName =
    "BM 17 north                                                 MARKER NAME         \r\n";
const std::string kPosition =
    " -3976219.5082  3382372.5671  3652512.9849                  APPROX POSITION XYZ \r\n";
const std::string kAntenna =
    "        1.5000        0.0000        0.0000                  ANTENNA: DELTA H/E/N\r\n";
const std::string kFirst2005 =
    "  2005     4     2     0    20    0.0050000     GPS         TIME OF FIRST OBS   \r\n";
const std::string kLast2005 =
    "  2005     4     2     0    38   30.0060000     GPS         TIME OF LAST OBS    \r\n";

// TIME OF LAST OBS as added to a header that has none, with the time system of TIME OF
// FIRST OBS when the header has that record, else blank.
const std::string kLastBlankSystem =
    "  2005     4     2     0    38   30.0060000                 TIME OF LAST OBS    \r\n";

const std::string kVersion =
    "     2.10           OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE\n";
const std::string kObserver =
    "GSI, JAPAN          GEOGRAPHICAL SURVEY INSTITUTE, JAPAN    OBSERVER / AGENCY\n";
const std::string kTypes = "     4    L1    C1    L2    P2                              # / TYPES OF OBSERV\n";
const std::string kTrimmedEnd =
    "                                                            END OF HEADER\n";

GPSMarkerPoint Point() {
  GPSMarkerPoint point;
  point.valid = 1;
  point.name = L"BM 17 north";
  point.x = -3976219.5082;
  point.y = 3382372.5671;
  point.z = 3652512.9849;
  point.antennaHeight = 1.5;
  return point;
}

const EpochTime kFirst{5, 4, 2, 0, 20, 0.005};
const EpochTime kLast{5, 4, 2, 0, 38, 30.006};

struct HeaderCase {
  const char* what;
  std::string input;
  std::string expected;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.what; }

class OccupationHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(OccupationHeaderTest, ReplacesOrAddsThePointsRecordsAndCopiesTheRest) {
  const HeaderCase& c = GetParam();
  const std::string actual = OccupationHeader(c.input, Point(), kFirst, kLast);
  EXPECT_EQ(test::Difference(actual, c.expected), "") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Headers, OccupationHeaderTest,
    ::testing::Values(
        HeaderCase{"records present, LF line ends, trimmed end of header",
                   kVersion + "0759                                                        MARKER NAME\n" +
                       kObserver +
                       " -3976000.0000  3382000.0000  3652000.0000                  APPROX POSITION XYZ\n" +
                       "        0.0000        0.0000        0.0000                  ANTENNA: DELTA H/E/N\n" +
                       kTypes +
                       "  2005     4     2     0     0    0.0000000     GPS         TIME OF FIRST OBS\n" +
                       "  2005     4     2     0    59   30.0050000     GPS         TIME OF LAST OBS\n" +
                       kTrimmedEnd,
                   kVersion + kName + kObserver + kPosition + kAntenna + kTypes + kFirst2005 +
                       kLast2005 + kTrimmedEnd},
        HeaderCase{"records absent: added before the end, in order; TIME OF FIRST OBS not added",
                   kVersion + kTypes + kTrimmedEnd,
                   kVersion + kTypes + kName + kPosition + kAntenna + kLastBlankSystem +
                       kTrimmedEnd},
        HeaderCase{"records repeated and in odd case, CR LF line ends, padded labels",
                   "0759                                                        marker name         \r\n"
                   "second                                                      Marker Name\r\n"
                   "        0.0000        0.0000        0.0000                  Antenna: Delta H/E/N\r\n"
                   "        9.0000        0.0000        0.0000                  ANTENNA: DELTA H/E/N\r\n"
                   " -3976000.0000  3382000.0000  3652000.0000                  approx position xyz \r\n"
                   "  2005     4     2     0     0    0.0000000     GPS         time of first obs   \r\n"
                   "                                                            END OF HEADER       \r\n",
                   kName + kName + kAntenna + kAntenna + kPosition + kFirst2005 + kLast2005 +
                       "                                                            END OF HEADER       \r\n"},
        HeaderCase{"labels that only look alike, and comments naming a label, stay",
                   "0759                                                        MARKER NUMBER\n"
                   "MARKER NAME                                                 COMMENT\n"
                   "  2005     4     2     0     0    0.0000000     GPS         TIME OF FIRST OBSX\n" +
                       kTrimmedEnd,
                   "0759                                                        MARKER NUMBER\n"
                   "MARKER NAME                                                 COMMENT\n"
                   "  2005     4     2     0     0    0.0000000     GPS         TIME OF FIRST OBSX\n" +
                       kName + kPosition + kAntenna + kLastBlankSystem + kTrimmedEnd},
        HeaderCase{"time system blank or cut short in the input: blank in ours",
                   "  2005     4     2     0     0    0.0000000                 TIME OF FIRST OBS\n"
                   "  2005     4     2     0    59   30.0050000     G\n" +
                       kTrimmedEnd,
                   "  2005     4     2     0    20    0.0050000                 TIME OF FIRST OBS   \r\n"
                   "  2005     4     2     0    59   30.0050000     G\n" +
                       kName + kPosition + kAntenna + kLastBlankSystem + kTrimmedEnd}),
    [](const ::testing::TestParamInfo<HeaderCase>& param) {
      return "Case" + std::to_string(param.index);
    });

// Epoch-line years hold the year less 2000 (RINEX 2's 95 is read as -5).
TEST(OccupationHeaderYears, AreTheYearLess2000) {
  for (const auto& [year, text] : {std::pair{-5, "  1995"}, std::pair{79, "  2079"},
                                   std::pair{80, "  2080"}, std::pair{0, "  2000"}}) {
    const std::string header = OccupationHeader(
        "  1995     1     1     0     0    0.0000000     GPS         TIME OF FIRST OBS\n" +
            kTrimmedEnd,
        Point(), EpochTime{year, 1, 1, 20, 44, 30.0}, EpochTime{year, 1, 1, 20, 44, 30.0});
    EXPECT_EQ(header.substr(0, 82), std::string(text) +
                                        "     1     1    20    44   30.0000000     GPS         "
                                        "TIME OF FIRST OBS   \r\n");
  }
}

TEST(OccupationHeaderNames, NameLosesItsLineEndsAndIsCutToSixtyCharacters) {
  GPSMarkerPoint point = Point();
  point.name = L"A\r\n" + std::wstring(70, L'x');
  const std::string header = OccupationHeader(kTrimmedEnd, point, kFirst, kLast);
  EXPECT_EQ(header.substr(0, 82), "A" + std::string(59, 'x') + "MARKER NAME         \r\n");
  point.name = L"";
  EXPECT_EQ(OccupationHeader(kTrimmedEnd, point, kFirst, kLast).substr(0, 82),
            std::string(60, ' ') + "MARKER NAME         \r\n");
}

// The writer writes the header before the times are known and again over it afterwards:
// the two must have the same length, even for times that do not fit their fields.
TEST(OccupationHeaderLength, DoesNotDependOnTheTimes) {
  const std::string input =
      "  2005     4     2     0     0    0.0000000     GPS         TIME OF FIRST OBS\n"
      "  2005     4     2     0    59   30.0050000     GPS         TIME OF LAST OBS\n" +
      kTrimmedEnd;
  const std::string placeholder = OccupationHeader(input, Point(), EpochTime{}, EpochTime{});
  const EpochTime wide{-99, 999, -99, 999, -99, 1e300};
  const std::string overflowing = OccupationHeader(input, Point(), kFirst, wide);
  EXPECT_EQ(overflowing.size(), placeholder.size());
  EXPECT_EQ(overflowing.substr(82, 82),
            "  1901   999   -99   999   -99*************     GPS         TIME OF LAST OBS    \r\n");
}

}  // namespace
}  // namespace orvane

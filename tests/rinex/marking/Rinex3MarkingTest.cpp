// Marking RINEX 3 observation files, and refusing the files Orvane cannot read.
//
// The data-pass cases run on a tiny RINEX 3.04 file with five epochs 30 s apart (E0
// 10:00:00 to E4 10:02:00 on 15 March 2012), each with one observation record (O0 to
// O4). Expected outputs are written as token lists, each token standing for exact bytes
// (a line of the input, the replaced header, the RINEX 3 event of a point, the RINEX 3
// start-moving line), and compared byte for byte.

#include "rinex/marking/MarkedObsWriter.h"

#include "core/Error.h"
#include "core/platform/Path.h"
#include "core/platform/TextCodec.h"
#include "rinex/format/ObsRecords.h"
#include "tests/support/Points.h"
#include "tests/support/RinexLines.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WindowPoint;

EpochTime T(std::int32_t hour, std::int32_t minute, double second) {
  return EpochTime{12, 3, 15, hour, minute, second};
}

constexpr double kHeaderHeight = 1.85;
const std::string kInputName = "SITE00XXX_R_20120750000_01H_30S_MO.rnx";

const std::string kVersionLine =
    "     3.04           OBSERVATION DATA    G: GPS              RINEX VERSION / TYPE\n";
const std::string kInputAntenna =
    "        1.2000        0.0000        0.0000                  ANTENNA: DELTA H/E/N\n";
const std::string kEndOfHeader =
    "                                                            END OF HEADER       \n";
const std::string kOutputAntenna =
    "        1.8500        0.0000        0.0000                  ANTENNA: DELTA H/E/N\r\n";

const std::map<std::string, std::string> kLines = {
    {"E0", "> 2012 03 15 10 00  0.0000000  0  1\n"},
    {"O0", "G05  20000000.000 7 105000000.000 7\n"},
    {"E1", "> 2012 03 15 10 00 30.0000000  0  1\n"},
    {"O1", "G05  20000001.000 7 105000001.000 7\n"},
    {"E2", "> 2012 03 15 10 01  0.0000000  0  1\n"},
    {"O2", "G05  20000002.000 7 105000002.000 7\n"},
    {"E3", "> 2012 03 15 10 01 30.0000000  0  1\n"},
    {"O3", "G05  20000003.000 7 105000003.000 7\n"},
    {"E4", "> 2012 03 15 10 02  0.0000000  0  1\n"},
    {"O4", "G05  20000004.000 7 105000004.000 7\n"},
    // Records already in the file: events with a blank time are no epoch lines; a dated
    // external event (flag 5) is one.
    {"V4", ">                              4  1\n"},
    {"VC", "> receiver restarted                                        COMMENT             \n"},
    {"V3", ">                              3  2\n"},
    {"VN", "OLD                                                         MARKER NAME         \n"},
    {"VA", "        2.0000        0.0000        0.0000                  ANTENNA: DELTA H/E/N\n"},
    {"X5", "> 2012 03 15 10 00 45.0000000  5  0\n"},
};

const char* const kFiveEpochs = "E0 O0 E1 O1 E2 O2 E3 O3 E4 O4";

std::string WithCrLf(std::string line) {
  if (!line.empty() && line.back() == '\n') {
    line.insert(line.size() - 1, "\r");
  }
  return line;
}

// The bytes of a token list. "HDR" is the output header, "EV:<name>" the RINEX 3 event
// of that point, "SM" the RINEX 3 start-moving line.
std::string Bytes(const std::string& tokens, const MarkerPointArray& points, bool crlf) {
  std::istringstream words(tokens);
  std::string bytes;
  for (std::string token; words >> token;) {
    if (token == "HDR") {
      bytes += crlf ? WithCrLf(kVersionLine) + kOutputAntenna + WithCrLf(kEndOfHeader)
                    : kVersionLine + kOutputAntenna + kEndOfHeader;
    } else if (token == "SM") {
      bytes += Rinex3StartMovingEvent();
    } else if (token.rfind("EV:", 0) == 0) {
      for (const GPSMarkerPoint& point : points) {
        if (platform::EncodeText(point.name) == token.substr(3)) {
          bytes += Rinex3NewSiteOccupationEvent(point);
        }
      }
    } else {
      const std::string& line = kLines.at(token);
      bytes += crlf ? WithCrLf(line) : line;
    }
  }
  return bytes;
}

std::string InputOf(const std::string& dataTokens, bool crlf) {
  const std::string header = crlf ? WithCrLf(kVersionLine) + WithCrLf(kInputAntenna) +
                                        WithCrLf(kEndOfHeader)
                                  : kVersionLine + kInputAntenna + kEndOfHeader;
  return header + Bytes(dataTokens, {}, crlf);
}

struct Window {
  std::wstring name;
  EpochTime start;
  EpochTime end;
};

struct Rinex3Scenario {
  const char* name;
  std::string input;  // data tokens
  std::vector<Window> windows;
  std::string normal;     // output tokens after the header
  std::string onlyPoint;  // the same in "Only point" mode
  std::vector<MarkingOutcome> outcomes;
};

void PrintTo(const Rinex3Scenario& s, std::ostream* os) { *os << s.name; }

class Rinex3DataPassTest : public ::testing::TestWithParam<Rinex3Scenario> {};

TEST_P(Rinex3DataPassTest, WritesRinex3EventsAroundEachWindow) {
  const Rinex3Scenario& s = GetParam();
  MarkerPointArray points;
  for (const Window& window : s.windows) {
    points.push_back(WindowPoint(window.name, window.start, window.end));
  }
  for (const bool crlf : {false, true}) {
    for (const bool onlyPoint : {false, true}) {
      SCOPED_TRACE(std::string(crlf ? "CR LF, " : "LF, ") + (onlyPoint ? "only point" : "normal"));
      TempDir dir;
      dir.Write(kInputName, InputOf(s.input, crlf));
      const MarkedObsFile marked = CreateMarkedObsFile(
          dir.Wide(), platform::DecodeText(kInputName), points, kHeaderHeight, onlyPoint);
      EXPECT_EQ(marked.path, dir.Wide("SITE00XXX_R_20120750000_01H_30S_MO_0.rnx"));
      const std::string expected =
          Bytes("HDR " + (onlyPoint ? s.onlyPoint : s.normal), points, crlf);
      EXPECT_EQ(test::Difference(test::ReadFileBytes(platform::NativePath(marked.path)), expected),
                "");
      ASSERT_EQ(marked.points.size(), s.outcomes.size());
      for (std::size_t i = 0; i < s.outcomes.size(); ++i) {
        EXPECT_EQ(marked.points[i].outcome, s.outcomes[i]) << "point " << i;
      }
    }
  }
}

// E0 10:00:00, E1 10:00:30, E2 10:01:00, E3 10:01:30, E4 10:02:00.
INSTANTIATE_TEST_SUITE_P(
    Windows, Rinex3DataPassTest,
    ::testing::Values(
        Rinex3Scenario{"InsideBetweenEpochs",
                       kFiveEpochs,
                       {{L"A", T(10, 0, 10), T(10, 1, 10)}},
                       "E0 O0 EV:A E1 O1 E2 O2 SM E3 O3 E4 O4",
                       "EV:A E1 O1 E2 O2 SM",
                       {MarkingOutcome::Marked}},
        Rinex3Scenario{"StartAndEndOnEpochs",
                       kFiveEpochs,
                       {{L"A", T(10, 0, 30), T(10, 1, 30)}},
                       "E0 O0 EV:A E1 O1 E2 O2 E3 O3 SM E4 O4",
                       "EV:A E1 O1 E2 O2 E3 O3 SM",
                       {MarkingOutcome::Marked}},
        Rinex3Scenario{"TwoPointsTheLastOpenAtTheEnd",
                       kFiveEpochs,
                       {{L"A", T(10, 0, 0), T(10, 0, 30)}, {L"B", T(10, 1, 30), T(10, 2, 0)}},
                       "EV:A E0 O0 E1 O1 SM E2 O2 EV:B E3 O3 E4 O4",
                       "EV:A E0 O0 E1 O1 SM EV:B E3 O3 E4 O4",
                       {MarkingOutcome::Marked, MarkingOutcome::EndsInsideWindow}},
        Rinex3Scenario{"WindowBetweenTwoEpochs",
                       kFiveEpochs,
                       {{L"A", T(10, 0, 40), T(10, 0, 50)}},
                       "E0 O0 E1 O1 E2 O2 E3 O3 E4 O4",
                       "",
                       {MarkingOutcome::WindowNotEntered}},
        Rinex3Scenario{"AfterTheLastEpoch",
                       kFiveEpochs,
                       {{L"A", T(11, 0, 0), T(11, 10, 0)}},
                       kFiveEpochs,
                       "",
                       {MarkingOutcome::FileEndsBefore}},
        // Events with a blank time are lines like any other: the new event goes after
        // them, right before the epoch line, and their records are left alone (the "> "
        // comment included). The dated flag-5 event is an epoch: it closes the window.
        Rinex3Scenario{"EventRecordsAlreadyInTheFile",
                       "E0 O0 V3 VN VA E1 O1 V4 VC X5 E2 O2",
                       {{L"A", T(10, 0, 30), T(10, 0, 40)}},
                       "E0 O0 V3 VN VA EV:A E1 O1 V4 VC SM X5 E2 O2",
                       "EV:A E1 O1 V4 VC SM",
                       {MarkingOutcome::Marked}}),
    [](const ::testing::TestParamInfo<Rinex3Scenario>& param) {
      return std::string(param.param.name);
    });

// Four-digit years meet the points' year (the calendar year less 2000) across a century.
TEST(Rinex3DataPassTest, WindowAcrossTheTurnOfTheCentury) {
  const std::string input = kVersionLine + kEndOfHeader +
                            "> 1999 12 31 23 59 30.0000000  0  1\n" + kLines.at("O0") +
                            "> 2000 01 01 00 00  0.0000000  0  1\n" + kLines.at("O1") +
                            "> 2000 01 01 00 00 30.0000000  0  1\n" + kLines.at("O2");
  const GPSMarkerPoint point =
      WindowPoint(L"Y2K", EpochTime{-1, 12, 31, 23, 59, 45.0}, EpochTime{0, 1, 1, 0, 0, 10.0});
  TempDir dir;
  dir.Write(kInputName, input);
  const MarkedObsFile marked =
      CreateMarkedObsFile(dir.Wide(), platform::DecodeText(kInputName), {point}, 1.0, true);
  EXPECT_EQ(test::ReadFileBytes(platform::NativePath(marked.path)),
            kVersionLine + kEndOfHeader + Rinex3NewSiteOccupationEvent(point) +
                "> 2000 01 01 00 00  0.0000000  0  1\n" + kLines.at("O1") +
                Rinex3StartMovingEvent());
}

// Without a version line a file is read as RINEX 2: RINEX 2 epoch lines, RINEX 2 events.
TEST(Rinex3DataPassTest, FileWithoutVersionLineIsReadAsRinex2) {
  const std::string comment =
      "NO VERSION LINE HERE                                        COMMENT             \n";
  const std::string e0 = " 12  3 15 10  0  0.0000000  0  1G05\n";
  const std::string e1 = " 12  3 15 10  0 30.0000000  0  1G05\n";
  const std::string o = "  20000000.000   105000000.000 7\n";
  const GPSMarkerPoint point = WindowPoint(L"A", T(10, 0, 0), T(10, 0, 10));
  TempDir dir;
  dir.Write("site0750.12o", comment + kEndOfHeader + e0 + o + e1 + o);
  const MarkedObsFile marked = CreateMarkedObsFile(dir.Wide(), L"site0750.12o", {point}, 1.0, false);
  EXPECT_EQ(test::ReadFileBytes(platform::NativePath(marked.path)),
            comment + kEndOfHeader + NewSiteOccupationEvent(point) + e0 + o + StartMovingEvent() +
                e1 + o);
}

// ---------------------------------------------------------------------------------------
// Files that are refused: an error naming the file and what it is, and no output

struct RefusedCase {
  const char* what;
  std::string fileName;
  std::string bytes;  // empty: the file of that name in tests/data/rinex3
  std::wstring says;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

class RefusedFileTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFileTest, ThrowsBeforeAnyOutputExists) {
  const RefusedCase& c = GetParam();
  TempDir dir;
  dir.Write(c.fileName, c.bytes.empty() ? test::ReadFileBytes(fs::path(ORVANE_TEST_DATA_DIR) /
                                                              "rinex3" / c.fileName)
                                        : c.bytes);
  const std::set<std::string> before = test::Listing(dir.path());
  const std::wstring inputPath = platform::JoinPath(dir.Wide(), platform::DecodeText(c.fileName));
  try {
    CreateMarkedObsFile(dir.Wide(), platform::DecodeText(c.fileName),
                        {WindowPoint(L"A", T(10, 0, 0), T(10, 1, 0))}, 1.0, false);
    ADD_FAILURE() << c.what << ": not refused";
  } catch (const Error& error) {
    EXPECT_NE(error.message().find(L"\"" + inputPath + L"\""), std::wstring::npos)
        << platform::EncodeText(error.message());
    EXPECT_NE(error.message().find(c.says), std::wstring::npos)
        << platform::EncodeText(error.message());
  }
  EXPECT_EQ(test::Listing(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedFileTest,
    ::testing::Values(
        RefusedCase{"navigation 3.04", "AMEL00NLD_R_20210010000_01D_MN.rnx", "",
                    L"is a navigation file, not an observation file"},
        RefusedCase{"meteorological 2.10", "cari0010.07m", "",
                    L"is a meteorological file, not an observation file"},
        RefusedCase{"corrupt Unix compress", "site0750.12o.Z", std::string("\x1f\x9d\x90\x01\x03", 5),
                    L"holds corrupt Unix compress data"},
        RefusedCase{"zip", "site0750.zip", std::string("PK\x03\x04\x14\x00\x00", 7),
                    L"extracted first"},
        RefusedCase{"GLONASS navigation 2.11", "site0750.12g",
                    "     2.11           G: GLONASS NAV DATA                     "
                    "RINEX VERSION / TYPE\n" +
                        kEndOfHeader,
                    L"is a navigation file, not an observation file"}));

}  // namespace
}  // namespace orvane

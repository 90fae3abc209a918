// The marked copy of an observation file: output naming, the header pass, the data pass
// against the points' windows (normal and "Only point" mode), the tail, and failures.
//
// Most cases run on a tiny file with five epochs 30 s apart (E0 10:00:00 to E4 10:02:00
// on 15 March 2012), each with one observation line (O0 to O4). Outputs are compared as
// token lists: every token stands for exact bytes (a line of the input, the replaced
// header, the event of a point, the start-moving line), so a token list that matches is
// a byte-for-byte match, and one that does not shows where the output went wrong.

#include "rinex/marking/MarkedObsWriter.h"

#include "core/DL_ReadFile.h"
#include "core/Error.h"
#include "core/platform/Path.h"
#include "core/platform/TextCodec.h"
#include "rinex/format/ObsRecords.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/ForeignHold.h"
#include "tests/support/Locale.h"
#include "tests/support/Points.h"
#include "tests/support/RinexLines.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::JoinLines;
using test::Listing;
using test::TempDir;
using test::WindowPoint;

EpochTime T(std::int32_t hour, std::int32_t minute, double second) {
  return EpochTime{12, 3, 15, hour, minute, second};
}

constexpr double kHeaderHeight = 1.85;
const std::string kInputName = "site0750.12o";

const std::string kVersionLine =
    "     2.11           OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE\n";
const std::string kInputAntenna =
    "        1.2000        0.0000        0.0000                  ANTENNA: DELTA H/E/N\n";
const std::string kEndOfHeader =
    "                                                            END OF HEADER       \n";
// The input's antenna record as the writer must put it for kHeaderHeight.
const std::string kOutputAntenna =
    "        1.8500        0.0000        0.0000                  ANTENNA: DELTA H/E/N\r\n";

using TokenLines = std::vector<std::pair<std::string, std::string>>;

const TokenLines kEpochs = {
    {"E0", " 12  3 15 10  0  0.0000000  0  1G05\n"},
    {"O0", "  20000000.000   105000000.000 7\n"},
    {"E1", " 12  3 15 10  0 30.0000000  0  1G05\n"},
    {"O1", "  20000001.000   105000001.000 7\n"},
    {"E2", " 12  3 15 10  1  0.0000000  0  1G05\n"},
    {"O2", "  20000002.000   105000002.000 7\n"},
    {"E3", " 12  3 15 10  1 30.0000000  0  1G05\n"},
    {"O3", "  20000003.000   105000003.000 7\n"},
    {"E4", " 12  3 15 10  2  0.0000000  0  1G05\n"},
    {"O4", "  20000004.000   105000004.000 7\n"},
};

std::string WithCrLf(std::string line) {
  if (!line.empty() && line.back() == '\n') {
    line.insert(line.size() - 1, "\r");
  }
  return line;
}

struct Window {
  std::wstring name;
  EpochTime start;
  EpochTime end;
};

MarkerPointArray PointsOf(const std::vector<Window>& windows) {
  MarkerPointArray points;
  for (const Window& window : windows) {
    points.push_back(WindowPoint(window.name, window.start, window.end));
  }
  return points;
}

std::string Narrow(std::wstring_view text) { return platform::EncodeText(text); }

// What one run of the writer gave.
struct MarkRun {
  std::string output;
  std::vector<PointMarking> points;
  std::wstring path;
};

MarkRun Mark(const TempDir& dir, const std::string& input, const MarkerPointArray& points,
             bool onlyPoint, double headerHeight = kHeaderHeight) {
  dir.Write(kInputName, input);
  const MarkedObsFile marked = CreateMarkedObsFile(dir.Wide(), platform::DecodeText(kInputName),
                                                   points, headerHeight, onlyPoint);
  return {test::ReadFileBytes(platform::NativePath(marked.path)), marked.points, marked.path};
}

const char* OutcomeName(MarkingOutcome outcome) {
  switch (outcome) {
    case MarkingOutcome::Marked:
      return "Marked";
    case MarkingOutcome::EndsInsideWindow:
      return "EndsInsideWindow";
    case MarkingOutcome::FileEndsBefore:
      return "FileEndsBefore";
    case MarkingOutcome::FileStartsAfter:
      return "FileStartsAfter";
    case MarkingOutcome::WindowNotEntered:
      return "WindowNotEntered";
    case MarkingOutcome::NoDataSection:
      return "NoDataSection";
  }
  return "?";
}

// "EV SM Marked": event written, start-moving written, outcome ("--" for a flag not set).
std::vector<std::string> Summary(const std::vector<PointMarking>& points) {
  std::vector<std::string> text;
  for (const PointMarking& point : points) {
    text.push_back(std::string(point.occupationEventWritten ? "EV " : "-- ") +
                   (point.startMovingWritten ? "SM " : "-- ") + OutcomeName(point.outcome));
  }
  return text;
}

// Cuts output into the tokens of vocabulary (longest match first); bytes that match no
// token come out as "?" and the rest of their line.
std::string Tokenize(std::string_view output,
                     const std::map<std::string, std::string>& vocabulary) {
  std::vector<std::pair<std::string, std::string>> byLength(vocabulary.begin(), vocabulary.end());
  std::sort(byLength.begin(), byLength.end(),
            [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
  std::string tokens;
  while (!output.empty()) {
    std::string token;
    std::size_t length = 0;
    for (const auto& [name, bytes] : byLength) {
      if (!bytes.empty() && output.substr(0, bytes.size()) == bytes) {
        token = name;
        length = bytes.size();
        break;
      }
    }
    if (length == 0) {
      const std::size_t end = output.find('\n');
      length = end == std::string_view::npos ? output.size() : end + 1;
      token = "?" + std::string(output.substr(0, length));
    }
    tokens += (tokens.empty() ? "" : " ") + token;
    output.remove_prefix(length);
  }
  return tokens;
}

// The vocabulary of a run: the input lines, the replaced header, the events of points.
std::map<std::string, std::string> Vocabulary(const std::string& header, const TokenLines& lines,
                                              const MarkerPointArray& points) {
  std::map<std::string, std::string> vocabulary{{"HDR", header}, {"SM", StartMovingEvent()}};
  for (const auto& [name, bytes] : lines) {
    vocabulary[name] = bytes;
  }
  for (const GPSMarkerPoint& point : points) {
    vocabulary["EV:" + Narrow(point.name)] = NewSiteOccupationEvent(point);
  }
  return vocabulary;
}

std::string InputOf(const std::string& header, const TokenLines& lines) {
  std::string input = header;
  for (const auto& line : lines) {
    input += line.second;
  }
  return input;
}

// ---------------------------------------------------------------------------------------
// Output naming

struct NamingCase {
  const char* what;
  std::vector<std::string> files;    // existing files in the folder
  std::vector<std::string> folders;  // existing folders
  std::vector<std::string> links;    // existing links to nothing
  std::string fileName;
  std::string expected;
};

void PrintTo(const NamingCase& c, std::ostream* os) { *os << c.what; }

class OutputPathTest : public ::testing::TestWithParam<NamingCase> {};

TEST_P(OutputPathTest, IsTheFirstFreeNumber) {
  const NamingCase& c = GetParam();
  TempDir dir;
  for (const std::string& file : c.files) {
    dir.Write(file, "x");
  }
  for (const std::string& folder : c.folders) {
    fs::create_directory(dir.path() / folder);
  }
  for (const std::string& link : c.links) {
    fs::create_symlink(dir.path() / "nothing-here", dir.path() / link);
  }
  dir.Write(c.fileName, kVersionLine + kEndOfHeader);
  const MarkedObsFile marked =
      CreateMarkedObsFile(dir.Wide(), platform::DecodeText(c.fileName),
                          {WindowPoint(L"A", T(10, 0, 0), T(10, 1, 0))}, 1.0, false);
  EXPECT_EQ(marked.path, dir.Wide() + platform::kPathSeparator + platform::DecodeText(c.expected))
      << c.what;
  EXPECT_EQ(dir.Read(c.expected), kVersionLine + kEndOfHeader) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Names, OutputPathTest,
    ::testing::Values(
        NamingCase{"empty folder", {}, {}, {}, "site0750.12o", "site0750_0.12o"},
        NamingCase{"the input alone does not count", {"site0750.12o"}, {}, {}, "site0750.12o",
                   "site0750_0.12o"},
        NamingCase{"file in the way", {"site0750_0.12o"}, {}, {}, "site0750.12o",
                   "site0750_1.12o"},
        NamingCase{"folder in the way", {}, {"site0750_0.12o"}, {}, "site0750.12o",
                   "site0750_1.12o"},
        NamingCase{"link to nothing in the way", {}, {}, {"site0750_0.12o"}, "site0750.12o",
                   "site0750_1.12o"},
        NamingCase{"files, folder and link in the way",
                   {"site0750_0.12o", "site0750_2.12o"},
                   {"site0750_1.12o"},
                   {"site0750_3.12o"},
                   "site0750.12o",
                   "site0750_4.12o"},
        NamingCase{"a gap is used", {"site0750_1.12o"}, {}, {}, "site0750.12o",
                   "site0750_0.12o"},
        NamingCase{"ten and more", {"a_0.12o", "a_1.12o", "a_2.12o", "a_3.12o", "a_4.12o",
                   "a_5.12o", "a_6.12o", "a_7.12o", "a_8.12o", "a_9.12o"},
                   {}, {}, "a.12o", "a_10.12o"},
        NamingCase{"other case is another name", {"SITE0750_0.12O"}, {}, {}, "site0750.12o",
                   "site0750_0.12o"},
        NamingCase{"long RINEX 3 name", {}, {}, {}, "ALAC00ESP_R_20220090000_01D_30S_MO.rnx",
                   "ALAC00ESP_R_20220090000_01D_30S_MO_0.rnx"},
        NamingCase{"the last four characters are the extension", {}, {}, {}, "obs.rinex",
                   "obs.r_0inex"},
        NamingCase{"four characters", {}, {}, {}, ".12o", "_0.12o"},
        NamingCase{"three characters are all stem", {}, {}, {}, "abc", "abc_0"},
        NamingCase{"three characters, taken", {"abc_0"}, {}, {}, "abc", "abc_1"}),
    [](const ::testing::TestParamInfo<NamingCase>& testCase) {
      // The case's words in CamelCase, so that other systems can leave a case out by name.
      std::string name;
      bool wordStart = true;
      for (const char c : std::string_view(testCase.param.what)) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
          name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        }
        wordStart = c == ' ';
      }
      return name;
    });

TEST(OutputPathTest, FolderEndingInTheSeparatorGetsNoSecondOne) {
  TempDir dir;
  const std::wstring folder = dir.Wide() + L"/";
  dir.Write(kInputName, kVersionLine + kEndOfHeader);
  const MarkedObsFile marked = CreateMarkedObsFile(
      folder, L"site0750.12o", {WindowPoint(L"A", T(10, 0, 0), T(10, 1, 0))}, 1.0, false);
  EXPECT_EQ(marked.path, dir.Wide() + L"/site0750_0.12o");
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "site0750_0.12o"));
}

TEST(MarkedObsWriterTest, NeverReplacesAFileThatExists) {
  TempDir dir;
  dir.Write("site0750_0.12o", "keep me\n");
  fs::create_directory(dir.path() / "site0750_1.12o");
  const MarkRun run = Mark(dir, kVersionLine + kEndOfHeader,
                           {WindowPoint(L"A", T(10, 0, 0), T(10, 1, 0))}, false);
  EXPECT_EQ(run.path, dir.Wide("site0750_2.12o"));
  EXPECT_EQ(dir.Read("site0750_0.12o"), "keep me\n");
  EXPECT_TRUE(fs::is_directory(dir.path() / "site0750_1.12o"));
  EXPECT_TRUE(fs::is_empty(dir.path() / "site0750_1.12o"));
}

// ---------------------------------------------------------------------------------------
// The data pass: a table of windows against the five epochs

struct Scenario {
  const char* name;
  std::vector<Window> windows;
  std::string normal;     // output tokens after the header, normal mode
  std::string onlyPoint;  // the same in "Only point" mode
  std::vector<std::string> summary;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class DataPassTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(DataPassTest, WritesEventsAroundEachWindow) {
  const Scenario& s = GetParam();
  const MarkerPointArray points = PointsOf(s.windows);
  for (const bool crlf : {false, true}) {
    // The same file with CR LF line ends everywhere: copied lines keep them.
    TokenLines lines;
    for (const auto& [name, bytes] : kEpochs) {
      lines.emplace_back(name, crlf ? WithCrLf(bytes) : bytes);
    }
    const std::string inputHeader =
        crlf ? WithCrLf(kVersionLine) + WithCrLf(kInputAntenna) + WithCrLf(kEndOfHeader)
             : kVersionLine + kInputAntenna + kEndOfHeader;
    const std::string outputHeader =
        crlf ? WithCrLf(kVersionLine) + kOutputAntenna + WithCrLf(kEndOfHeader)
             : kVersionLine + kOutputAntenna + kEndOfHeader;
    const auto vocabulary = Vocabulary(outputHeader, lines, points);
    for (const bool onlyPoint : {false, true}) {
      SCOPED_TRACE(std::string(crlf ? "CR LF, " : "LF, ") + (onlyPoint ? "only point" : "normal"));
      TempDir dir;
      const MarkRun run = Mark(dir, InputOf(inputHeader, lines), points, onlyPoint);
      const std::string& expected = onlyPoint ? s.onlyPoint : s.normal;
      EXPECT_EQ(Tokenize(run.output, vocabulary), expected.empty() ? "HDR" : "HDR " + expected);
      EXPECT_EQ(Summary(run.points), s.summary);
    }
  }
}

// E0 10:00:00, E1 10:00:30, E2 10:01:00, E3 10:01:30, E4 10:02:00.
INSTANTIATE_TEST_SUITE_P(
    Windows, DataPassTest,
    ::testing::Values(
        Scenario{"InsideBetweenEpochs",
                 {{L"A", T(10, 0, 10), T(10, 1, 10)}},
                 "E0 O0 EV:A E1 O1 E2 O2 SM E3 O3 E4 O4",
                 "EV:A E1 O1 E2 O2 SM",
                 {"EV SM Marked"}},
        Scenario{"StartAndEndOnEpochs",
                 {{L"A", T(10, 0, 30), T(10, 1, 30)}},
                 "E0 O0 EV:A E1 O1 E2 O2 E3 O3 SM E4 O4",
                 "EV:A E1 O1 E2 O2 E3 O3 SM",
                 {"EV SM Marked"}},
        Scenario{"ZeroLengthOnAnEpoch",
                 {{L"A", T(10, 0, 30), T(10, 0, 30)}},
                 "E0 O0 EV:A E1 O1 SM E2 O2 E3 O3 E4 O4",
                 "EV:A E1 O1 SM",
                 {"EV SM Marked"}},
        Scenario{"BetweenTwoEpochs",
                 {{L"A", T(10, 0, 40), T(10, 0, 50)}},
                 "E0 O0 E1 O1 SM E2 O2 E3 O3 E4 O4",
                 "SM",
                 {"-- SM WindowNotEntered"}},
        Scenario{"ZeroLengthBetweenTwoEpochs",
                 {{L"A", T(10, 0, 40), T(10, 0, 40)}},
                 "E0 O0 E1 O1 SM E2 O2 E3 O3 E4 O4",
                 "SM",
                 {"-- SM WindowNotEntered"}},
        Scenario{"EndOnAnEpochOfAWindowNeverEntered",
                 {{L"A", T(10, 0, 10), T(10, 0, 30)}},
                 "E0 O0 E1 O1 SM E2 O2 E3 O3 E4 O4",
                 "SM",
                 {"-- SM WindowNotEntered"}},
        Scenario{"FileEndsOnTheEndOfAWindowNeverEntered",
                 {{L"A", T(10, 1, 50), T(10, 2, 0)}},
                 "E0 O0 E1 O1 E2 O2 E3 O3 E4 O4",
                 "",
                 {"-- -- WindowNotEntered"}},
        Scenario{"AfterTheLastEpoch",
                 {{L"A", T(11, 0, 0), T(11, 10, 0)}, {L"B", T(12, 0, 0), T(12, 10, 0)}},
                 "E0 O0 E1 O1 E2 O2 E3 O3 E4 O4",
                 "",
                 {"-- -- FileEndsBefore", "-- -- FileEndsBefore"}},
        Scenario{"FileEndsInsideTheWindow",
                 {{L"A", T(10, 1, 0), T(10, 30, 0)}},
                 "E0 O0 E1 O1 EV:A E2 O2 E3 O3 E4 O4",
                 "EV:A E2 O2 E3 O3 E4 O4",
                 {"EV -- EndsInsideWindow"}},
        Scenario{"FirstWindowBeforeTheFirstEpoch",
                 {{L"A", T(9, 50, 0), T(9, 55, 0)}, {L"B", T(10, 1, 0), T(10, 1, 30)}},
                 "SM E0 O0 E1 O1 EV:B E2 O2 E3 O3 SM E4 O4",
                 "SM EV:B E2 O2 E3 O3 SM",
                 {"-- SM WindowNotEntered", "EV SM Marked"}},
        // The epoch that closes a window is not compared with the next point: E0 lies in
        // B's window but B opens at E1.
        Scenario{"NextPointComparedFromTheNextEpoch",
                 {{L"A", T(9, 50, 0), T(9, 55, 0)}, {L"B", T(10, 0, 0), T(10, 0, 45)}},
                 "SM E0 O0 EV:B E1 O1 SM E2 O2 E3 O3 E4 O4",
                 "SM EV:B E1 O1 SM",
                 {"-- SM WindowNotEntered", "EV SM Marked"}},
        Scenario{"TwoPointsInOrder",
                 {{L"A", T(10, 0, 0), T(10, 0, 30)}, {L"B", T(10, 1, 30), T(10, 2, 0)}},
                 "EV:A E0 O0 E1 O1 SM E2 O2 EV:B E3 O3 E4 O4",
                 "EV:A E0 O0 E1 O1 SM EV:B E3 O3 E4 O4",
                 {"EV SM Marked", "EV -- EndsInsideWindow"}},
        // B starts on the epoch that closes A, so B is first compared with E3, its end:
        // never entered (dropped in Only point mode), then skipped at E4.
        Scenario{"BackToBackWindows",
                 {{L"A", T(10, 0, 0), T(10, 0, 30)}, {L"B", T(10, 1, 0), T(10, 1, 30)}},
                 "EV:A E0 O0 E1 O1 SM E2 O2 E3 O3 E4 O4",
                 "EV:A E0 O0 E1 O1 SM",
                 {"EV SM Marked", "-- -- WindowNotEntered"}},
        // B lies before A: skipped at E4, which then opens C.
        Scenario{"PointOutOfOrderIsSkipped",
                 {{L"A", T(10, 1, 0), T(10, 1, 10)},
                  {L"B", T(10, 0, 0), T(10, 0, 10)},
                  {L"C", T(10, 1, 45), T(10, 3, 0)}},
                 "E0 O0 E1 O1 EV:A E2 O2 SM E3 O3 EV:C E4 O4",
                 "EV:A E2 O2 SM EV:C E4 O4",
                 {"EV SM Marked", "-- -- WindowNotEntered", "EV -- EndsInsideWindow"}},
        Scenario{"SeveralPointsSkippedAtOneEpoch",
                 {{L"A", T(10, 0, 0), T(10, 0, 10)},
                  {L"B", T(9, 0, 0), T(9, 0, 10)},
                  {L"C", T(9, 10, 0), T(9, 10, 10)},
                  {L"D", T(10, 0, 50), T(10, 1, 10)}},
                 "EV:A E0 O0 SM E1 O1 EV:D E2 O2 SM E3 O3 E4 O4",
                 "EV:A E0 O0 SM EV:D E2 O2 SM",
                 {"EV SM Marked", "-- -- WindowNotEntered", "-- -- WindowNotEntered",
                  "EV SM Marked"}},
        // With no point left the epoch that skipped the last one is pending: the tail
        // copies it in normal mode.
        Scenario{"SkippedLastPointLeavesTheEpochPending",
                 {{L"A", T(10, 0, 0), T(10, 0, 10)}, {L"B", T(9, 0, 0), T(9, 0, 10)}},
                 "EV:A E0 O0 SM E1 O1 E2 O2 E3 O3 E4 O4",
                 "EV:A E0 O0 SM",
                 {"EV SM Marked", "-- -- WindowNotEntered"}}),
    [](const ::testing::TestParamInfo<Scenario>& param) { return std::string(param.param.name); });

TEST(DataPassTest, ValidFlagIsNotConsulted) {
  TempDir dir;
  MarkerPointArray points = {WindowPoint(L"A", T(10, 0, 10), T(10, 1, 10))};
  points[0].valid = 0;
  const MarkRun run = Mark(dir, InputOf(kVersionLine + kInputAntenna + kEndOfHeader, kEpochs),
                           points, false);
  EXPECT_EQ(Tokenize(run.output,
                     Vocabulary(kVersionLine + kOutputAntenna + kEndOfHeader, kEpochs, points)),
            "HDR E0 O0 EV:A E1 O1 E2 O2 SM E3 O3 E4 O4");
}

// Event records already in the file are lines like any other: the event goes directly
// before the epoch line, after them, and their antenna record is not replaced.
TEST(DataPassTest, ExistingEventRecordsAreCopiedAsTheyAre) {
  const TokenLines lines = {
      {"E0", " 12  3 15 10  0  0.0000000  0  1G05\n"},
      {"O0", "  20000000.000   105000000.000 7\n"},
      {"V3", "                            3  2\n"},
      {"VN", "OLD                                                         MARKER NAME         \n"},
      {"VA", "        2.0000        0.0000        0.0000                  ANTENNA: DELTA H/E/N\n"},
      {"E1", " 12  3 15 10  0 30.0000000  0  1G05\n"},
      {"O1", "  20000001.000   105000001.000 7\n"},
      {"V4", "                            4  1\n"},
      {"VC", "RECEIVER NOTE                                               COMMENT             \n"},
      {"E2", " 12  3 15 10  1  0.0000000  0  1G05\n"},
      {"O2", "  20000002.000   105000002.000 7\n"},
  };
  const MarkerPointArray points = {WindowPoint(L"A", T(10, 0, 30), T(10, 0, 45))};
  const auto vocabulary = Vocabulary(kVersionLine + kOutputAntenna + kEndOfHeader, lines, points);
  const std::string input = InputOf(kVersionLine + kInputAntenna + kEndOfHeader, lines);
  TempDir dir;
  EXPECT_EQ(Tokenize(Mark(dir, input, points, false).output, vocabulary),
            "HDR E0 O0 V3 VN VA EV:A E1 O1 V4 VC SM E2 O2");
  EXPECT_EQ(Tokenize(Mark(dir, input, points, true).output, vocabulary),
            "HDR EV:A E1 O1 V4 VC SM");
}

// ---------------------------------------------------------------------------------------
// The header pass

TEST(HeaderPassTest, ReplacesEveryAntennaRecordEvenWithHeightZero) {
  const std::string comment =
      "COMMENT BETWEEN THEM                                        COMMENT             \n";
  const std::string lowerCase =
      "        0.5000        0.1000        0.2000                  antenna: delta h/e/n\r\n";
  // The label of this one starts in column 62: not the antenna record.
  const std::string shifted =
      "       9.9999                                                ANTENNA: DELTA H/E/N\n";
  const std::string zero =
      "        0.0000        0.0000        0.0000                  ANTENNA: DELTA H/E/N\r\n";
  const std::string data = kEpochs[0].second + kEpochs[1].second;
  TempDir dir;
  const MarkRun run =
      Mark(dir, kVersionLine + kInputAntenna + comment + lowerCase + shifted + kEndOfHeader + data,
           {WindowPoint(L"A", T(11, 0, 0), T(11, 1, 0))}, false, 0.0);
  EXPECT_EQ(run.output, kVersionLine + zero + comment + zero + shifted + kEndOfHeader + data);
}

TEST(HeaderPassTest, LabelColumnsAreCharactersOfTheTextView) {
  // "ä" is one character in UTF-8 and two escaped bytes in ASCII: the label starts in
  // column 61 in the one, in column 62 in the other.
  const std::string line = "\xC3\xA4" + std::string(59, ' ') + "ANTENNA: DELTA H/E/N\n";
  const std::string data = kEpochs[0].second;
  for (const char* locale : {"C.UTF-8", "C"}) {
    test::ScopedCtypeLocale scoped(locale);
    TempDir dir;
    const MarkRun run = Mark(dir, kVersionLine + line + kEndOfHeader + data,
                             {WindowPoint(L"A", T(11, 0, 0), T(11, 1, 0))}, false);
    const bool utf8 = std::string(locale) == "C.UTF-8";
    EXPECT_EQ(run.output, kVersionLine + (utf8 ? kOutputAntenna : line) + kEndOfHeader + data)
        << locale;
  }
}

struct EndOfHeaderCase {
  const char* what;
  std::string line;
};

void PrintTo(const EndOfHeaderCase& c, std::ostream* os) { *os << c.what; }

class EndOfHeaderTest : public ::testing::TestWithParam<EndOfHeaderCase> {};

TEST_P(EndOfHeaderTest, EndsTheHeader) {
  const std::string header = kVersionLine + kInputAntenna + GetParam().line;
  const std::string data = kEpochs[0].second + kEpochs[2].second + kEpochs[4].second;
  const GPSMarkerPoint point = WindowPoint(L"A", T(10, 0, 30), T(10, 0, 40));
  TempDir dir;
  const MarkRun run = Mark(dir, header + data, {point}, false);
  EXPECT_EQ(run.output, kVersionLine + kOutputAntenna + GetParam().line + kEpochs[0].second +
                            NewSiteOccupationEvent(point) + kEpochs[2].second +
                            StartMovingEvent() + kEpochs[4].second)
      << GetParam().what;
  EXPECT_EQ(Summary(run.points), std::vector<std::string>{"EV SM Marked"}) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, EndOfHeaderTest,
    ::testing::Values(
        EndOfHeaderCase{"padded, LF", std::string(60, ' ') + "END OF HEADER       \n"},
        EndOfHeaderCase{"padded, CR LF", std::string(60, ' ') + "END OF HEADER       \r\n"},
        EndOfHeaderCase{"unpadded, LF", std::string(60, ' ') + "END OF HEADER\n"},
        EndOfHeaderCase{"unpadded, CR LF", std::string(60, ' ') + "END OF HEADER\r\n"},
        EndOfHeaderCase{"lower case, partly padded", std::string(60, ' ') + "end of header  \n"},
        EndOfHeaderCase{"text before the label", "SOME TEXT" + std::string(51, ' ') +
                                                      "END OF HEADER       \n"}));

TEST(HeaderPassTest, EndOfHeaderWithoutLineEndAsTheLastLine) {
  const std::string input = kVersionLine + kInputAntenna + std::string(60, ' ') + "END OF HEADER";
  TempDir dir;
  const MarkRun run = Mark(dir, input, {WindowPoint(L"A", T(10, 0, 30), T(10, 0, 40))}, false);
  EXPECT_EQ(run.output, kVersionLine + kOutputAntenna + std::string(60, ' ') + "END OF HEADER");
  // The header ended: the data section is there, and empty.
  EXPECT_EQ(Summary(run.points), std::vector<std::string>{"-- -- FileEndsBefore"});
}

TEST(HeaderPassTest, WithoutEndOfHeaderTheWholeFileIsCopied) {
  // The label starts in column 62, so no line ends the header.
  const std::string shifted = std::string(61, ' ') + "END OF HEADER      \n";
  const std::string data = JoinLines({kEpochs[0].second, kEpochs[1].second, kEpochs[2].second,
                                      kEpochs[3].second, kInputAntenna});
  const MarkerPointArray points = {WindowPoint(L"A", T(10, 0, 10), T(10, 0, 40)),
                                   WindowPoint(L"B", T(11, 0, 0), T(11, 0, 40))};
  for (const bool onlyPoint : {false, true}) {
    TempDir dir;
    const MarkRun run = Mark(dir, kVersionLine + kInputAntenna + shifted + data, points, onlyPoint);
    // Every line of the file is a header line then: the last one is an antenna record.
    EXPECT_EQ(run.output, kVersionLine + kOutputAntenna + shifted + kEpochs[0].second +
                              kEpochs[1].second + kEpochs[2].second + kEpochs[3].second +
                              kOutputAntenna)
        << onlyPoint;
    EXPECT_EQ(Summary(run.points),
              (std::vector<std::string>{"-- -- NoDataSection", "-- -- NoDataSection"}))
        << onlyPoint;
  }
}

TEST(HeaderPassTest, EmptyInputGivesAnEmptyOutput) {
  TempDir dir;
  const MarkRun run = Mark(dir, "", {WindowPoint(L"A", T(10, 0, 30), T(10, 0, 40))}, false);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.path, dir.Wide("site0750_0.12o"));
  EXPECT_EQ(Summary(run.points), std::vector<std::string>{"-- -- NoDataSection"});
}

TEST(MarkedObsWriterTest, NoPointsIsRefusedBeforeAnyOutput) {
  TempDir dir;
  dir.Write(kInputName, InputOf(kVersionLine + kInputAntenna + kEndOfHeader, kEpochs));
  bool thrown = false;
  try {
    CreateMarkedObsFile(dir.Wide(), L"site0750.12o", {}, kHeaderHeight, false);
  } catch (const Error& error) {
    thrown = true;
    EXPECT_NE(error.message().find(L"Nothing was written."), std::wstring::npos)
        << Narrow(error.message());
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(Listing(dir.path()), std::set<std::string>{kInputName});
}

// ---------------------------------------------------------------------------------------
// Lines the data pass must survive

TEST(DataPassTest, ShortLinesAreObservationLines) {
  const TokenLines lines = {
      {"NL", "\n"},
      kEpochs[0],
      kEpochs[1],
      {"A", "a\n"},
      kEpochs[2],
      {"AB", "ab\n"},
      {"CRLF", "\r\n"},
      kEpochs[4],
      kEpochs[5],
      {"ABEND", "ab"},  // last line, no line end
  };
  const MarkerPointArray points = {WindowPoint(L"A", T(10, 0, 30), T(10, 0, 40))};
  const auto vocabulary = Vocabulary(kVersionLine + kOutputAntenna + kEndOfHeader, lines, points);
  const std::string input = InputOf(kVersionLine + kInputAntenna + kEndOfHeader, lines);
  TempDir dir;
  EXPECT_EQ(Tokenize(Mark(dir, input, points, false).output, vocabulary),
            "HDR NL E0 O0 A EV:A E1 AB CRLF SM E2 O2 ABEND");
  EXPECT_EQ(Tokenize(Mark(dir, input, points, true).output, vocabulary),
            "HDR EV:A E1 AB CRLF SM");
}

TEST(DataPassTest, ShortLineAloneInTheDataSection) {
  for (const char* last : {"", "a", "ab", "\n", "a\n"}) {
    TempDir dir;
    const std::string input = kVersionLine + kEndOfHeader + std::string(last);
    const MarkRun run = Mark(dir, input, {WindowPoint(L"A", T(10, 0, 30), T(10, 0, 40))}, false);
    EXPECT_EQ(run.output, input) << "line \"" << last << "\"";
  }
}

TEST(DataPassTest, LongLinesAreCopiedExactly) {
  std::string digits;
  for (int i = 0; i < 250; ++i) {
    digits += "0123456789";
  }
  const std::string longComment = digits + "\n";             // 2,501 bytes
  const std::string longObservation = "  " + digits + "\r\n";  // 2,504 bytes
  const TokenLines lines = {
      kEpochs[0], {"LONG0", longObservation}, kEpochs[2], {"LONG1", longComment},
      kEpochs[4], kEpochs[5]};
  const std::string header = kVersionLine + longComment + kInputAntenna + kEndOfHeader;
  const MarkerPointArray points = {WindowPoint(L"A", T(10, 0, 30), T(10, 0, 40))};
  const auto vocabulary =
      Vocabulary(kVersionLine + longComment + kOutputAntenna + kEndOfHeader, lines, points);
  TempDir dir;
  EXPECT_EQ(Tokenize(Mark(dir, InputOf(header, lines), points, false).output, vocabulary),
            "HDR E0 LONG0 EV:A E1 LONG1 SM E2 O2");
  EXPECT_EQ(Tokenize(Mark(dir, InputOf(header, lines), points, true).output, vocabulary),
            "HDR EV:A E1 LONG1 SM");
}

// Zero bytes are ordinary bytes: in the header, in an epoch line, on both sides of a read
// block's edge. Nothing after them is lost, and a line holding one is an epoch line or a
// header label only when its tested columns say so.
TEST(MarkedObsWriterTest, ZeroBytesAreCopiedLikeAnyOtherByte) {
  const std::string zero(1, '\0');
  const std::string comment =
      "zero" + zero + "byte                                                    COMMENT             \n";
  // END OF HEADER and the antenna label spoilt by a zero byte: ordinary header lines.
  const std::string notTheEnd =
      "                                                            END OF" + zero + "HEADER       \n";
  const std::string notTheAntenna =
      "        9.0000        0.0000        0.0000                  ANTENNA:" + zero +
      "DELTA H/E/N\n";
  const std::string inputHeader =
      kVersionLine + comment + notTheEnd + notTheAntenna + kInputAntenna + kEndOfHeader;
  const std::string outputHeader =
      kVersionLine + comment + notTheEnd + notTheAntenna + kOutputAntenna + kEndOfHeader;

  // Filler lines after E0/O0 that run past the first read block, with zero bytes on the
  // last byte of that block and the first of the next.
  const std::size_t fillerStart = inputHeader.size() + kEpochs[0].second.size() + kEpochs[1].second.size();
  const std::size_t blockEdge = DL_ReadFile::kReadSize;
  ASSERT_LT(fillerStart, blockEdge - 1);
  std::string filler;
  while (fillerStart + filler.size() < blockEdge + 100) {
    filler += std::string(79, 'x') + "\n";
  }
  filler[blockEdge - 1 - fillerStart] = '\0';
  filler[blockEdge - fillerStart] = '\0';

  const TokenLines lines = {
      kEpochs[0], kEpochs[1], {"FILL", filler},
      {"E1z", " 12  3 15 10  0 30.0000000  0  1G" + zero + "5\n"},  // zero past the tested columns
      {"NE", " 12" + zero + " 3 15 10  0 45.0000000  0  1G05\n"},  // column 4 not blank
      kEpochs[3], kEpochs[4], kEpochs[5], kEpochs[6], kEpochs[7]};
  const MarkerPointArray points = {WindowPoint(L"A", T(10, 0, 30), T(10, 1, 0))};
  const auto vocabulary = Vocabulary(outputHeader, lines, points);
  TempDir dir;
  EXPECT_EQ(Tokenize(Mark(dir, InputOf(inputHeader, lines), points, false).output, vocabulary),
            "HDR E0 O0 FILL EV:A E1z NE O1 E2 O2 SM E3 O3");
  EXPECT_EQ(Tokenize(Mark(dir, InputOf(inputHeader, lines), points, true).output, vocabulary),
            "HDR EV:A E1z NE O1 E2 O2 SM");
}

TEST(MarkedObsWriterTest, TheInputIsLeftUnchanged) {
  TempDir dir;
  const std::string input = InputOf(kVersionLine + kInputAntenna + kEndOfHeader, kEpochs);
  const MarkerPointArray points = {WindowPoint(L"A", T(10, 0, 10), T(10, 1, 10))};
  Mark(dir, input, points, false);
  EXPECT_EQ(dir.Read(kInputName), input);
  CreateMarkedObsFile(dir.Wide(), L"site0750.12o", points, kHeaderHeight, true);
  EXPECT_EQ(dir.Read(kInputName), input);
  EXPECT_TRUE(fs::exists(dir.path() / "site0750_0.12o"));
  EXPECT_TRUE(fs::exists(dir.path() / "site0750_1.12o"));
}

// ---------------------------------------------------------------------------------------
// Progress and cancelling

// An observation file of about 800 KB: an epoch every second from 10:00:00 with eight
// observation lines.
std::string LargeObservationFile() {
  std::string text = kVersionLine + kInputAntenna + kEndOfHeader;
  for (int i = 0; i < 2600; ++i) {
    text += test::EpochLine({12, 3, 15, 10 + i / 3600, (i / 60) % 60, static_cast<double>(i % 60)},
                            "G01G02G03G04G05G06G07G08");
    for (int satellite = 0; satellite < 8; ++satellite) {
      text += "  2" + std::to_string(1000000 + i) + ".123   11" + std::to_string(1000000 + i) +
              ".456 7\n";
    }
  }
  return text;
}

struct ProgressCall {
  std::uint64_t done;
  std::uint64_t total;
};

TEST(ProgressTest, IsReportedEveryStepAndAtTheEnd) {
  TempDir dir;
  const std::string input = LargeObservationFile();
  ASSERT_GT(input.size(), 3 * kProgressStep);
  dir.Write(kInputName, input);
  const MarkerPointArray points = {WindowPoint(L"A", T(10, 10, 0), T(10, 20, 0))};
  std::vector<ProgressCall> calls;
  const MarkedObsFile marked =
      CreateMarkedObsFile(dir.Wide(), L"site0750.12o", points, kHeaderHeight, false,
                          [&calls](std::uint64_t done, std::uint64_t total) {
                            calls.push_back({done, total});
                            return true;
                          });
  ASSERT_FALSE(calls.empty());
  std::uint64_t previous = 0;
  for (const ProgressCall& call : calls) {
    EXPECT_EQ(call.total, input.size());
    EXPECT_GE(call.done, previous);
    // At least once for every step, give or take the line that crossed it.
    EXPECT_LE(call.done - previous, kProgressStep + 1024);
    previous = call.done;
  }
  EXPECT_EQ(calls.back().done, input.size());

  // Progress changes nothing in the output.
  const std::string withProgress = test::ReadFileBytes(platform::NativePath(marked.path));
  const MarkedObsFile plain =
      CreateMarkedObsFile(dir.Wide(), L"site0750.12o", points, kHeaderHeight, false);
  EXPECT_TRUE(withProgress == test::ReadFileBytes(platform::NativePath(plain.path)));
  EXPECT_EQ(Summary(marked.points), std::vector<std::string>{"EV SM Marked"});
}

// Cancels at the call whose number is cancelAt (1 = the first); the output this run
// created is gone afterwards, and nothing else changed.
void ExpectCancelRemovesTheOutput(const std::string& input, int cancelAt, bool onlyPoint) {
  TempDir dir;
  dir.Write(kInputName, input);
  dir.Write("site0750_0.12o", "an earlier output\n");
  int calls = 0;
  bool thrown = false;
  try {
    CreateMarkedObsFile(dir.Wide(), L"site0750.12o",
                        {WindowPoint(L"A", T(10, 10, 0), T(10, 20, 0))}, kHeaderHeight, onlyPoint,
                        [&calls, cancelAt](std::uint64_t, std::uint64_t) {
                          return ++calls < cancelAt;
                        });
  } catch (const MarkingCancelled& cancelled) {
    thrown = true;
    EXPECT_EQ(cancelled.message(), L"Cancelled: Nothing was written.");
  }
  EXPECT_TRUE(thrown) << "not cancelled at call " << cancelAt;
  EXPECT_EQ(calls, cancelAt);
  EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{kInputName, "site0750_0.12o"}));
  EXPECT_EQ(dir.Read("site0750_0.12o"), "an earlier output\n");
  EXPECT_TRUE(dir.Read(kInputName) == input);
}

TEST(ProgressTest, CancelOnTheFirstReportRemovesTheOutput) {
  ExpectCancelRemovesTheOutput(LargeObservationFile(), 1, false);
}

TEST(ProgressTest, CancelLaterRemovesTheOutput) {
  ExpectCancelRemovesTheOutput(LargeObservationFile(), 3, false);
  // Only point mode reads no further than the last window (about 370 KB here): a report
  // on the way and the one at the end.
  ExpectCancelRemovesTheOutput(LargeObservationFile(), 2, true);
}

TEST(ProgressTest, CancelAtTheEndOfASmallFileRemovesTheOutput) {
  // A file shorter than a step is reported once, at its end.
  ExpectCancelRemovesTheOutput(InputOf(kVersionLine + kEndOfHeader, kEpochs), 1, false);
}

// ---------------------------------------------------------------------------------------
// Failures

// Calls the writer on folder/name and checks that it throws a FileError naming the
// input, and creates nothing.
void ExpectOpenFailure(const TempDir& dir, const std::string& name,
                       platform::FileSystem& fileSystem = platform::SystemFileSystem()) {
  const std::set<std::string> before = Listing(dir.path());
  const std::wstring inputPath = dir.Wide(name);
  bool thrown = false;
  try {
    CreateMarkedObsFile(dir.Wide(), platform::DecodeText(name),
                        {WindowPoint(L"A", T(10, 0, 0), T(10, 1, 0))}, 1.0, false, {},
                        fileSystem);
  } catch (const FileError& error) {
    thrown = true;
    EXPECT_NE(error.message().find(inputPath), std::wstring::npos) << Narrow(error.message());
  }
  EXPECT_TRUE(thrown) << "no FileError for " << name;
  EXPECT_EQ(Listing(dir.path()), before);
}

TEST(InputOpenFailureTest, MissingFile) {
  TempDir dir;
  ExpectOpenFailure(dir, "site0750.12o");
}

TEST(InputOpenFailureTest, Folder) {
  TempDir dir;
  fs::create_directory(dir.path() / "site0750.12o");
  ExpectOpenFailure(dir, "site0750.12o");
}

TEST(InputOpenFailureTest, LockedByAnotherInstance) {
  TempDir dir;
  const fs::path input = dir.Write(kInputName, kVersionLine + kEndOfHeader);
  test::ForeignHold hold(input);
  ExpectOpenFailure(dir, kInputName);
  hold.Release();
  // Once the lock is gone the same file opens.
  EXPECT_NO_THROW(CreateMarkedObsFile(dir.Wide(), L"site0750.12o",
                                      {WindowPoint(L"A", T(10, 0, 0), T(10, 1, 0))}, 1.0, false));
}

// Injected rather than made with the file's permissions, which do not stop root.
TEST(InputOpenFailureTest, NoReadPermission) {
  TempDir dir;
  dir.Write(kInputName, kVersionLine + kEndOfHeader);
  test::FaultyFileSystem fileSystem;
  fileSystem.openFault = std::errc::permission_denied;
  ExpectOpenFailure(dir, kInputName, fileSystem);
}

TEST(OutputCreateFailureTest, NameTheSystemRefusesIsNamedAndNothingIsWritten) {
  // The input's name is as long as the system allows; "_0" makes the output's too long.
  // The temporary name is made from the first characters of the input's name, so it
  // is created; the publication fails.
  TempDir dir;
  const std::string name = std::string(251, 'n') + ".12o";
  dir.Write(name, kVersionLine + kEndOfHeader);
  const std::string outputName = std::string(251, 'n') + "_0.12o";
  bool thrown = false;
  try {
    CreateMarkedObsFile(dir.Wide(), platform::DecodeText(name),
                        {WindowPoint(L"A", T(10, 0, 0), T(10, 1, 0))}, 1.0, false);
  } catch (const Error& error) {
    thrown = true;
    EXPECT_NE(error.message().find(platform::DecodeText(outputName)), std::wstring::npos)
        << Narrow(error.message());
    EXPECT_NE(error.message().find(L"Nothing was written."), std::wstring::npos);
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(Listing(dir.path()), std::set<std::string>{name});
}

// ---------------------------------------------------------------------------------------
// Input that must not be misread

TEST(HostileInputTest, APieceThatContinuesALineIsNeverAnEpochOrAHeaderLabel) {
  // Lines longer than the reader's 1,024-byte piece come in pieces; a later piece that
  // happens to look like an epoch line (in the window) or to carry a header label must
  // go out with its line, untouched.
  const std::string longData = std::string(1024, 'x') + kEpochs[2].second;  // 10:01:00
  const std::string longHeader = std::string(1024, 'h') + kInputAntenna;
  const TokenLines lines = {kEpochs[0], kEpochs[1], {"LONG", longData},
                            kEpochs[6], kEpochs[7], kEpochs[8], kEpochs[9]};
  const std::string header = kVersionLine + longHeader + kEndOfHeader;
  const MarkerPointArray points = {WindowPoint(L"A", T(10, 0, 40), T(10, 1, 20))};
  TempDir dir;
  const MarkRun run = Mark(dir, InputOf(header, lines), points, false);
  const std::map<std::string, std::string> vocabulary = Vocabulary(header, lines, points);
  EXPECT_EQ(Tokenize(run.output, vocabulary), "HDR E0 O0 LONG SM E3 O3 E4 O4");
  EXPECT_EQ(Summary(run.points), std::vector<std::string>{"-- SM WindowNotEntered"});
}

TEST(HostileInputTest, DataSectionWithCarriageReturnsAloneIsRefused) {
  std::string data;
  for (const auto& [token, line] : kEpochs) {
    data += line.substr(0, line.size() - 1) + "\r";
  }
  const struct {
    const char* what;
    std::string data;
  } cases[] = {
      {"five epochs", data},
      {"longer than a piece", data + data + data + data + data + data + data + data},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write(kInputName, kVersionLine + kEndOfHeader + c.data);
    bool thrown = false;
    try {
      CreateMarkedObsFile(dir.Wide(), L"site0750.12o", {WindowPoint(L"A", T(10, 0, 40), T(10, 1, 20))},
                          kHeaderHeight, false);
    } catch (const Error& error) {
      thrown = true;
      const std::string message = Narrow(error.message());
      EXPECT_NE(message.find("CR alone"), std::string::npos) << message;
      EXPECT_NE(message.find(Narrow(dir.Wide(kInputName))), std::string::npos) << message;
      EXPECT_NE(message.find("Nothing was written."), std::string::npos) << message;
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(Listing(dir.path()), std::set<std::string>{kInputName});
  }
}

TEST(HostileInputTest, ALastLineWithoutLineFeedIsNoCarriageReturnSection) {
  // A well-formed file cut after a line's text, with or without the CR of a CR LF.
  for (const std::string& last : {std::string(" 12  3 15 10  2 30.0000000  0  1G05"),
                                  std::string(" 12  3 15 10  2 30.0000000  0  1G05\r")}) {
    TempDir dir;
    const MarkRun run = Mark(dir, kVersionLine + kEndOfHeader + last,
                             {WindowPoint(L"A", T(10, 0, 40), T(10, 1, 20))}, false);
    EXPECT_EQ(Summary(run.points), std::vector<std::string>{"-- SM WindowNotEntered"});
  }
}

TEST(HostileInputTest, AFileOf1995MatchesItsFieldBook) {
  // RINEX 2 writes 1995 as 95; a point keeps its year less 2000, -5.
  const EpochTime start{-5, 6, 1, 10, 0, 30.0};
  const EpochTime end{-5, 6, 1, 10, 1, 30.0};
  const TokenLines lines = {
      {"E0", " 95  6  1 10  0  0.0000000  0  1G05\n"}, {"O0", kEpochs[1].second},
      {"E1", " 95  6  1 10  1  0.0000000  0  1G05\n"}, {"O1", kEpochs[3].second},
      {"E2", " 95  6  1 10  2  0.0000000  0  1G05\n"}, {"O2", kEpochs[5].second},
  };
  const MarkerPointArray points = {WindowPoint(L"A", start, end)};
  TempDir dir;
  const MarkRun run = Mark(dir, InputOf(kVersionLine + kEndOfHeader, lines), points, false);
  EXPECT_EQ(Tokenize(run.output, Vocabulary(kVersionLine + kEndOfHeader, lines, points)),
            "HDR E0 O0 EV:A E1 O1 SM E2 O2");
  EXPECT_EQ(Summary(run.points), std::vector<std::string>{"EV SM Marked"});
}

TEST(HostileInputTest, AnInputThatGrowsWhileReadIsCopiedToItsLengthAtOpen) {
  // A receiver still logging: lines are appended after the input was opened (here at
  // the moment the output is created). The copy ends where the file ended at opening.
  TempDir dir;
  const std::string input = InputOf(kVersionLine + kEndOfHeader, kEpochs);
  const fs::path path = dir.Write(kInputName, input);
  test::FaultyFileSystem fileSystem;
  fileSystem.beforeCreation = [&path] {
    std::ofstream(path, std::ios::binary | std::ios::app)
        << kEpochs[0].second << kEpochs[1].second << "  last line without line feed";
  };
  const MarkedObsFile marked =
      CreateMarkedObsFile(dir.Wide(), L"site0750.12o", {WindowPoint(L"A", T(11, 0, 0), T(11, 1, 0))},
                          kHeaderHeight, false, {}, fileSystem);
  EXPECT_TRUE(marked.inputGrew);
  EXPECT_EQ(marked.inputLengthAtOpen, input.size());
  EXPECT_TRUE(test::ReadFileBytes(platform::NativePath(marked.path)) == input);
  EXPECT_NE(DescribeGrownInput(L"in.12o", input.size()).find(L"the rest was not read"),
            std::wstring::npos);
}

TEST(HostileInputTest, TheNameIsUsedExactlyAsGiven) {
  // "a.12o " (with its blank) is another file than "a.12o"; a CR at the end of a name
  // (a CR LF list read by a shell loop) names a file that does not exist.
  TempDir dir;
  const std::string plain = InputOf(kVersionLine + kEndOfHeader, kEpochs);
  const std::string withBlank = kVersionLine + kEndOfHeader;
  dir.Write("a.12o", plain);
  dir.Write("a.12o ", withBlank);
  const MarkerPointArray points = {WindowPoint(L"A", T(11, 0, 0), T(11, 1, 0))};
  const MarkedObsFile marked = CreateMarkedObsFile(dir.Wide(), L"a.12o ", points, 1.0, false);
  EXPECT_EQ(marked.path, dir.Wide("a._012o "));
  EXPECT_EQ(dir.Read("a._012o "), withBlank);

  for (const wchar_t* name : {L"a.12o\r", L" a.12o", L"a.12o\n"}) {
    SCOPED_TRACE(Narrow(name));
    bool thrown = false;
    try {
      CreateMarkedObsFile(dir.Wide(), name, points, 1.0, false);
    } catch (const FileError& error) {
      thrown = true;
      EXPECT_NE(Narrow(error.message()).find("No such file or directory"), std::string::npos)
          << Narrow(error.message());
    }
    EXPECT_TRUE(thrown);
  }
  EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"a.12o", "a.12o ", "a._012o "}));
}

}  // namespace
}  // namespace orvane

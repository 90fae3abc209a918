// The rules of the marking pass (rinex/marking/MarkingPass.h) through the marked copy:
// the data pass against the points' windows, in normal and "Only point" mode, as a table
// of windows against the five epochs of MarkingFixtures.h; the header pass; lines the pass
// must survive.

#include "core/DL_ReadFile.h"
#include "rinex/marking/MarkingPass.h"
#include "tests/rinex/marking/MarkingFixtures.h"
#include "tests/support/Locale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

using namespace orvane::test;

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

class MarkingPassTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(MarkingPassTest, WritesEventsAroundEachWindow) {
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

// E0 10:00:00, E1 10:00:30, E2 10:01:00, E3 10:01:30, E4 10:02:00. A summary reads
// "EV SM 2 Marked": event written, start-moving written ("--" for a flag not set), the
// epochs in the occupation, the outcome.
INSTANTIATE_TEST_SUITE_P(
    Windows, MarkingPassTest,
    ::testing::Values(
        Scenario{"InsideBetweenEpochs",
                 {{L"A", T(10, 0, 10), T(10, 1, 10)}},
                 "E0 O0 EV:A E1 O1 E2 O2 SM E3 O3 E4 O4",
                 "EV:A E1 O1 E2 O2 SM",
                 {"EV SM 2 Marked"}},
        Scenario{"StartAndEndOnEpochs",
                 {{L"A", T(10, 0, 30), T(10, 1, 30)}},
                 "E0 O0 EV:A E1 O1 E2 O2 E3 O3 SM E4 O4",
                 "EV:A E1 O1 E2 O2 E3 O3 SM",
                 {"EV SM 3 Marked"}},
        Scenario{"ZeroLengthOnAnEpoch",
                 {{L"A", T(10, 0, 30), T(10, 0, 30)}},
                 "E0 O0 EV:A E1 O1 SM E2 O2 E3 O3 E4 O4",
                 "EV:A E1 O1 SM",
                 {"EV SM 1 Marked"}},
        // A window no epoch enters gets no event at all.
        Scenario{"BetweenTwoEpochs",
                 {{L"A", T(10, 0, 40), T(10, 0, 50)}},
                 "E0 O0 E1 O1 E2 O2 E3 O3 E4 O4",
                 "",
                 {"-- -- 0 WindowNotEntered"}},
        Scenario{"ZeroLengthBetweenTwoEpochs",
                 {{L"A", T(10, 0, 40), T(10, 0, 40)}},
                 "E0 O0 E1 O1 E2 O2 E3 O3 E4 O4",
                 "",
                 {"-- -- 0 WindowNotEntered"}},
        Scenario{"EndOnAnEpochOfAWindowNeverEntered",
                 {{L"A", T(10, 0, 10), T(10, 0, 30)}},
                 "E0 O0 E1 O1 E2 O2 E3 O3 E4 O4",
                 "",
                 {"-- -- 0 WindowNotEntered"}},
        Scenario{"FileEndsOnTheEndOfAWindowNeverEntered",
                 {{L"A", T(10, 1, 50), T(10, 2, 0)}},
                 "E0 O0 E1 O1 E2 O2 E3 O3 E4 O4",
                 "",
                 {"-- -- 0 WindowNotEntered"}},
        Scenario{"AfterTheLastEpoch",
                 {{L"A", T(11, 0, 0), T(11, 10, 0)}, {L"B", T(12, 0, 0), T(12, 10, 0)}},
                 "E0 O0 E1 O1 E2 O2 E3 O3 E4 O4",
                 "",
                 {"-- -- 0 FileEndsBefore", "-- -- 0 FileEndsBefore"}},
        Scenario{"FileEndsInsideTheWindow",
                 {{L"A", T(10, 1, 0), T(10, 30, 0)}},
                 "E0 O0 E1 O1 EV:A E2 O2 E3 O3 E4 O4",
                 "EV:A E2 O2 E3 O3 E4 O4",
                 {"EV -- 3 EndsInsideWindow"}},
        Scenario{"FirstWindowBeforeTheFirstEpoch",
                 {{L"A", T(9, 50, 0), T(9, 55, 0)}, {L"B", T(10, 1, 0), T(10, 1, 30)}},
                 "E0 O0 E1 O1 EV:B E2 O2 E3 O3 SM E4 O4",
                 "EV:B E2 O2 E3 O3 SM",
                 {"-- -- 0 FileStartsAfter", "EV SM 2 Marked"}},
        // The epoch that skips a window is weighed against the next one: E0 opens B.
        Scenario{"TheEpochThatSkipsAWindowOpensTheNext",
                 {{L"A", T(9, 50, 0), T(9, 55, 0)}, {L"B", T(10, 0, 0), T(10, 0, 45)}},
                 "EV:B E0 O0 E1 O1 SM E2 O2 E3 O3 E4 O4",
                 "EV:B E0 O0 E1 O1 SM",
                 {"-- -- 0 FileStartsAfter", "EV SM 2 Marked"}},
        Scenario{"TwoPointsInOrder",
                 {{L"A", T(10, 0, 0), T(10, 0, 30)}, {L"B", T(10, 1, 30), T(10, 2, 0)}},
                 "EV:A E0 O0 E1 O1 SM E2 O2 EV:B E3 O3 E4 O4",
                 "EV:A E0 O0 E1 O1 SM EV:B E3 O3 E4 O4",
                 {"EV SM 2 Marked", "EV -- 2 EndsInsideWindow"}},
        // B starts on the epoch that closes A: that epoch opens B.
        Scenario{"BackToBackWindows",
                 {{L"A", T(10, 0, 0), T(10, 0, 30)}, {L"B", T(10, 1, 0), T(10, 1, 30)}},
                 "EV:A E0 O0 E1 O1 SM EV:B E2 O2 E3 O3 SM E4 O4",
                 "EV:A E0 O0 E1 O1 SM EV:B E2 O2 E3 O3 SM",
                 {"EV SM 2 Marked", "EV SM 2 Marked"}},
        // Stop and go: no epoch between the windows, B holds one epoch.
        Scenario{"OneEpochBetweenTwoTightWindows",
                 {{L"A", T(10, 0, 0), T(10, 0, 20)},
                  {L"B", T(10, 0, 25), T(10, 0, 35)},
                  {L"C", T(10, 0, 50), T(10, 1, 40)}},
                 "EV:A E0 O0 SM EV:B E1 O1 SM EV:C E2 O2 E3 O3 SM E4 O4",
                 "EV:A E0 O0 SM EV:B E1 O1 SM EV:C E2 O2 E3 O3 SM",
                 {"EV SM 1 Marked", "EV SM 1 Marked", "EV SM 2 Marked"}},
        // Milliseconds count: E1 at 30.0 s lies before a window from 30.5 s.
        Scenario{"WindowOfFractionalSeconds",
                 {{L"A", T(10, 0, 30.5), T(10, 1, 29.5)}},
                 "E0 O0 E1 O1 EV:A E2 O2 SM E3 O3 E4 O4",
                 "EV:A E2 O2 SM",
                 {"EV SM 1 Marked"}},
        // B lies inside A: its epochs went to A.
        Scenario{"NestedWindow",
                 {{L"A", T(10, 0, 0), T(10, 1, 30)}, {L"B", T(10, 0, 20), T(10, 0, 40)}},
                 "EV:A E0 O0 E1 O1 E2 O2 E3 O3 SM E4 O4",
                 "EV:A E0 O0 E1 O1 E2 O2 E3 O3 SM",
                 {"EV SM 4 Marked", "-- -- 0 OverlapsEarlierWindow"}},
        // B lies before A: skipped at E3, which then lies before C; E4 opens C.
        Scenario{"PointOutOfOrderIsSkipped",
                 {{L"A", T(10, 1, 0), T(10, 1, 10)},
                  {L"B", T(10, 0, 0), T(10, 0, 10)},
                  {L"C", T(10, 1, 45), T(10, 3, 0)}},
                 "E0 O0 E1 O1 EV:A E2 O2 SM E3 O3 EV:C E4 O4",
                 "EV:A E2 O2 SM EV:C E4 O4",
                 {"EV SM 1 Marked", "-- -- 0 OverlapsEarlierWindow", "EV -- 1 EndsInsideWindow"}},
        Scenario{"SeveralPointsSkippedAtOneEpoch",
                 {{L"A", T(10, 0, 0), T(10, 0, 10)},
                  {L"B", T(9, 0, 0), T(9, 0, 10)},
                  {L"C", T(9, 10, 0), T(9, 10, 10)},
                  {L"D", T(10, 0, 50), T(10, 1, 10)}},
                 "EV:A E0 O0 SM E1 O1 EV:D E2 O2 SM E3 O3 E4 O4",
                 "EV:A E0 O0 SM EV:D E2 O2 SM",
                 {"EV SM 1 Marked", "-- -- 0 OverlapsEarlierWindow",
                  "-- -- 0 OverlapsEarlierWindow", "EV SM 1 Marked"}},
        // With no point left the epoch that skipped the last one is pending: the tail
        // copies it in normal mode.
        Scenario{"SkippedLastPointLeavesTheEpochPending",
                 {{L"A", T(10, 0, 0), T(10, 0, 10)}, {L"B", T(9, 0, 0), T(9, 0, 10)}},
                 "EV:A E0 O0 SM E1 O1 E2 O2 E3 O3 E4 O4",
                 "EV:A E0 O0 SM",
                 {"EV SM 1 Marked", "-- -- 0 OverlapsEarlierWindow"}},
        // A is open when the file ends; B's window lies before that end, inside A's.
        Scenario{"WindowInsideAnOccupationTheFileEndsIn",
                 {{L"A", T(10, 0, 0), T(10, 5, 0)}, {L"B", T(10, 0, 20), T(10, 0, 40)}},
                 "EV:A E0 O0 E1 O1 E2 O2 E3 O3 E4 O4",
                 "EV:A E0 O0 E1 O1 E2 O2 E3 O3 E4 O4",
                 {"EV -- 5 EndsInsideWindow", "-- -- 0 OverlapsEarlierWindow"}}),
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
  EXPECT_EQ(Summary(run.points), std::vector<std::string>{"EV SM 1 Marked"}) << GetParam().what;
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
  EXPECT_EQ(Summary(run.points), std::vector<std::string>{"-- -- 0 FileEndsBefore"});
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
              (std::vector<std::string>{"-- -- 0 NoDataSection", "-- -- 0 NoDataSection"}))
        << onlyPoint;
  }
}

TEST(HeaderPassTest, EmptyInputGivesAnEmptyOutput) {
  TempDir dir;
  const MarkRun run = Mark(dir, "", {WindowPoint(L"A", T(10, 0, 30), T(10, 0, 40))}, false);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.path, dir.Wide("site0750_0.12o"));
  EXPECT_EQ(Summary(run.points), std::vector<std::string>{"-- -- 0 NoDataSection"});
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

}  // namespace
}  // namespace orvane

// The marked copy of an observation file as a file: output naming, refusals, the input
// left unchanged, progress and cancelling, failures to open and create, hostile inputs.
// The rules of the pass itself are in MarkingPassTest.cpp; the fixtures in
// MarkingFixtures.h.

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
#include "tests/rinex/marking/MarkingFixtures.h"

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
using namespace orvane::test;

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
  EXPECT_EQ(Summary(marked.points), std::vector<std::string>{"EV SM 601 Marked"});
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
  EXPECT_EQ(Tokenize(run.output, vocabulary), "HDR E0 O0 LONG E3 O3 E4 O4");
  EXPECT_EQ(Summary(run.points), std::vector<std::string>{"-- -- 0 WindowNotEntered"});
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
    EXPECT_EQ(Summary(run.points), std::vector<std::string>{"-- -- 0 FileStartsAfter"});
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
  EXPECT_EQ(Summary(run.points), std::vector<std::string>{"EV SM 1 Marked"});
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

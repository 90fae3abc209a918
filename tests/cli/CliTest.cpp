// orvane-cli end to end: the built program run on files in a temporary folder, its
// standard output, standard error, exit status and the files it leaves.

#include "core/RW5PointReader.h"
#include "core/platform/Path.h"
#include "core/platform/TextCodec.h"
#include "rinex/marking/MarkedObsWriter.h"
#include "rinex/format/ObsRecords.h"
#include "tests/cli/RunProgram.h"
#include "tests/support/RinexLines.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::ProgramResult;
using test::Listing;
using test::TempDir;

const std::string kCli = ORVANE_CLI_PATH;
const fs::path kSamples = ORVANE_SAMPLES_DIR;

ProgramResult Cli(const std::vector<std::string>& args, const char* locale = "C.UTF-8") {
  return test::RunProgram(kCli, args, {std::string("LC_ALL=") + locale});
}

std::string Narrow(const std::wstring& text) { return platform::EncodeText(text); }

// ---------------------------------------------------------------------------------------
// points

// Three GPS occupations: a plain one, one whose name ends its line (CR LF) so that its
// position fields are missing, and one with a Latin-1 degree sign in its name after a
// second LS record.
const std::string kFieldBook =
    "JB,NMTEST,DT05-06-2012,TM00:00:00\n"
    "LS,HR1.5000\n"
    "GPS,PNP1,LA40.3030,LN-105.0000,EL1500.0000,--IRON ROD\n"
    "--GS,PNP1,N 0.0000,E 0.0000,EL0.0000,--IRON ROD\n"
    "--GT,PNP1,SW1687,ST0,EW1687,ET86399000\n"
    "GPS,PNEND\r\n"
    "--GS,PNEND\r\n"
    "--GT,PNEND,SW1677,ST302400000,EW1677,ET345600000\r\n"
    "LS,HR2.25\n"
    "GPS,PNA\xB0" "B,LA40.3030,LN-105.0000,EL1500.0000\n"
    "--GS\n"
    "--GT,PNA,SW1721,ST172799000,EW1721,ET172800000\n";

// 40.3030 and -105.0000 are 40°30'30" N and 105° W; at 1500 m they lie at the
// geocentric X, Y, Z below. Missing angles read as 0, which the DMS conversion returns
// as negative zero, so Y and Z of END are negative zeros. GPS week 1687 starts on
// 2012-05-06, 302400 s into week 1677 is 2012-02-29 12:00, week 1721 ends 2012 at
// 172799 s.
const std::string kFieldBookBlocks =
    "Point P1\n"
    "             Antenna height(m) 1.5000\n"
    "             Geocentric coordinates(m)\n"
    "             X = -1257181.0362\n"
    "             Y = -4691863.5015\n"
    "             Z = 4122037.8400\n"
    "             Start time(y/m/d/h/m/s)\n"
    "             12 05 06 00 00 00\n"
    "             End time(y/m/d/h/m/s)\n"
    "             12 05 06 23 59 59\n"
    "Point END\n"
    "             Antenna height(m) 1.5000\n"
    "             Geocentric coordinates(m)\n"
    "             X = 6378137.0000\n"
    "             Y = -0.0000\n"
    "             Z = -0.0000\n"
    "             Start time(y/m/d/h/m/s)\n"
    "             12 02 29 12 00 00\n"
    "             End time(y/m/d/h/m/s)\n"
    "             12 03 01 00 00 00\n"
    "Point A\xB0" "B\n"
    "             Antenna height(m) 2.2500\n"
    "             Geocentric coordinates(m)\n"
    "             X = -1257181.0362\n"
    "             Y = -4691863.5015\n"
    "             Z = 4122037.8400\n"
    "             Start time(y/m/d/h/m/s)\n"
    "             12 12 31 23 59 59\n"
    "             End time(y/m/d/h/m/s)\n"
    "             13 01 01 00 00 00\n";

TEST(CliPointsTest, PrintsTenLinesPerPointAndTheFindingsOnStandardError) {
  TempDir dir;
  const fs::path fieldBook = dir.Write("day.rw5", kFieldBook);
  // The name's byte 0xB0 is no character in either locale; it must come out unchanged.
  for (const char* locale : {"C", "C.UTF-8"}) {
    const ProgramResult result = Cli({"points", fieldBook.string()}, locale);
    EXPECT_EQ(result.exitCode, 0) << locale;
    EXPECT_EQ(result.out, kFieldBookBlocks) << locale;
    // END (week 1677) starts before P1 (week 1687): the check says so on standard error.
    EXPECT_EQ(result.err, "orvane-cli: warning: " + fieldBook.string() +
                              ": line 8: point END: out of time order: it starts before "
                              "point P1, which comes before it in the book\n")
        << locale;
  }
}

TEST(CliPointsTest, FieldBookWithoutPointsPrintsNothingAndSaysSo) {
  TempDir dir;
  const fs::path fieldBook =
      dir.Write("empty.rw5", "JB,NMTEST,DT05-06-2012\nLS,HR1.5000\n--GPS,PN1\n");
  const ProgramResult result = Cli({"points", fieldBook.string()});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "orvane-cli: the field book \"" + fieldBook.string() +
                            "\" holds no GPS occupation\n");
}

TEST(CliPointsTest, MissingFieldBookIsReportedOnStandardError) {
  TempDir dir;
  const std::string missing = (dir.path() / "no-such-book.rw5").string();
  const ProgramResult result = Cli({"points", missing});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(missing), std::string::npos) << result.err;
}

// ---------------------------------------------------------------------------------------
// mark on the samples

// The sample occupations: the epoch line that opens each window and the one that closes
// it (survey-day.24o has an epoch every 30 s; samples/README.md gives the windows).
struct SampleWindow {
  std::string opening;
  std::string closing;
};
const std::vector<SampleWindow> kSampleWindows = {
    {" 24  5 14 14  5  0.0000000", " 24  5 14 14 25 30.0000000"},  // 1001
    {" 24  5 14 14 33 30.0000000", " 24  5 14 14 52  0.0000000"},  // 1002
    {" 24  5 14 15  2  0.0000000", " 24  5 14 15 25  0.0000000"},  // CP17
    {" 24  5 14 15 36  0.0000000", " 24  5 14 16  0  0.0000000"},  // BM-A
};
// The height of the last point (1005, after the last LS record): the header takes it.
constexpr double kSampleHeaderHeight = 1.85;

class CliMarkSamplesTest : public ::testing::Test {
protected:
  void SetUp() override {
    fs::copy_file(kSamples / "survey-day.rw5", dir_.path() / "survey-day.rw5");
    fs::copy_file(kSamples / "survey-day.24o", dir_.path() / "survey-day.24o");
    fieldBook_ = (dir_.path() / "survey-day.rw5").string();
    obs_ = (dir_.path() / "survey-day.24o").string();
    input_ = dir_.Read("survey-day.24o");
    RW5PointReader reader;
    ASSERT_EQ(reader.Load(platform::DecodeText(fieldBook_)), 1);
    points_ = reader.m_points;
    ASSERT_EQ(points_.size(), 5u);

    test::MarkedHeaderAndData parts = test::ExpectedHeaderAndData(input_, kSampleHeaderHeight);
    header_ = std::move(parts.header);
    data_ = std::move(parts.data);
    for (const SampleWindow& window : kSampleWindows) {
      opening_.push_back(Find(window.opening));
      closing_.push_back(Find(window.closing));
    }
  }

  std::size_t Find(const std::string& epoch) const {
    for (std::size_t i = 0; i < data_.size(); ++i) {
      if (data_[i].compare(0, epoch.size(), epoch) == 0) {
        return i;
      }
    }
    ADD_FAILURE() << "no epoch line " << epoch;
    return data_.size();
  }

  std::string DataLines(std::size_t first, std::size_t last) const {
    std::string text;
    for (std::size_t i = first; i < last && i < data_.size(); ++i) {
      text += data_[i];
    }
    return text;
  }

  std::string ExpectedStdout(const std::string& outputName) const {
    std::string text = (dir_.path() / outputName).string() + "\n";
    for (std::size_t i = 0; i < points_.size(); ++i) {
      const MarkingOutcome outcome =
          i < 4 ? MarkingOutcome::Marked : MarkingOutcome::WindowNotEntered;
      text += "Point " + Narrow(points_[i].name) + ": " + Narrow(DescribeOutcome(outcome)) + "\n";
    }
    return text;
  }

  TempDir dir_;
  std::string fieldBook_;
  std::string obs_;
  std::string input_;
  MarkerPointArray points_;
  std::string header_;
  std::vector<std::string> data_;
  std::vector<std::size_t> opening_;
  std::vector<std::size_t> closing_;
};

TEST_F(CliMarkSamplesTest, WritesTheMarkedCopyAndOneLinePerPoint) {
  const ProgramResult result = Cli({"mark", fieldBook_, obs_});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // Point 1005 is a zero-length window between two epochs after BM-A's window closed:
  // no epoch enters it and no event is written for it.
  EXPECT_EQ(result.out, ExpectedStdout("survey-day_0.24o"));
  ASSERT_TRUE(fs::is_regular_file(dir_.path() / "survey-day_0.24o"));

  std::string expected = header_;
  std::size_t copied = 0;
  for (std::size_t w = 0; w < kSampleWindows.size(); ++w) {
    expected += DataLines(copied, opening_[w]) + NewSiteOccupationEvent(points_[w]) +
                DataLines(opening_[w], closing_[w]) + StartMovingEvent();
    copied = closing_[w];
  }
  expected += DataLines(copied, data_.size());
  EXPECT_EQ(test::Difference(dir_.Read("survey-day_0.24o"), expected), "");
  EXPECT_EQ(dir_.Read("survey-day.24o"), input_);
}

TEST_F(CliMarkSamplesTest, OnlyPointKeepsTheOccupationsAlone) {
  // A second run beside the first output takes the next free name.
  ASSERT_EQ(Cli({"mark", fieldBook_, obs_}).exitCode, 0);
  const ProgramResult result = Cli({"mark", "--only-point", fieldBook_, obs_});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, ExpectedStdout("survey-day_1.24o"));

  std::string expected = header_;
  for (std::size_t w = 0; w < kSampleWindows.size(); ++w) {
    expected += NewSiteOccupationEvent(points_[w]) + DataLines(opening_[w], closing_[w]) +
                StartMovingEvent();
  }
  EXPECT_EQ(test::Difference(dir_.Read("survey-day_1.24o"), expected), "");
}

TEST_F(CliMarkSamplesTest, RelativePathsWorkFromTheFolder) {
  const ProgramResult result = test::RunProgram(
      kCli, {"mark", "survey-day.rw5", "survey-day.24o", "--only-point"}, {"LC_ALL=C.UTF-8"},
      dir_.path().string());
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
            platform::EncodeText(std::wstring(L".") + platform::kPathSeparator + L"survey-day_0.24o"));
  EXPECT_TRUE(fs::is_regular_file(dir_.path() / "survey-day_0.24o"));
}

TEST_F(CliMarkSamplesTest, SplitWritesOneFilePerOccupationAndNamesEach) {
  const ProgramResult result = Cli({"split", fieldBook_, obs_});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const fs::path folder = dir_.path() / "survey-day_points_0";
  std::string expectedOut = folder.string() + "\n";
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const std::string name = Narrow(points_[i].name);
    expectedOut += "Point " + name + ": " +
                   (i < 4 ? "marked; file " + name + ".24o"
                          : Narrow(DescribeOutcome(MarkingOutcome::WindowNotEntered))) +
                   "\n";
  }
  EXPECT_EQ(result.out, expectedOut);
  EXPECT_EQ(Listing(folder), (std::set<std::string>{"1001.24o", "1002.24o", "CP17.24o", "BM-A.24o",
                                                    "occupations.csv"}));
  for (std::size_t w = 0; w < kSampleWindows.size(); ++w) {
    const std::string file = test::ReadFileBytes(folder / (Narrow(points_[w].name) + ".24o"));
    const std::size_t dataStart = file.find('\n', file.find("END OF HEADER")) + 1;
    EXPECT_EQ(test::Difference(file.substr(dataStart), DataLines(opening_[w], closing_[w])), "")
        << Narrow(points_[w].name);
  }
  EXPECT_EQ(dir_.Read("survey-day.24o"), input_);
}

// ---------------------------------------------------------------------------------------
// mark failures

TEST(CliOutputTest, StandardOutputThatCannotBeWrittenFails) {
  TempDir dir;
  const fs::path fieldBook = dir.Write("day.rw5", kFieldBook);
  const ProgramResult result =
      test::RunProgram("/bin/sh", {"-c", "\"$0\" points \"$1\" > /dev/full", kCli, fieldBook.string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("standard output"), std::string::npos) << result.err;
  // A copy published before the listing failed is named.
  const fs::path obs =
      dir.Write("site0750.12o",
                "                                                            END OF HEADER\n");
  const ProgramResult mark =
      test::RunProgram("/bin/sh", {"-c", "\"$0\" mark \"$1\" \"$2\" > /dev/full", kCli,
                                   fieldBook.string(), obs.string()});
  EXPECT_EQ(mark.exitCode, 1);
  EXPECT_NE(mark.err.find("cannot write to standard output, but the output is complete and in "
                          "place: \"" +
                          (dir.path() / "site0750_0.12o").string() + "\""),
            std::string::npos)
      << mark.err;
  EXPECT_TRUE(fs::exists(dir.path() / "site0750_0.12o"));
}

TEST(CliMarkTest, NulBytesInTheObservationFileAreCopiedWithoutAWord) {
  TempDir dir;
  const fs::path fieldBook = dir.Write("day.rw5", kFieldBook);
  const std::string observations =
      "     2.11           OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE\n"
      "                                                            END OF HEADER\n" +
      std::string(1, '\0') + "kept\n";
  const fs::path obs = dir.Write("site0750.12o", observations);
  const ProgramResult result = Cli({"mark", fieldBook.string(), obs.string()});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  // No epoch, no record to insert: the copy is the input, byte for byte.
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "site0750_0.12o"), observations);
}

TEST(CliMarkTest, MissingObservationFileCreatesNothing) {
  TempDir dir;
  const fs::path fieldBook = dir.Write("day.rw5", kFieldBook);
  const std::string missing = (dir.path() / "site0750.12o").string();
  const std::set<std::string> before = Listing(dir.path());
  const ProgramResult result = Cli({"mark", fieldBook.string(), missing});
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.exitCode, 2);  // not a usage error
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(missing), std::string::npos) << result.err;
  EXPECT_EQ(Listing(dir.path()), before);
}

TEST(CliMarkTest, UnreadableObservationFileCreatesNothing) {
  // Permissions bind everyone but root; as root the program runs as "nobody".
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read |
                                  fs::perms::others_exec);
  const fs::path fieldBook = dir.Write("day.rw5", kFieldBook);
  const fs::path obs = dir.Write("site0750.12o", "     2.11\n");
  fs::permissions(obs, fs::perms::none);
  const std::set<std::string> before = Listing(dir.path());
  const ProgramResult result = test::RunUnprivileged(
      kCli, {"mark", fieldBook.string(), obs.string()}, {"LC_ALL=C.UTF-8"});
  if (result.exitCode == -1) {
    GTEST_SKIP() << result.err;
  }
  if (result.err.find("cannot open the field book") != std::string::npos) {
    GTEST_SKIP() << "the other user cannot reach the temporary folder: " << result.err;
  }
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(obs.string()), std::string::npos) << result.err;
  EXPECT_EQ(Listing(dir.path()), before);
}

TEST(CliMarkTest, MissingFieldBookCreatesNothing) {
  TempDir dir;
  const fs::path obs = dir.Write("site0750.12o", "     2.11\n");
  const std::string missing = (dir.path() / "no-such-book.rw5").string();
  const ProgramResult result = Cli({"mark", missing, obs.string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(missing), std::string::npos) << result.err;
  EXPECT_EQ(Listing(dir.path()), std::set<std::string>{"site0750.12o"});
}

TEST(CliMarkTest, FieldBookWithoutPointsIsRefusedBeforeAnyOutput) {
  TempDir dir;
  const fs::path fieldBook = dir.Write("empty.rw5", "LS,HR1.5000\n");
  const std::string header =
      "     2.11           OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE\n"
      "                                                            END OF HEADER       \n";
  const fs::path obs =
      dir.Write("site0750.12o", header + " 12  3 15 10  0  0.0000000  0  1G05\n");
  const ProgramResult result = Cli({"mark", fieldBook.string(), obs.string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  // The book is what lacks the points, so the book is named; the copy is never begun.
  EXPECT_EQ(result.err, "orvane-cli: the field book \"" + fieldBook.string() +
                            "\" holds no GPS occupation: nothing was written.\n");
  EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"empty.rw5", "site0750.12o"}));
}

// What split must leave after a failure: nothing printed on standard output, the reason
// and the file on standard error, no folder.
TEST(CliSplitTest, FailuresNameTheFileAndLeaveNoFolder) {
  TempDir dir;
  const fs::path fieldBook = dir.Write("day.rw5", kFieldBook);
  const fs::path noPoints = dir.Write("empty.rw5", "LS,HR1.5000\n");
  const fs::path obs = dir.Write("site0750.12o",
                                 "     2.11           OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE\n"
                                 "                                                            END OF HEADER\n");
  const std::string missing = (dir.path() / "none0750.12o").string();
  const struct {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"split", fieldBook.string(), missing}, missing},
      {{"split", (dir.path() / "none.rw5").string(), obs.string()},
       (dir.path() / "none.rw5").string()},
      {{"split", noPoints.string(), obs.string()}, noPoints.string()},
  };
  const std::set<std::string> before = Listing(dir.path());
  for (const auto& c : cases) {
    const ProgramResult result = Cli(c.args);
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
    EXPECT_EQ(Listing(dir.path()), before);
  }
}

// ---------------------------------------------------------------------------------------
// Command line

TEST(CliUsageTest, HelpAndVersionExitZero) {
  const ProgramResult help = Cli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: orvane-cli", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");

  const ProgramResult version = Cli({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  ASSERT_GT(version.out.size(), std::string("orvane-cli \n").size()) << version.out;
  EXPECT_EQ(version.out.rfind("orvane-cli ", 0), 0u) << version.out;
  EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << version.out;
  EXPECT_EQ(version.err, "");
}

class CliWrongUsageTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CliWrongUsageTest, ExitsWithTwoAndTheUsage) {
  const ProgramResult result = Cli(GetParam());
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("Usage: orvane-cli"), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, CliWrongUsageTest,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"frobnicate"},
                      std::vector<std::string>{"points"},
                      std::vector<std::string>{"points", "a.rw5", "b.rw5"},
                      std::vector<std::string>{"mark", "a.rw5"},
                      std::vector<std::string>{"mark", "a.rw5", "b.12o", "c.12o"},
                      std::vector<std::string>{"mark", "a.rw5", "b.12o", "--bogus"},
                      std::vector<std::string>{"split", "a.rw5"},
                      std::vector<std::string>{"split", "a.rw5", "b.12o", "c.12o"},
                      std::vector<std::string>{"split", "a.rw5", "b.12o", "--only-point"},
                      std::vector<std::string>{"--only-point"}));

}  // namespace
}  // namespace orvane

// orvane-cli on RINEX 3 files, with no flag: the RINEX 3 sample gets the same events
// before the same epochs as the RINEX 2 sample, and files that are no observation files
// are refused with a message and nothing created.

#include "tests/cli/RunProgram.h"
#include "tests/support/RinexLines.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::ProgramResult;
using test::TempDir;

const std::string kCli = ORVANE_CLI_PATH;
const fs::path kSamples = ORVANE_SAMPLES_DIR;

ProgramResult Cli(const std::vector<std::string>& args) {
  return test::RunProgram(kCli, args, {"LC_ALL=C.UTF-8"});
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The time of an epoch line of either version as "yyyy-mm-dd hh:mm:ss.sssssss", or ""
// for any other line. Read here with plain stream parsing, apart from the code tested.
std::string EpochTimeOf(const std::string& line) {
  std::istringstream fields;
  int offset = 0;
  if (line.size() > 6 && line[0] == '>' && IsDigit(line[5])) {
    fields.str(line.substr(1, 28));
  } else if (line.size() > 26 && line[0] == ' ' && IsDigit(line[2]) && line[3] == ' ' &&
             line[6] == ' ') {
    fields.str(line.substr(0, 26));
    offset = 2000;
  } else {
    return "";
  }
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0.0;
  fields >> year >> month >> day >> hour >> minute >> second;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%010.7f", year + offset, month, day,
                hour, minute, second);
  return text;
}

// The records Orvane inserted into a marked copy of an LF file (they alone end in CR LF),
// each as "open <point>" or "moving", with the time of the epoch line after it when one
// follows before the next event.
std::vector<std::string> InsertedEvents(const std::string& marked) {
  const std::vector<std::string> lines = test::SplitLines(marked);
  std::vector<std::string> events;
  std::string pending;
  bool inData = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!inData) {
      inData = line.find("END OF HEADER") != std::string::npos;
      continue;
    }
    const bool crlf = line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0;
    const bool opens = crlf && line.find("3  3\r\n") != std::string::npos && i + 1 < lines.size();
    const bool moves = crlf && line.size() >= 3 && line.compare(line.size() - 3, 3, "2\r\n") == 0;
    if ((opens || moves) && !pending.empty()) {
      events.push_back(pending + " before another event");  // "only point": epochs left out
    }
    if (opens) {
      pending = "open " + lines[i + 1].substr(5, lines[i + 1].find(' ') - 5);
    } else if (moves) {
      pending = "moving";
    } else if (!pending.empty() && !EpochTimeOf(line).empty()) {
      events.push_back(pending + " before " + EpochTimeOf(line));
      pending.clear();
    }
  }
  if (!pending.empty()) {
    events.push_back(pending + " at the end");
  }
  return events;
}

// The file without the lines that end in CR LF and without the input's antenna record:
// what must be left of an LF input and of its marked copy alike.
std::string WithoutOwnRecords(const std::string& text) {
  std::string kept;
  for (const std::string& line : test::SplitLines(text)) {
    const bool crlf = line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0;
    if (!crlf && line.find("ANTENNA: DELTA H/E/N") == std::string::npos) {
      kept += line;
    }
  }
  return kept;
}

TEST(CliRinex3Test, SampleInBothVersionsGetsTheSameEventsBeforeTheSameEpochs) {
  TempDir dir;
  for (const char* name : {"survey-day.rw5", "survey-day.24o", "survey-day.rnx"}) {
    fs::copy_file(kSamples / name, dir.path() / name);
  }
  const std::string book = (dir.path() / "survey-day.rw5").string();
  for (const bool onlyPoint : {false, true}) {
    SCOPED_TRACE(onlyPoint ? "only point" : "normal");
    std::vector<std::string> args = {"mark", book};
    if (onlyPoint) {
      args.push_back("--only-point");
    }
    std::vector<std::string> rinex2Args = args;
    rinex2Args.push_back((dir.path() / "survey-day.24o").string());
    std::vector<std::string> rinex3Args = args;
    rinex3Args.push_back((dir.path() / "survey-day.rnx").string());
    const ProgramResult rinex2 = Cli(rinex2Args);
    const ProgramResult rinex3 = Cli(rinex3Args);
    ASSERT_EQ(rinex2.exitCode, 0) << rinex2.err;
    ASSERT_EQ(rinex3.exitCode, 0) << rinex3.err;
    EXPECT_EQ(rinex3.err, "");

    // The same line per point after the output path.
    const std::string rinex3Path = rinex3.out.substr(0, rinex3.out.find('\n'));
    EXPECT_EQ(fs::path(rinex3Path).filename(),
              onlyPoint ? "survey-day_1.rnx" : "survey-day_0.rnx");
    EXPECT_EQ(rinex3.out.substr(rinex3.out.find('\n')), rinex2.out.substr(rinex2.out.find('\n')));

    const std::string marked2 = test::ReadFileBytes(rinex2.out.substr(0, rinex2.out.find('\n')));
    const std::string marked3 = test::ReadFileBytes(rinex3Path);
    const std::vector<std::string> events = InsertedEvents(marked3);
    EXPECT_EQ(events, InsertedEvents(marked2));
    ASSERT_EQ(events.size(), 8u);  // four windows marked, 1005 holds no epoch
    EXPECT_EQ(events.front(), "open 1001 before 2024-05-14 14:05:00.0000000");
    // The RINEX 3 form of the events.
    EXPECT_NE(marked3.find(">" + std::string(30, ' ') + "3  3\r\nPOINT1001 "), std::string::npos);
    EXPECT_NE(marked3.find(">" + std::string(30, ' ') + "2\r\n"), std::string::npos);
    if (!onlyPoint) {
      EXPECT_EQ(test::Difference(WithoutOwnRecords(marked3),
                                 WithoutOwnRecords(dir.Read("survey-day.rnx"))),
                "");
    }
  }
}

struct RefusedFile {
  const char* file;  // in tests/data/rinex3
  std::string says;
};

void PrintTo(const RefusedFile& c, std::ostream* os) { *os << c.file; }

class CliRefusedFileTest : public ::testing::TestWithParam<RefusedFile> {};

TEST_P(CliRefusedFileTest, FailsWithTheFileNamedAndCreatesNothing) {
  const RefusedFile& c = GetParam();
  TempDir dir;
  const fs::path book = dir.path() / "survey-day.rw5";
  fs::copy_file(kSamples / "survey-day.rw5", book);
  const fs::path obs = dir.path() / c.file;
  fs::copy_file(fs::path(ORVANE_TEST_DATA_DIR) / "rinex3" / c.file, obs);
  const std::set<std::string> before = test::Listing(dir.path());
  const ProgramResult result = Cli({"mark", book.string(), obs.string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("\"" + obs.string() + "\""), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
  EXPECT_EQ(test::Listing(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CliRefusedFileTest,
    ::testing::Values(
        RefusedFile{"AMEL00NLD_R_20210010000_01D_MN.rnx",
                    "is a navigation file, not an observation file"},
        RefusedFile{"cari0010.07m", "is a meteorological file, not an observation file"}),
    [](const ::testing::TestParamInfo<RefusedFile>& param) {
      std::string name = param.param.file;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
          c = '_';
        }
      }
      return name;
    });

}  // namespace
}  // namespace orvane

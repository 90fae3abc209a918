// A peer reads our output: RTKLIB's convbin converts the input and the marked copies
// (normal and --only-point) to RINEX 2.11, and must find the same epochs with the same
// observations: all of them in the normal copy, exactly those of the marked windows in
// the "only point" copy. The inserted event records must not disturb its reading, in
// RINEX 2 files as in RINEX 3 files. RTKLIB's rnx2rtkp must compute the same positions
// from the marked RINEX 3 rover file as from its input, at the epochs of the RINEX 2
// original.

#include "tests/cli/ConvbinEpochs.h"
#include "tests/cli/RunProgram.h"
#include "tests/support/RinexLines.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::EpochBlock;
using test::ExpectSameEpochs;
using test::ProgramResult;
using test::TempDir;

using Time = test::ConvbinTime;

struct Window {
  Time start;
  Time end;
};

struct PeerCase {
  const char* name;
  fs::path obs;
  std::string fieldBook;  // its text, or empty for the samples' own field book
  std::vector<Window> windows;
};

void PrintTo(const PeerCase& c, std::ostream* os) { *os << c.name; }

class RtklibPeerTest : public ::testing::TestWithParam<PeerCase> {
protected:
  void SetUp() override {
    convbin_ = test::FindOnPath("convbin");
    if (convbin_.empty()) {
      GTEST_SKIP() << "RTKLIB's convbin was not found on this system (on Debian: package rtklib)";
    }
  }

  // Converts obs with convbin into the conversion folder and reads its epochs.
  std::vector<EpochBlock> Convert(const fs::path& obs, const std::string& outputName) {
    return test::ConvertWithConvbin(convbin_, obs, converted_.path() / outputName);
  }

  std::string convbin_;
  TempDir converted_;
};

TEST_P(RtklibPeerTest, FindsTheSameEpochsInTheMarkedCopies) {
  const PeerCase& c = GetParam();
  TempDir dir;
  const fs::path obs = dir.path() / c.obs.filename();
  fs::copy_file(c.obs, obs);
  const fs::path fieldBook = dir.path() / "day.rw5";
  if (c.fieldBook.empty()) {
    fs::copy_file(fs::path(ORVANE_SAMPLES_DIR) / "survey-day.rw5", fieldBook);
  } else {
    dir.Write("day.rw5", c.fieldBook);
  }

  const std::string cli = ORVANE_CLI_PATH;
  const ProgramResult normal = test::RunProgram(cli, {"mark", fieldBook.string(), obs.string()});
  ASSERT_EQ(normal.exitCode, 0) << normal.err;
  const ProgramResult only =
      test::RunProgram(cli, {"mark", "--only-point", fieldBook.string(), obs.string()});
  ASSERT_EQ(only.exitCode, 0) << only.err;
  const fs::path normalPath = normal.out.substr(0, normal.out.find('\n'));
  const fs::path onlyPath = only.out.substr(0, only.out.find('\n'));
  ASSERT_NE(normalPath, onlyPath);

  const std::vector<EpochBlock> input = Convert(obs, "input.obs");
  ASSERT_GE(input.size(), 2u) << "convbin found no epochs in the input";
  ExpectSameEpochs(Convert(normalPath, "normal.obs"), input, "normal copy");

  std::vector<EpochBlock> inWindows;
  for (const EpochBlock& epoch : input) {
    for (const Window& window : c.windows) {
      if (window.start <= epoch.time && epoch.time <= window.end) {
        inWindows.push_back(epoch);
        break;
      }
    }
  }
  ASSERT_FALSE(inWindows.empty());
  ASSERT_LT(inWindows.size(), input.size());
  ExpectSameEpochs(test::WithoutLossOfLock(Convert(onlyPath, "only.obs")), test::WithoutLossOfLock(inWindows),
                   "only-point copy");
}

// A field book of one occupation, GPS week and milliseconds of the week.
std::string OneOccupation(int week, long startMs, long endMs) {
  return "LS,HR1.5000\n"
         "GPS,PNREAL1,LA40.3030,LN-105.0000,EL1500.0000\n"
         "--GS,PNREAL1\n"
         "--GT,PNREAL1,SW" +
         std::to_string(week) + ",ST" + std::to_string(startMs) + ",EW" + std::to_string(week) +
         ",ET" + std::to_string(endMs) + "\n";
}

const fs::path kData = fs::path(ORVANE_TEST_DATA_DIR) / "rinex";
const fs::path kData3 = fs::path(ORVANE_TEST_DATA_DIR) / "rinex3";

INSTANTIATE_TEST_SUITE_P(
    Files, RtklibPeerTest,
    ::testing::Values(
        // Windows of samples/README.md; 1005 holds no epoch.
        PeerCase{"Samples",
                 fs::path(ORVANE_SAMPLES_DIR) / "survey-day.24o",
                 "",
                 {{{24, 5, 14, 14, 5, 0.0}, {24, 5, 14, 14, 25, 0.0}},
                  {{24, 5, 14, 14, 33, 30.0}, {24, 5, 14, 14, 51, 30.0}},
                  {{24, 5, 14, 15, 2, 0.0}, {24, 5, 14, 15, 24, 30.0}},
                  {{24, 5, 14, 15, 36, 0.0}, {24, 5, 14, 15, 59, 30.0}}}},
        // 2018-06-22 06:17:40 to 06:17:50 GPS time.
        PeerCase{"Trimble_14601736",
                 kData / "14601736.18o",
                 OneOccupation(2006, 454660000, 454670000),
                 {{{18, 6, 22, 6, 17, 40.0}, {18, 6, 22, 6, 17, 50.0}}}},
        // 2005-03-24 13:11:40 to 13:12:06.
        PeerCase{"Mixed211",
                 kData / "mixed211.05o",
                 OneOccupation(1315, 393100000, 393126000),
                 {{{5, 3, 24, 13, 11, 40.0}, {5, 3, 24, 13, 12, 6.0}}}},
        // 2021-01-01 00:02:00 to 00:04:30.
        PeerCase{"Wsra0010",
                 kData / "wsra0010.21o",
                 OneOccupation(2138, 432120000, 432270000),
                 {{{21, 1, 1, 0, 2, 0.0}, {21, 1, 1, 0, 4, 30.0}}}},
        // 2005-04-02 00:20:00 to 00:30:00; epochs a few ms after the second.
        PeerCase{"Gsi07590920",
                 kData / "07590920.05o",
                 OneOccupation(1316, 519600000, 520200000),
                 {{{5, 4, 2, 0, 20, 0.0}, {5, 4, 2, 0, 30, 0.0}}}},
        // RINEX 3.04: the same rover and window, and the sample day.
        PeerCase{"Rinex3Gsi07590920",
                 kData3 / "07590920-v304.05o",
                 OneOccupation(1316, 519600000, 520200000),
                 {{{5, 4, 2, 0, 20, 0.0}, {5, 4, 2, 0, 30, 0.0}}}},
        PeerCase{"Rinex3Samples",
                 fs::path(ORVANE_SAMPLES_DIR) / "survey-day.rnx",
                 "",
                 {{{24, 5, 14, 14, 5, 0.0}, {24, 5, 14, 14, 25, 0.0}},
                  {{24, 5, 14, 14, 33, 30.0}, {24, 5, 14, 14, 51, 30.0}},
                  {{24, 5, 14, 15, 2, 0.0}, {24, 5, 14, 15, 24, 30.0}},
                  {{24, 5, 14, 15, 36, 0.0}, {24, 5, 14, 15, 59, 30.0}}}}),
    [](const ::testing::TestParamInfo<PeerCase>& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------------------------------
// rnx2rtkp on the marked RINEX 3 rover file

// The solution lines of a position file (its "%" header left out, which names the inputs).
std::vector<std::string> Solutions(const fs::path& file) {
  std::vector<std::string> lines;
  for (const std::string& line : test::SplitLines(test::ReadFileBytes(file))) {
    if (!line.empty() && line[0] != '%') {
      lines.push_back(line);
    }
  }
  return lines;
}

// The GPS week and seconds that start each solution line.
std::vector<std::string> SolutionTimes(const std::vector<std::string>& solutions) {
  std::vector<std::string> times;
  for (const std::string& line : solutions) {
    times.push_back(line.substr(0, line.find('.') + 4));
  }
  return times;
}

TEST(RtklibPositionsTest, MarkedRinex3RoverGivesThePositionsOfItsInput) {
  const std::string rnx2rtkp = test::FindOnPath("rnx2rtkp");
  if (rnx2rtkp.empty()) {
    GTEST_SKIP() << "RTKLIB's rnx2rtkp was not found on this system (on Debian: package rtklib)";
  }
  TempDir dir;
  const fs::path rinex3 = dir.path() / "07590920-v304.05o";
  const fs::path rinex2 = dir.path() / "07590920.05o";
  fs::copy_file(kData3 / rinex3.filename(), rinex3);
  fs::copy_file(kData / rinex2.filename(), rinex2);
  const fs::path nav = fs::path(ORVANE_TEST_DATA_DIR) / "nav" / "07590920.05n";
  dir.Write("day.rw5", OneOccupation(1316, 519600000, 520200000));
  const std::string book = (dir.path() / "day.rw5").string();

  const std::string cli = ORVANE_CLI_PATH;
  const ProgramResult marked3 = test::RunProgram(cli, {"mark", book, rinex3.string()});
  ASSERT_EQ(marked3.exitCode, 0) << marked3.err;
  ASSERT_EQ(marked3.out.substr(marked3.out.find('\n')), "\nPoint REAL1: marked\n");
  const ProgramResult marked2 = test::RunProgram(cli, {"mark", book, rinex2.string()});
  ASSERT_EQ(marked2.exitCode, 0) << marked2.err;

  const auto positions = [&](const std::string& obs, const std::string& name) {
    const fs::path pos = dir.path() / name;
    const ProgramResult result =
        test::RunProgram(rnx2rtkp, {"-p", "0", "-o", pos.string(), obs, nav.string()});
    EXPECT_EQ(result.exitCode, 0) << "rnx2rtkp on " << obs << ": " << result.err;
    return Solutions(pos);
  };
  const std::vector<std::string> input = positions(rinex3.string(), "input.pos");
  const std::vector<std::string> marked = positions(marked3.out.substr(0, marked3.out.find('\n')),
                                                    "marked3.pos");
  const std::vector<std::string> original =
      positions(marked2.out.substr(0, marked2.out.find('\n')), "marked2.pos");
  ASSERT_GE(input.size(), 100u) << "rnx2rtkp found too few epochs in the RINEX 3 input";
  EXPECT_EQ(marked, input);
  EXPECT_EQ(SolutionTimes(marked), SolutionTimes(original));
}

}  // namespace
}  // namespace orvane

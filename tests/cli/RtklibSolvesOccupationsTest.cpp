// The post-processor most surveyors use solves our occupation files right: RTKLIB's
// rnx2rtkp, static, GPS L1+L2, processes each occupation file of the real rover file
// 07590920.05o against the real base 30400920.05o, taking the antenna height from the
// file's header (antenna type "*"). Every mark must come out its antenna height below
// the antenna reference point, and two marks must differ by the difference of their
// antenna heights. The marked copy of the same day does not give that: rnx2rtkp takes
// the station record of the last new-site-occupation event for the whole file, which is
// why the occupation files exist. convbin must find in each file exactly the epochs of
// its window.

#include "tests/cli/ConvbinEpochs.h"
#include "tests/cli/RunProgram.h"
#include "tests/support/Points.h"
#include "tests/support/RinexLines.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::ConvbinTime;
using test::EpochBlock;
using test::ProgramResult;
using test::TempDir;

const fs::path kData = ORVANE_TEST_DATA_DIR;

// The setups of tests/data/rw5/gsi-0759-three-setups.rw5.
struct AntennaSetup {
  const char* pointName;
  const char* fileName;
  double antennaHeight;
  ConvbinTime start;
  ConvbinTime end;
  const char* rtklibStart;  // the window for rnx2rtkp -ts / -te
  const char* rtklibEnd;
};

const AntennaSetup kSetups[] = {
    {"BM 1", "BM_1.05o", 1.5, {5, 4, 2, 0, 0, 0.0}, {5, 4, 2, 0, 18, 0.0}, "00:00:00", "00:18:00"},
    {"CP2", "CP2.05o", 2.0, {5, 4, 2, 0, 20, 0.0}, {5, 4, 2, 0, 38, 0.0}, "00:20:00", "00:38:00"},
    {"CP3", "CP3.05o", 1.8, {5, 4, 2, 0, 40, 0.0}, {5, 4, 2, 0, 58, 0.0}, "00:40:00", "00:58:00"},
};

// The ellipsoidal height of the rover's antenna reference point: about 70.27 m.
constexpr double kReferencePointHeight = 70.27;

// Static relative positioning with the base at its header position and both antenna
// offsets from the files' headers.
constexpr const char* kOptions =
    "pos1-posmode       =static\n"
    "pos1-frequency     =l1+2\n"
    "pos1-navsys        =1\n"
    "ant1-anttype       =*\n"
    "ant2-anttype       =*\n"
    "ant2-postype       =rinexhead\n"
    "out-solformat      =llh\n"
    "out-height         =ellipsoidal\n"
    "out-timeform       =hms\n";

class RtklibSolvesOccupationsTest : public ::testing::Test {
protected:
  void SetUp() override {
    rnx2rtkp_ = test::FindOnPath("rnx2rtkp");
    convbin_ = test::FindOnPath("convbin");
    if (rnx2rtkp_.empty() || convbin_.empty()) {
      GTEST_SKIP() << "RTKLIB's rnx2rtkp and convbin were not found on this system (on Debian: package rtklib)";
    }
    for (const char* name : {"rinex/07590920.05o", "rinex/30400920.05o", "nav/07590920.05n",
                             "rw5/gsi-0759-three-setups.rw5"}) {
      fs::copy_file(kData / name, dir_.path() / fs::path(name).filename());
    }
    options_ = dir_.Write("static.conf", kOptions);
  }

  // The ellipsoidal height of rnx2rtkp's last static solution of rover against the base,
  // within [start, end] of 2 April 2005 when given.
  double SolveHeight(const fs::path& rover, const std::string& start = {},
                     const std::string& end = {}) {
    const fs::path solution = dir_.path() / "solution.pos";
    std::vector<std::string> args = {"-k", options_.string(), "-p", "3", "-f", "2", "-sys", "G",
                                     "-o", solution.string()};
    if (!start.empty()) {
      args.insert(args.end(), {"-ts", "2005/04/02", start, "-te", "2005/04/02", end});
    }
    args.insert(args.end(), {rover.string(), Path("30400920.05o"), Path("07590920.05n")});
    const ProgramResult result = test::RunProgram(rnx2rtkp_, args);
    EXPECT_EQ(result.exitCode, 0) << "rnx2rtkp on " << rover << ": " << result.err;
    // "yyyy/mm/dd hh:mm:ss.sss latitude longitude height Q ns ..."
    std::string last;
    for (const std::string& line : test::SplitLines(test::ReadFileBytes(solution))) {
      if (line[0] != '%') {
        last = line;
      }
    }
    std::istringstream fields(last);
    std::string date, time;
    double latitude = 0, longitude = 0, height = NAN;
    fields >> date >> time >> latitude >> longitude >> height;
    EXPECT_FALSE(std::isnan(height)) << "rnx2rtkp gave no solution for " << rover;
    return height;
  }

  // Runs orvane-cli with args; the first line of its output.
  std::string RunCli(const std::vector<std::string>& args) {
    const ProgramResult result = test::RunProgram(ORVANE_CLI_PATH, args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out.substr(0, result.out.find('\n'));
  }

  std::string Path(const char* name) const { return (dir_.path() / name).string(); }

  TempDir dir_;
  fs::path options_;
  std::string rnx2rtkp_;
  std::string convbin_;
};

TEST_F(RtklibSolvesOccupationsTest, EveryMarkLiesItsAntennaHeightBelowTheReferencePoint) {
  // The input's header says 0 m: its solution is the antenna reference point itself.
  const double reference = SolveHeight(Path("07590920.05o"));
  ASSERT_NEAR(reference, kReferencePointHeight, 0.05) << "the base or the data changed";

  const fs::path folder = RunCli({"split", Path("gsi-0759-three-setups.rw5"), Path("07590920.05o")});
  ASSERT_EQ(folder, dir_.path() / "07590920_points_0");
  std::vector<double> marks;
  for (const AntennaSetup& setup : kSetups) {
    SCOPED_TRACE(setup.pointName);
    const double mark = SolveHeight(folder / setup.fileName);
    EXPECT_NEAR(mark, reference - setup.antennaHeight, 0.03);
    marks.push_back(mark);
  }
  for (std::size_t a = 0; a < marks.size(); ++a) {
    for (std::size_t b = a + 1; b < marks.size(); ++b) {
      EXPECT_NEAR(marks[a] - marks[b], kSetups[b].antennaHeight - kSetups[a].antennaHeight, 0.01)
          << kSetups[a].pointName << " against " << kSetups[b].pointName;
    }
  }
}

TEST_F(RtklibSolvesOccupationsTest, TheMarkedCopyGivesEveryMarkTheLastAntennaHeight) {
  const double reference = SolveHeight(Path("07590920.05o"));
  const fs::path marked = RunCli({"mark", Path("gsi-0759-three-setups.rw5"), Path("07590920.05o")});
  const double lastHeight = kSetups[std::size(kSetups) - 1].antennaHeight;
  for (const AntennaSetup& setup : kSetups) {
    SCOPED_TRACE(setup.pointName);
    const double mark = SolveHeight(marked, setup.rtklibStart, setup.rtklibEnd);
    EXPECT_NEAR(mark, reference - lastHeight, 0.03);
    if (setup.antennaHeight != lastHeight) {
      EXPECT_GT(std::abs(mark - (reference - setup.antennaHeight)), 0.1);
    }
  }
}

TEST_F(RtklibSolvesOccupationsTest, ConvbinFindsExactlyTheEpochsOfEachWindow) {
  const fs::path folder = RunCli({"split", Path("gsi-0759-three-setups.rw5"), Path("07590920.05o")});
  const std::vector<EpochBlock> input =
      test::ConvertWithConvbin(convbin_, Path("07590920.05o"), dir_.path() / "input.obs");
  ASSERT_GT(input.size(), 100u);
  // occupations.csv: a header row, then name, ..., file (column 9), epochs (column 10).
  const std::vector<std::string> rows =
      test::SplitLines(test::ReadFileBytes(folder / "occupations.csv"));
  ASSERT_EQ(rows.size(), std::size(kSetups) + 1);
  for (std::size_t i = 0; i < std::size(kSetups); ++i) {
    const AntennaSetup& setup = kSetups[i];
    std::vector<EpochBlock> expected;
    for (const EpochBlock& epoch : input) {
      if (setup.start <= epoch.time && epoch.time <= setup.end) {
        expected.push_back(epoch);
      }
    }
    ASSERT_FALSE(expected.empty());
    std::vector<std::string> fields;
    std::istringstream row(rows[i + 1]);
    for (std::string field; std::getline(row, field, ',');) {
      fields.push_back(field);
    }
    ASSERT_EQ(fields.size(), 12u) << rows[i + 1];
    EXPECT_EQ(fields[0], setup.pointName);
    EXPECT_EQ(fields[8], setup.fileName);
    EXPECT_EQ(fields[9], std::to_string(expected.size()));
    test::ExpectSameEpochs(
        test::WithoutLossOfLock(test::ConvertWithConvbin(
            convbin_, folder / setup.fileName, dir_.path() / (std::string(setup.fileName) + ".conv"))),
        test::WithoutLossOfLock(expected), setup.fileName);
  }
}

}  // namespace
}  // namespace orvane

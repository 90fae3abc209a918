// orvane-cli solve end to end: the real rover/base pair of RTKLIB solved with Debian's
// rnx2rtkp, its table, CSV and GeoJSON; the refusals that come before any engine run;
// and the temporary folder of the engine's files, gone afterwards.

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

const fs::path kData = ORVANE_TEST_DATA_DIR;

// The antenna reference point of the rover (tests/data/rw5/SOURCES.md) and the antenna
// heights of the three occupations of gsi-0759-three-setups.rw5.
constexpr double kReferencePointHeight = 70.275;
const double kAntennaHeights[] = {1.5, 2.0, 1.8};

class CliSolveTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* name : {"rinex/07590920.05o", "rinex/30400920.05o", "nav/07590920.05n",
                             "rw5/gsi-0759-three-setups.rw5"}) {
      fs::copy_file(kData / name, dir_.path() / fs::path(name).filename());
    }
    fs::create_directory(dir_.path() / "tmp");
  }

  // orvane-cli solve with options, then the field book, rover, base and navigation
  // file of the pair, its temporary files in tmp/.
  ProgramResult Solve(const std::vector<std::string>& options,
                      const std::string& base = "30400920.05o") {
    std::vector<std::string> args = {"solve"};
    args.insert(args.end(), options.begin(), options.end());
    for (const std::string& name :
         {std::string("gsi-0759-three-setups.rw5"), std::string("07590920.05o"), base,
          std::string("07590920.05n")}) {
      args.push_back(Path(name));
    }
    return test::RunProgram(ORVANE_CLI_PATH, args,
                            {"LC_ALL=C.UTF-8", "TMPDIR=" + Path("tmp"), "TMP=" + Path("tmp"),
                             "TEMP=" + Path("tmp")});
  }

  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }

  bool HasEngine() const { return !test::FindOnPath("rnx2rtkp").empty(); }

  TempDir dir_;
};

std::vector<std::string> Fields(const std::string& row) {
  std::vector<std::string> fields;
  std::istringstream in(row);
  for (std::string field; std::getline(in, field, ',');) {
    fields.push_back(field);
  }
  return fields;
}

TEST_F(CliSolveTest, WritesEveryMarkItsAntennaHeightBelowTheReferencePointAsCsvAndGeoJson) {
  if (!HasEngine()) {
    GTEST_SKIP() << "RTKLIB's rnx2rtkp was not found (on Debian: package rtklib)";
  }
  const ProgramResult result =
      Solve({"--mode", "both", "--csv", Path("marks.csv"), "--geojson", Path("marks.geojson")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("Base antenna at -3978242.4348, 3382841.1715, 3649902.7667: the "
                            "marker -3978242.4348, 3382841.1715, 3649902.7667 (APPROX POSITION "
                            "XYZ of"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("CSV " + Path("marks.csv") + "\n"), std::string::npos);
  EXPECT_NE(result.out.find("GeoJSON " + Path("marks.geojson") + "\n"), std::string::npos);
  for (const char* line :
       {"solved BM 1 (static)", "solved CP2 (static)", "solved CP3 (static)",
        "solved BM 1 (kinematic)", "solved CP2 (kinematic)", "solved CP3 (kinematic)"}) {
    EXPECT_NE(result.err.find(line), std::string::npos) << line;
  }

  const std::vector<std::string> rows =
      test::SplitLines(test::ReadFileBytes(dir_.path() / "marks.csv"));
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0],
            "point,x,y,z,latitude,longitude,height,sd_east,sd_north,sd_up,fixed,epochs,"
            "ratio_min,ratio_median,mode,finding\r\n");
  const char* names[] = {"BM 1", "CP2", "CP3"};
  for (std::size_t i = 1; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]);
    const std::vector<std::string> fields = Fields(rows[i].substr(0, rows[i].size() - 2));
    ASSERT_EQ(fields.size(), 16u);
    EXPECT_EQ(fields[0], names[(i - 1) / 2]);
    // The book has no antenna notes: HR is the height used, and the row says so.
    EXPECT_EQ(fields[15],
              "phase-centre offset unknown: no antenna notes for its setup; HR taken as recorded");
    EXPECT_NEAR(std::stod(fields[6]), kReferencePointHeight - kAntennaHeights[(i - 1) / 2], 0.03);
    EXPECT_EQ(fields[14], i % 2 == 1 ? "static" : "kinematic");
  }
  const std::string json = test::ReadFileBytes(dir_.path() / "marks.geojson");
  EXPECT_NE(json.find("\"point\":\"CP3\""), std::string::npos);
  EXPECT_EQ(test::Listing(dir_.path() / "tmp"), std::set<std::string>())
      << "the engine's temporary folder stays";
}

TEST_F(CliSolveTest, NeverReplacesAnOutputFile) {
  if (!HasEngine()) {
    GTEST_SKIP() << "RTKLIB's rnx2rtkp was not found (on Debian: package rtklib)";
  }
  dir_.Write("marks.csv", "mine");
  const ProgramResult result = Solve({"--csv", Path("marks.csv")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(dir_.Read("marks.csv"), "mine");
  EXPECT_NE(result.out.find("CSV " + Path("marks_1.csv") + "\n"), std::string::npos);
  EXPECT_EQ(test::SplitLines(dir_.Read("marks_1.csv")).size(), 4u);
}

TEST_F(CliSolveTest, RefusesBeforeRunningTheEngine) {
  std::string headerless = test::ReadFileBytes(dir_.path() / "30400920.05o");
  const std::size_t record = headerless.find("APPROX POSITION XYZ");
  headerless.replace(record - 60, 60, std::string(60, ' '));
  headerless.replace(record, 19, "COMMENT            ");
  dir_.Write("noposition.05o", headerless);
  dir_.Write("30400920.zip", std::string("PK\x03\x04", 4));

  struct Case {
    const char* what;
    std::vector<std::string> options;
    std::string base;
    int exitCode;
    std::string said;
  };
  const Case cases[] = {
      {"no base position anywhere", {}, "noposition.05o", 1,
       "has no APPROX POSITION XYZ in its header: give the base antenna's position with "
       "--base-position X,Y,Z"},
      {"a zip archive as base", {}, "30400920.zip", 1, "is a zip archive, which Orvane does not read"},
      {"an engine that is not there", {"--rnx2rtkp", "/no/such/rnx2rtkp"}, "30400920.05o", 1,
       "The engine \"/no/such/rnx2rtkp\" given with --rnx2rtkp cannot be used"},
      {"a bad base position", {"--base-position", "1,2"}, "30400920.05o", 2,
       "--base-position takes X,Y,Z in metres, not 1,2"},
      {"a bad mode", {"--mode", "rtk"}, "30400920.05o", 2,
       "--mode takes static, kinematic or both, not rtk"},
      {"a bad mask", {"--elevation-mask", "90"}, "30400920.05o", 2,
       "--elevation-mask takes degrees from 0 to below 90, not 90"},
  };
  // An engine that is never run, so that these refusals show on machines without RTKLIB.
  const std::string engine = dir_.Write("never-run-engine", "").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> options = {"--rnx2rtkp", engine};
    options.insert(options.end(), c.options.begin(), c.options.end());
    const ProgramResult result = Solve(options, c.base);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(test::Listing(dir_.path() / "tmp"), std::set<std::string>());
}

TEST_F(CliSolveTest, AFailingEngineLeavesNoTemporaryFilesAndNoOutput) {
  const std::string failing = test::FindOnPath("false");
  if (failing.empty()) {
    GTEST_SKIP() << "no false program";
  }
  const ProgramResult result = Solve({"--rnx2rtkp", failing, "--csv", Path("marks.csv")});
  EXPECT_EQ(result.exitCode, 1);
  // Runs go two at once: whichever point's run ends first is the one named.
  EXPECT_NE(result.err.find("The engine failed solving the occupation of point "),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find(" in \"" + Path("07590920.05o") + "\" with \"" + failing + "\""),
            std::string::npos)
      << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(fs::exists(dir_.path() / "marks.csv"));
  EXPECT_EQ(test::Listing(dir_.path() / "tmp"), std::set<std::string>());
}

TEST_F(CliSolveTest, AMissingEngineSaysWhatToInstall) {
  const ProgramResult result =
      test::RunProgram(ORVANE_CLI_PATH,
                       {"solve", Path("gsi-0759-three-setups.rw5"), Path("07590920.05o"),
                        Path("30400920.05o"), Path("07590920.05n")},
                       {"PATH=" + Path("tmp")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("rnx2rtkp was not found on the PATH: install it (on Debian and "
                            "Ubuntu: apt-get install rtklib"),
            std::string::npos)
      << result.err;
}

}  // namespace
}  // namespace orvane

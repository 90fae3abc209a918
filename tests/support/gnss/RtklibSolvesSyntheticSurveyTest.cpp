// RTKLIB's rnx2rtkp, given the synthetic survey (GPS L1+L2 against the base at its true
// position, ionosphere and troposphere options off, antennas without offsets), finds
// the truth: the fixed static solution of each occupation within 3 mm of the rover's
// antenna, and the fixed kinematic solution of every epoch, moves included, within
// 5 mm of where the antenna was. It reads the files as they are written, so this also
// proves the RINEX and the model of the observations.

#include "tests/support/gnss/SyntheticSurvey.h"

#include "tests/cli/RunProgram.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace orvane::gnss {
namespace {

namespace fs = std::filesystem;

const fs::path kNavigation = fs::path(ORVANE_TEST_DATA_DIR) / "nav" / "07590920.05n";

constexpr double kStaticTolerance = 0.003;     // m, 3-D
constexpr double kKinematicTolerance = 0.005;  // m, 3-D

struct Solution {
  GpsTime time;
  Vector3 position{};
  int quality = 0;  // 1: fixed
};

double Distance(const Vector3& a, const Vector3& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

// rnx2rtkp's time option: "2005/04/02" and "hh:mm:ss".
std::vector<std::string> TimeArguments(const char* option, GpsTime t) {
  const CalendarTime c = CalendarOfGpsTime(t);
  char date[16];
  char time[16];
  std::snprintf(date, sizeof date, "%04d/%02d/%02d", c.year, c.month, c.day);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", c.hour, c.minute, static_cast<int>(c.second));
  return {option, date, time};
}

class RtklibSolvesSyntheticSurveyTest : public ::testing::Test {
protected:
  void SetUp() override {
    rnx2rtkp_ = test::FindOnPath("rnx2rtkp");
    if (rnx2rtkp_.empty()) {
      GTEST_SKIP() << "RTKLIB's rnx2rtkp was not found on this system (on Debian: package rtklib)";
    }
  }

  // Writes the survey of options into the test's folder.
  SyntheticSurvey Write(const SurveyOptions& options = {}) {
    SyntheticSurvey survey = MakeSyntheticSurvey(kNavigation, options);
    WriteSyntheticSurvey(survey, dir_.path());
    return survey;
  }

  // rnx2rtkp's solutions in mode ("static" or "kinematic") with ambiguity resolution
  // armode, the base at the position of its header or at survey.base, within [start, end]
  // when given.
  std::vector<Solution> Solve(const SyntheticSurvey& survey, const std::string& mode,
                              const std::string& armode, bool baseFromHeader = false,
                              const GpsTime* start = nullptr, const GpsTime* end = nullptr) {
    char base[160];
    std::snprintf(base, sizeof base, "ant2-pos1=%.4f\nant2-pos2=%.4f\nant2-pos3=%.4f\n",
                  survey.base[0], survey.base[1], survey.base[2]);
    const fs::path options =
        dir_.Write("solve.conf",
                   "pos1-posmode=" + mode + "\npos2-armode=" + armode +
                       "\n"
                       "pos1-frequency=l1+2\n"
                       "pos1-navsys=1\n"
                       "pos1-elmask=10\n"
                       "pos1-ionoopt=off\n"
                       "pos1-tropopt=off\n"
                       "pos1-sateph=brdc\n"
                       // RTKLIB maps the hydrostatic delay at the position it linearises
                       // about: a second pass moves that from the single-point solution
                       // (metres off) to the relative one. With one pass the kinematic
                       // solutions come out about 1 cm low.
                       "pos2-niter=2\n"
                       "ant1-anttype=\nant1-antdele=0\nant1-antdeln=0\nant1-antdelu=0\n"
                       "ant2-anttype=\nant2-antdele=0\nant2-antdeln=0\nant2-antdelu=0\n"
                       "out-solformat=xyz\n"
                       "out-timeform=hms\n" +
                       (baseFromHeader ? std::string("ant2-postype=rinexhead\n")
                                       : "ant2-postype=xyz\n" + std::string(base)));
    const fs::path output = dir_.path() / "solution.pos";
    std::vector<std::string> args = {"-k", options.string(), "-o", output.string()};
    if (start != nullptr) {
      for (const std::vector<std::string>& window :
           {TimeArguments("-ts", *start), TimeArguments("-te", *end)}) {
        args.insert(args.end(), window.begin(), window.end());
      }
    }
    for (const char* name : {kRoverObsName, kBaseObsName, kNavigationName}) {
      args.push_back((dir_.path() / name).string());
    }
    const test::ProgramResult result = test::RunProgram(rnx2rtkp_, args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // "yyyy/mm/dd hh:mm:ss.sss x y z Q ns ..."
    std::vector<Solution> solutions;
    std::istringstream lines(test::ReadFileBytes(output));
    for (std::string line; std::getline(lines, line);) {
      if (line.empty() || line[0] == '%') {
        continue;
      }
      int year = 0, month = 0, day = 0, hour = 0, minute = 0;
      double second = 0.0;
      Solution solution;
      if (std::sscanf(line.c_str(), "%d/%d/%d %d:%d:%lf %lf %lf %lf %d", &year, &month, &day, &hour,
                      &minute, &second, &solution.position[0], &solution.position[1],
                      &solution.position[2], &solution.quality) == 10) {
        solution.time = GpsTimeOfCalendar(year, month, day, hour, minute, second);
        solutions.push_back(solution);
      }
    }
    return solutions;
  }

  test::TempDir dir_;
  std::string rnx2rtkp_;
};

TEST_F(RtklibSolvesSyntheticSurveyTest, EachOccupationSolvesStaticToItsAntenna) {
  for (const double interval : {1.0, 5.0}) {
    SurveyOptions options;
    options.interval = interval;
    const SyntheticSurvey survey = Write(options);
    for (const Occupation& occupation : survey.occupations) {
      SCOPED_TRACE(testing::Message() << occupation.name << ", interval " << interval << " s");
      const std::vector<Solution> solutions =
          Solve(survey, "static", "continuous", false, &occupation.start, &occupation.end);
      ASSERT_FALSE(solutions.empty());
      const Solution& last = solutions.back();
      EXPECT_EQ(last.time.seconds, occupation.end.seconds);
      EXPECT_EQ(last.quality, 1);
      EXPECT_LT(Distance(last.position, occupation.antenna), kStaticTolerance);
    }
  }
}

TEST_F(RtklibSolvesSyntheticSurveyTest, EveryEpochSolvesKinematicToWhereTheAntennaWas) {
  const SyntheticSurvey survey = Write();
  const std::vector<Solution> solutions = Solve(survey, "kinematic", "fix-and-hold");
  ASSERT_EQ(solutions.size(), 1021u);  // 01:00:00 to 01:17:00, one a second
  double worst = 0.0;
  for (const Solution& solution : solutions) {
    SCOPED_TRACE(testing::Message() << "second " << solution.time.seconds);
    ASSERT_EQ(solution.quality, 1);
    worst = std::max(worst, Distance(solution.position, survey.RoverAntennaAt(solution.time)));
  }
  EXPECT_LT(worst, kKinematicTolerance);
}

TEST_F(RtklibSolvesSyntheticSurveyTest, AfterTheRoverGapTheSolutionIsFixedAgain) {
  SurveyOptions options;
  options.roverGap = 1;
  const SyntheticSurvey survey = Write(options);
  const Occupation& gap = survey.occupations[1];
  const std::vector<Solution> solutions = Solve(survey, "kinematic", "continuous");
  ASSERT_EQ(solutions.size(), 1021u - 301u);
  for (const Solution& solution : solutions) {
    SCOPED_TRACE(testing::Message() << "second " << solution.time.seconds);
    ASSERT_FALSE(solution.time.seconds >= gap.start.seconds &&
                 solution.time.seconds <= gap.end.seconds);
    ASSERT_EQ(solution.quality, 1);
    EXPECT_LT(Distance(solution.position, survey.RoverAntennaAt(solution.time)),
              kKinematicTolerance);
  }
}

TEST_F(RtklibSolvesSyntheticSurveyTest, ABaseHeaderOffsetMovesTheSolutionsByIt) {
  SurveyOptions options;
  options.baseHeaderOffset = {0.25, -0.5, 1.0};
  const SyntheticSurvey survey = Write(options);
  const Occupation& first = survey.occupations[0];
  const std::vector<Solution> solutions =
      Solve(survey, "static", "continuous", true, &first.start, &first.end);
  ASSERT_FALSE(solutions.empty());
  const Vector3 shifted = {first.antenna[0] + 0.25, first.antenna[1] - 0.5, first.antenna[2] + 1.0};
  EXPECT_EQ(solutions.back().quality, 1);
  EXPECT_LT(Distance(solutions.back().position, shifted), kStaticTolerance);
}

}  // namespace
}  // namespace orvane::gnss

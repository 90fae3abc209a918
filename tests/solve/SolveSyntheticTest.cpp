// The synthetic base/rover survey (tests/support/gnss/SyntheticSurvey.h: three
// occupations with antenna heights 1.8, 2.0 and 1.5 m, the truth known to a fraction of
// a millimetre) solved through Solve with Debian's rnx2rtkp: every mark lands on its true
// mark, whatever the rover file's header and events say of antenna heights; a base
// position given 1 m east moves every mark 1 m east; a rover gap over one occupation
// leaves that point without a coordinate and the others solved.

#include "solve/Solver.h"

#include "core/RW5PointReader.h"
#include "core/platform/Path.h"
#include "core/platform/Process.h"
#include "core/platform/TextCodec.h"
#include "rinex/marking/MarkedObsWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/gnss/SyntheticSurvey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace orvane::solve {
namespace {

constexpr double kStaticTolerance = 0.003;     // m, 3-D
constexpr double kKinematicTolerance = 0.005;  // m, 3-D
constexpr double kSameMark = 0.001;            // m, 3-D

double Distance(const EcefPosition& a, const EcefPosition& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The mark of point in mode in report (the origin when report has none).
EcefPosition MarkOf(const SolveReport& report, std::size_t point, SolveMode mode) {
  for (const PointReport& row : report.reports) {
    if (row.point == point && row.mode == mode) {
      return row.solution.mark;
    }
  }
  ADD_FAILURE() << "no report of point " << point;
  return {};
}

const char* ModeName(SolveMode mode) { return mode == SolveMode::Static ? "static" : "kinematic"; }

class SolveSyntheticTest : public ::testing::Test {
protected:
  void SetUp() override {
    request_.engine = platform::FindProgram(L"rnx2rtkp");
    if (request_.engine.empty()) {
      GTEST_SKIP() << "RTKLIB's rnx2rtkp was not found on the PATH (on Debian: package rtklib)";
    }
  }

  // Writes the survey of options (every 5 s) into the test's folder and asks for both
  // modes over its files and field book.
  void Write(gnss::SurveyOptions options = {}) {
    options.interval = 5.0;
    survey_ = gnss::MakeSyntheticSurvey(std::filesystem::path(ORVANE_TEST_DATA_DIR) / "nav" /
                                            "07590920.05n",
                                        options);
    gnss::WriteSyntheticSurvey(survey_, dir_.path());
    RW5PointReader reader;
    ASSERT_EQ(reader.Load(dir_.Wide(gnss::kFieldBookName)), 1);
    request_.points = reader.m_points;
    ASSERT_EQ(request_.points.size(), 3u);
    request_.rover = dir_.Wide(gnss::kRoverObsName);
    request_.base = dir_.Wide(gnss::kBaseObsName);
    request_.navigation = {dir_.Wide(gnss::kNavigationName)};
    request_.solveStatic = true;
    request_.solveKinematic = true;
    // The survey's mask: above 15 degrees the first minutes see too few satellites to fix.
    request_.elevationMask = 10.0;
  }

  SolveReport Run() const {
    return Solve(
        request_, [](const PointReport&) {}, [] { return false; });
  }

  EcefPosition TrueMark(std::size_t point) const {
    return gnss::ToEcef(survey_.occupations[point].mark);
  }

  // Every report's mark against mark(point), within tolerance(mode); prints each distance.
  template <typename Expected, typename Tolerance>
  void ExpectMarks(const SolveReport& report, const char* what, Expected mark,
                   Tolerance tolerance) const {
    ASSERT_EQ(report.reports.size(), 6u);
    for (const PointReport& row : report.reports) {
      const std::string name(request_.points[row.point].name.begin(),
                             request_.points[row.point].name.end());
      SCOPED_TRACE(name + " " + ModeName(row.mode));
      ASSERT_GT(row.solution.fixedEpochs, 0u);
      const double distance = Distance(row.solution.mark, mark(row));
      std::printf("  %s %-9s %s: %.2f mm (%zu of %zu epochs fixed)\n", name.c_str(),
                  ModeName(row.mode), what, distance * 1000.0, row.solution.fixedEpochs,
                  row.solution.epochs);
      EXPECT_LT(distance, tolerance(row.mode));
    }
  }

  test::TempDir dir_;
  gnss::SyntheticSurvey survey_;
  SolveRequest request_;
};

double TruthTolerance(SolveMode mode) {
  return mode == SolveMode::Static ? kStaticTolerance : kKinematicTolerance;
}

TEST_F(SolveSyntheticTest, EveryMarkLiesOnItsTrueMarkInBothModes) {
  Write();
  const SolveReport report = Run();
  EXPECT_EQ(report.base.source, BasePosition::Source::Header);
  ExpectMarks(
      report, "from the truth", [&](const PointReport& row) { return TrueMark(row.point); },
      TruthTolerance);
  for (std::size_t i = 0; i < request_.points.size(); ++i) {
    EXPECT_DOUBLE_EQ(request_.points[i].antennaHeight, survey_.occupations[i].antennaHeight);
  }
}

TEST_F(SolveSyntheticTest, AMarkedRoverFileGivesTheSameMarks) {
  Write();
  const SolveReport plain = Run();
  ASSERT_EQ(plain.reports.size(), 6u);

  // The marked copy's header says 0.5 m and its events the field book's heights: the
  // engine must apply neither, Orvane takes each point's height off once.
  const auto [folder, name] = platform::SplitPath(request_.rover);
  const MarkedObsFile marked = CreateMarkedObsFile(folder, name, request_.points, 0.5, false);
  ASSERT_EQ(marked.points.size(), 3u);
  request_.rover = marked.path;
  const SolveReport fromMarked = Run();
  ExpectMarks(
      fromMarked, "from the unmarked file's mark",
      [&](const PointReport& row) { return MarkOf(plain, row.point, row.mode); },
      [](SolveMode) { return kSameMark; });
  ExpectMarks(
      fromMarked, "from the truth", [&](const PointReport& row) { return TrueMark(row.point); },
      TruthTolerance);
}

TEST_F(SolveSyntheticTest, ABasePositionOneMetreEastMovesEveryMarkOneMetreEast) {
  Write();
  const SolveReport plain = Run();
  ASSERT_EQ(plain.reports.size(), 6u);

  const GeodeticPosition base = EcefToGeodetic(survey_.base);
  const double longitude = base.longitude * std::acos(-1.0) / 180.0;
  const EcefPosition east = {-std::sin(longitude), std::cos(longitude), 0.0};
  request_.basePosition =
      EcefPosition{survey_.base[0] + east[0], survey_.base[1] + east[1], survey_.base[2] + east[2]};
  const SolveReport moved = Run();
  EXPECT_EQ(moved.base.source, BasePosition::Source::Given);
  ExpectMarks(
      moved, "from the unmoved mark + 1 m east",
      [&](const PointReport& row) {
        const EcefPosition mark = MarkOf(plain, row.point, row.mode);
        return EcefPosition{mark[0] + east[0], mark[1] + east[1], mark[2] + east[2]};
      },
      [](SolveMode) { return kSameMark; });
}

TEST_F(SolveSyntheticTest, ARoverGapOverAnOccupationLeavesThatPointWithoutACoordinate) {
  gnss::SurveyOptions options;
  options.roverGap = 1;
  Write(options);
  const SolveReport report = Run();
  ASSERT_EQ(report.reports.size(), 6u);
  for (const PointReport& row : report.reports) {
    SCOPED_TRACE(std::to_string(row.point) + " " + ModeName(row.mode));
    const PointSolution& s = row.solution;
    if (row.point == 1) {
      EXPECT_EQ(s.epochs, 0u);
      EXPECT_EQ(s.fixedEpochs, 0u);
      EXPECT_NE(std::find(s.findings.begin(), s.findings.end(), L"no epoch"), s.findings.end());
    } else {
      ASSERT_GT(s.fixedEpochs, 0u);
      EXPECT_LT(Distance(s.mark, TrueMark(row.point)), TruthTolerance(row.mode));
    }
  }
}

}  // namespace
}  // namespace orvane::solve

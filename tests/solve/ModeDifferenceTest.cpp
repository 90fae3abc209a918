// --mode both: a point whose static and kinematic marks lie more than 2 cm apart is
// flagged on both of its rows; a point solved in one mode only is not compared.

#include "solve/Solver.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::solve {
namespace {

// A solution whose mark lies up metres above 35 N 139 E, 68.775 m.
PointSolution MarkAt(double up, std::size_t fixedEpochs = 30) {
  PointSolution s;
  s.epochs = 30;
  s.fixedEpochs = fixedEpochs;
  GeodeticToECEF(35.0, 139.0, 68.775 + up, s.mark.data());
  return s;
}

TEST(ModeDifference, FlagsBothRowsOfAPointWhoseMarksAreOver2CmApart) {
  struct Case {
    const char* what;
    PointSolution kinematic;
    std::vector<std::wstring> findings;
  };
  const Case cases[] = {
      {"1.9 cm", MarkAt(0.019), {}},
      {"2.1 cm", MarkAt(0.021), {L"static and kinematic differ by 0.021 m, over 0.020 m"}},
      {"kinematic without a fixed epoch", MarkAt(0.5, 0), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SolveReport report;
    report.reports = {{0, SolveMode::Static, MarkAt(0.0)},
                      {0, SolveMode::Kinematic, c.kinematic},
                      {1, SolveMode::Static, MarkAt(0.0)},
                      {2, SolveMode::Kinematic, MarkAt(1.0)}};
    FlagModeDifferences(report);
    EXPECT_EQ(report.reports[0].solution.findings, c.findings);
    EXPECT_EQ(report.reports[1].solution.findings, c.findings);
    // Points 1 and 2 have one mode each, though their rows are adjacent.
    EXPECT_TRUE(report.reports[2].solution.findings.empty());
    EXPECT_TRUE(report.reports[3].solution.findings.empty());
  }
}

}  // namespace
}  // namespace orvane::solve

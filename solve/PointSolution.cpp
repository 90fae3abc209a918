#include "solve/PointSolution.h"

#include "core/NumberText.h"

#include <algorithm>
#include <cmath>

namespace orvane::solve {
namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

std::wstring Metres(double value) { return FormatFixed(value, 3) + L" m"; }

}  // namespace

PointSolution SolvePoint(const std::vector<SolutionEpoch>& epochs, double antennaHeight) {
  PointSolution solution;
  solution.epochs = epochs.size();
  std::vector<const SolutionEpoch*> fixed;
  for (const SolutionEpoch& epoch : epochs) {
    if (epoch.quality == kFixedQuality) {
      fixed.push_back(&epoch);
    }
  }
  solution.fixedEpochs = fixed.size();
  if (epochs.empty()) {
    solution.findings.push_back(L"no epoch");
    return solution;
  }
  if (fixed.empty()) {
    solution.findings.push_back(L"no fixed epoch");
    return solution;
  }
  if (fixed.size() < kFewFixedEpochs) {
    solution.findings.push_back(L"fewer than " + std::to_wstring(kFewFixedEpochs) +
                                L" fixed epochs");
  }

  const double count = static_cast<double>(fixed.size());
  for (std::size_t axis = 0; axis < 3; ++axis) {
    double sum = 0.0;
    for (const SolutionEpoch* epoch : fixed) {
      sum += epoch->position[axis];
    }
    solution.antenna[axis] = sum / count;
  }
  const GeodeticPosition at = EcefToGeodetic(solution.antenna);
  double east = 0.0;
  double north = 0.0;
  double up = 0.0;
  std::vector<double> ratios;
  for (const SolutionEpoch* epoch : fixed) {
    const EcefPosition difference = {epoch->position[0] - solution.antenna[0],
                                     epoch->position[1] - solution.antenna[1],
                                     epoch->position[2] - solution.antenna[2]};
    const LocalOffset local = EcefToLocal(difference, at.latitude, at.longitude);
    east += local.east * local.east;
    north += local.north * local.north;
    up += local.up * local.up;
    ratios.push_back(epoch->ratio);
  }
  if (fixed.size() > 1) {
    solution.sdEast = std::sqrt(east / (count - 1.0));
    solution.sdNorth = std::sqrt(north / (count - 1.0));
    solution.sdUp = std::sqrt(up / (count - 1.0));
  }
  solution.ratioMin = *std::min_element(ratios.begin(), ratios.end());
  solution.ratioMedian = Median(ratios);
  solution.mark = AlongNormal(solution.antenna, -antennaHeight);
  solution.markGeodetic = EcefToGeodetic(solution.mark);

  const double horizontal = std::hypot(solution.sdEast, solution.sdNorth);
  if (horizontal > kHorizontalSpread) {
    solution.findings.push_back(L"horizontal spread " + Metres(horizontal) + L" over " +
                                Metres(kHorizontalSpread));
  }
  if (solution.sdUp > kVerticalSpread) {
    solution.findings.push_back(L"vertical spread " + Metres(solution.sdUp) + L" over " +
                                Metres(kVerticalSpread));
  }
  return solution;
}

}  // namespace orvane::solve

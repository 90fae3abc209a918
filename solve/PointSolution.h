#pragma once
// One point's coordinates from the epochs the engine solved in its occupation: the fixed
// epochs only (Q=1) are averaged, and the antenna height is taken off along the ellipsoid
// normal, so that the result is the mark on the ground.

#include "core/Conversions.h"
#include "solve/SolutionFile.h"

#include <cstddef>
#include <string>
#include <vector>

namespace orvane::solve {

// The thresholds of the findings.
inline constexpr std::size_t kFewFixedEpochs = 10;  // fewer fixed epochs than this
inline constexpr double kHorizontalSpread = 0.02;   // m, sqrt(sdE^2 + sdN^2) above this
inline constexpr double kVerticalSpread = 0.04;     // m, sdU above this

struct PointSolution {
  std::size_t epochs = 0;       // epochs with a solution
  std::size_t fixedEpochs = 0;  // of them fixed
  // The rest is set when fixedEpochs > 0.
  EcefPosition antenna{};  // mean of the fixed epochs
  EcefPosition mark{};     // antenna, antennaHeight below it along the normal
  GeodeticPosition markGeodetic;
  // Sample standard deviations (divided by n - 1; 0 for one epoch) of the fixed epochs
  // about their mean, in metres along east, north and up at the mean: the spread of the
  // epochs, not the uncertainty of the mean.
  double sdEast = 0.0;
  double sdNorth = 0.0;
  double sdUp = 0.0;
  double ratioMin = 0.0;     // the smallest ratio of the fixed epochs
  double ratioMedian = 0.0;  // their median (the mean of the middle two for an even count)
  std::vector<std::wstring> findings;  // in the words of the report, empty when none
};

// The solution of a point from its epochs (all of them, fixed or not) and the height of
// the antenna's point the engine solves above the mark, in metres.
PointSolution SolvePoint(const std::vector<SolutionEpoch>& epochs, double antennaHeight);

}  // namespace orvane::solve

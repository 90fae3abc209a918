// A point's solution from its epochs: epochs are made at known east/north/up offsets from
// a known antenna position, so that means, spreads and the mark can be worked out by hand.

#include "solve/PointSolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orvane::solve {
namespace {

// The rover's antenna on the real pair.
constexpr double kLatitude = 35.160875035;
constexpr double kLongitude = 139.613838571;
constexpr double kHeight = 70.275;

// An epoch east, north, up metres from the antenna, of quality and ratio.
SolutionEpoch At(double east, double north, double up, int quality = kFixedQuality,
                 double ratio = 50.0) {
  EcefPosition antenna{};
  GeodeticToECEF(kLatitude, kLongitude, kHeight, antenna.data());
  const double phi = kLatitude * kPi / 180.0;
  const double lambda = kLongitude * kPi / 180.0;
  const EcefPosition eastAxis = {-std::sin(lambda), std::cos(lambda), 0.0};
  const EcefPosition northAxis = {-std::sin(phi) * std::cos(lambda),
                                  -std::sin(phi) * std::sin(lambda), std::cos(phi)};
  const EcefPosition upAxis = UpDirection(kLatitude, kLongitude);
  SolutionEpoch epoch;
  for (std::size_t i = 0; i < 3; ++i) {
    epoch.position[i] = antenna[i] + east * eastAxis[i] + north * northAxis[i] + up * upAxis[i];
  }
  epoch.quality = quality;
  epoch.ratio = ratio;
  return epoch;
}

TEST(PointSolution, AveragesTheFixedEpochsAndTakesTheAntennaHeightOffAlongTheVertical) {
  // Fixed epochs at +-1 cm east, +-2 cm north, +-3 cm up around the antenna; a float and
  // a single epoch far off that must not count.
  std::vector<SolutionEpoch> epochs = {
      At(0.01, 0.02, 0.03, kFixedQuality, 30.0),
      At(-0.01, -0.02, -0.03, kFixedQuality, 10.0),
      At(0.01, -0.02, 0.03, kFixedQuality, 20.0),
      At(-0.01, 0.02, -0.03, kFixedQuality, 99.0),
      At(5.0, 5.0, 5.0, 2, 1.0),
      At(-9.0, 0.0, 9.0, 5, 0.0),
  };
  const PointSolution s = SolvePoint(epochs, 1.5);
  EXPECT_EQ(s.epochs, 6u);
  EXPECT_EQ(s.fixedEpochs, 4u);
  EXPECT_NEAR(s.markGeodetic.latitude, kLatitude, 1e-10);
  EXPECT_NEAR(s.markGeodetic.longitude, kLongitude, 1e-10);
  EXPECT_NEAR(s.markGeodetic.height, kHeight - 1.5, 1e-6);
  const GeodeticPosition antenna = EcefToGeodetic(s.antenna);
  EXPECT_NEAR(antenna.height, kHeight, 1e-6);
  // Sample standard deviation of four values of +-d: sqrt(4 d^2 / 3).
  EXPECT_NEAR(s.sdEast, std::sqrt(4 * 0.01 * 0.01 / 3), 1e-6);
  EXPECT_NEAR(s.sdNorth, std::sqrt(4 * 0.02 * 0.02 / 3), 1e-6);
  EXPECT_NEAR(s.sdUp, std::sqrt(4 * 0.03 * 0.03 / 3), 1e-6);
  EXPECT_DOUBLE_EQ(s.ratioMin, 10.0);
  EXPECT_DOUBLE_EQ(s.ratioMedian, 25.0);  // the middle two of 10, 20, 30, 99
}

TEST(PointSolution, TheMedianRatioOfAnOddCountIsTheMiddleOne) {
  const PointSolution s =
      SolvePoint({At(0, 0, 0, 1, 7.0), At(0, 0, 0, 1, 300.0), At(0, 0, 0, 1, 12.5)}, 0.0);
  EXPECT_DOUBLE_EQ(s.ratioMin, 7.0);
  EXPECT_DOUBLE_EQ(s.ratioMedian, 12.5);
  EXPECT_DOUBLE_EQ(s.sdEast, 0.0);
}

TEST(PointSolution, OneFixedEpochHasNoSpread) {
  const PointSolution s = SolvePoint({At(0.5, 0, 0)}, 2.0);
  EXPECT_EQ(s.fixedEpochs, 1u);
  EXPECT_EQ(s.sdEast, 0.0);
  EXPECT_EQ(s.sdNorth, 0.0);
  EXPECT_EQ(s.sdUp, 0.0);
  EXPECT_NEAR(s.markGeodetic.height, kHeight - 2.0, 1e-6);
}

// n fixed epochs alternating +-spread along one axis, whose sample deviation is
// spread * sqrt(n / (n - 1)) for even n.
std::vector<SolutionEpoch> Spread(std::size_t n, double east, double north, double up) {
  std::vector<SolutionEpoch> epochs;
  for (std::size_t i = 0; i < n; ++i) {
    const double sign = i % 2 == 0 ? 1.0 : -1.0;
    epochs.push_back(At(sign * east, sign * north, sign * up));
  }
  return epochs;
}

TEST(PointSolution, FindingsAtTheirThresholds) {
  struct Case {
    const char* what;
    std::vector<SolutionEpoch> epochs;
    std::vector<std::wstring> findings;
  };
  // With 20 epochs the deviation is 1.026 times the offset.
  const Case cases[] = {
      {"no epoch", {}, {L"no epoch"}},
      {"float and single only", {At(0, 0, 0, 2), At(0, 0, 0, 5)}, {L"no fixed epoch"}},
      {"nine fixed", Spread(9, 0, 0, 0), {L"fewer than 10 fixed epochs"}},
      {"ten fixed", Spread(10, 0, 0, 0), {}},
      {"1.9 cm horizontally", Spread(20, 0.0131, 0.0131, 0), {}},
      {"2.1 cm horizontally",
       Spread(20, 0.0145, 0.0145, 0),
       {L"horizontal spread 0.021 m over 0.020 m"}},
      {"3.9 cm up", Spread(20, 0, 0, 0.038), {}},
      {"4.1 cm up", Spread(20, 0, 0, 0.040), {L"vertical spread 0.041 m over 0.040 m"}},
      {"few and spread",
       Spread(4, 0.05, 0, 0.05),
       {L"fewer than 10 fixed epochs", L"horizontal spread 0.058 m over 0.020 m",
        L"vertical spread 0.058 m over 0.040 m"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SolvePoint(c.epochs, 1.0).findings, c.findings);
  }
}

}  // namespace
}  // namespace orvane::solve

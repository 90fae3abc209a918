#include "tests/support/gnss/Geodesy.h"

#include "core/Conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orvane::gnss {
namespace {

constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kFlattening = 1.0 / 298.257223563;
constexpr double kEccentricitySquared = kFlattening * (2.0 - kFlattening);
constexpr double kDegree = kPi / 180.0;

}  // namespace

Vector3 ToEcef(const Geodetic& position) {
  Vector3 xyz{};
  GeodeticToECEF(position.latitude, position.longitude, position.height, xyz.data());
  return xyz;
}

Geodetic ToGeodetic(const Vector3& ecef) {
  const double p = std::hypot(ecef[0], ecef[1]);
  double latitude = std::atan2(ecef[2], p * (1.0 - kEccentricitySquared));
  double height = 0.0;
  for (int i = 0; i < 10; ++i) {
    const double sinLat = std::sin(latitude);
    const double n = kSemiMajorAxis / std::sqrt(1.0 - kEccentricitySquared * sinLat * sinLat);
    height = p / std::cos(latitude) - n;
    latitude = std::atan2(ecef[2], p * (1.0 - kEccentricitySquared * n / (n + height)));
  }
  return {latitude / kDegree, std::atan2(ecef[1], ecef[0]) / kDegree, height};
}

double ElevationOf(const Vector3& target, const Geodetic& place) {
  const Vector3 observer = ToEcef(place);
  const double lat = place.latitude * kDegree;
  const double lon = place.longitude * kDegree;
  const Vector3 up = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
  const Vector3 line = {target[0] - observer[0], target[1] - observer[1], target[2] - observer[2]};
  const double length = std::sqrt(line[0] * line[0] + line[1] * line[1] + line[2] * line[2]);
  const double sine = (line[0] * up[0] + line[1] * up[1] + line[2] * up[2]) / length;
  return std::asin(std::clamp(sine, -1.0, 1.0));  // rounding may step past the zenith
}

std::string PackedDms(double degrees) {
  // Whole micro-arcseconds first, so that no rounding makes 60 seconds.
  const long long micro = std::llround(std::abs(degrees) * 3600e6);
  const int wholeDegrees = static_cast<int>(micro / 3600000000LL);
  const int minutes = static_cast<int>(micro / 60000000LL % 60);
  const int microSeconds = static_cast<int>(micro % 60000000LL);
  char text[48];
  std::snprintf(text, sizeof text, "%s%d.%02d%02d%06d", degrees < 0 ? "-" : "", wholeDegrees,
                minutes, microSeconds / 1000000, microSeconds % 1000000);
  return text;
}

}  // namespace orvane::gnss

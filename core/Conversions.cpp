#include "core/Conversions.h"

#include "core/GpsTime.h"

#include <cmath>
#include <cstdint>

namespace orvane {
namespace {

constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kEccentricitySquared = 0.0066943799901413165;
constexpr double kOneMinusEccentricitySquared = 0.9933056200098587;
constexpr double kSplitGuard = 1e-12;

int Trunc(double value) { return static_cast<int>(value); }

}  // namespace

double DmsToRadians(double value) {
  const bool negative = value < 1e-10;
  const double working = negative ? -value : value;
  double degrees = 0.0;
  if (std::fabs(working) > 1e-9) {
    double wholeDegrees = 0.0;
    const double f1 = std::modf(working + kSplitGuard, &wholeDegrees);
    double wholeMinutes = 0.0;
    const double f2 = std::modf(f1 * 100.0 + kSplitGuard, &wholeMinutes);
    double wholeSeconds = 0.0;
    const double f3 = std::modf(f2 * 100.0 + kSplitGuard, &wholeSeconds);
    degrees = ((wholeDegrees + wholeMinutes / 60.0) + wholeSeconds / 3600.0) +
              (f3 * 100.0) / 360000.0;
  }
  const double radians = degrees * kPi / 180.0;
  return negative ? -radians : radians;
}

void GeodeticToECEF(double latitude, double longitude, double height, double* xyz) {
  const double phi = latitude * kPi / 180.0;
  const double lambda = longitude * kPi / 180.0;
  const double sinPhi = std::sin(phi);
  const double n = kSemiMajorAxis / std::sqrt(1.0 - sinPhi * (kEccentricitySquared * sinPhi));
  const double p = (n + height) * std::cos(phi);
  xyz[0] = std::cos(lambda) * p;
  xyz[1] = std::sin(lambda) * p;
  xyz[2] = (n * kOneMinusEccentricitySquared + height) * sinPhi;
}

GeodeticPosition EcefToGeodetic(const EcefPosition& xyz) {
  const double p = std::hypot(xyz[0], xyz[1]);
  // Iterates latitude from the spherical guess: each step gains about three digits near
  // the surface, so a handful of steps reaches the last bit; the cap stops a cycle
  // between two neighbouring doubles.
  double phi = std::atan2(xyz[2], p * kOneMinusEccentricitySquared);
  double n = kSemiMajorAxis;
  for (int step = 0; step < 20; ++step) {
    const double sinPhi = std::sin(phi);
    n = kSemiMajorAxis / std::sqrt(1.0 - kEccentricitySquared * sinPhi * sinPhi);
    const double next = std::atan2(xyz[2] + kEccentricitySquared * n * sinPhi, p);
    if (next == phi) {
      break;
    }
    phi = next;
  }
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  n = kSemiMajorAxis / std::sqrt(1.0 - kEccentricitySquared * sinPhi * sinPhi);
  // The height along the normal, from the larger of the two components for accuracy
  // near the equator and near the poles alike.
  const double height = std::fabs(cosPhi) > std::fabs(sinPhi)
                            ? p / cosPhi - n
                            : xyz[2] / sinPhi - n * kOneMinusEccentricitySquared;
  GeodeticPosition result;
  result.latitude = phi * 180.0 / kPi;
  result.longitude = p == 0.0 ? 0.0 : std::atan2(xyz[1], xyz[0]) * 180.0 / kPi;
  result.height = height;
  return result;
}

EcefPosition UpDirection(double latitude, double longitude) {
  const double phi = latitude * kPi / 180.0;
  const double lambda = longitude * kPi / 180.0;
  return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

EcefPosition AlongNormal(const EcefPosition& xyz, double distance) {
  const GeodeticPosition where = EcefToGeodetic(xyz);
  const EcefPosition up = UpDirection(where.latitude, where.longitude);
  return {xyz[0] + distance * up[0], xyz[1] + distance * up[1], xyz[2] + distance * up[2]};
}

LocalOffset EcefToLocal(const EcefPosition& difference, double latitude, double longitude) {
  const double phi = latitude * kPi / 180.0;
  const double lambda = longitude * kPi / 180.0;
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  const double sinLambda = std::sin(lambda);
  const double cosLambda = std::cos(lambda);
  const auto& [dx, dy, dz] = difference;
  LocalOffset local;
  local.east = -sinLambda * dx + cosLambda * dy;
  local.north = -sinPhi * cosLambda * dx - sinPhi * sinLambda * dy + cosPhi * dz;
  local.up = cosPhi * cosLambda * dx + cosPhi * sinLambda * dy + sinPhi * dz;
  return local;
}

int GpsTimeToCalendar(double secondsOfWeek, std::uint16_t week, EpochTime& result) {
  const double s = secondsOfWeek;
  const int dayCount = 7 * week + Trunc(s / 86400.0);
  const int dayOfWeek = dayCount % 7;
  const CivilDate date = CivilFromDays(dayCount + kGpsEpochDays);
  const int hour = Trunc(s / 3600.0) - 24 * dayOfWeek;
  const int minute = Trunc(s / 60.0 - 1440.0 * dayOfWeek - 60.0 * hour);
  const double second = s - 60.0 * minute - 3600.0 * hour - 86400.0 * dayOfWeek;

  result.year = static_cast<std::int32_t>(date.year);
  result.month = date.month;
  result.day = date.day;
  result.hour = hour;
  result.minute = minute;
  result.second = second;
  return 1;
}

}  // namespace orvane

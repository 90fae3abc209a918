#include "core/Conversions.h"

#include "core/GpsTime.h"

#include <cmath>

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

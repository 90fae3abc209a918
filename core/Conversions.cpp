#include "core/Conversions.h"

#include <cmath>
#include <cstdint>

namespace orvane {
namespace {

constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kEccentricitySquared = 0.0066943799901413165;
constexpr double kOneMinusEccentricitySquared = 0.9933056200098587;
constexpr double kSplitGuard = 1e-12;

// Days of month m (1 to 12) in a common year (row 0) and a leap year (row 1).
constexpr int kMonthLength[2][13] = {
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int Trunc(double value) { return static_cast<int>(value); }

constexpr int kDaysBeforeGpsStart = 5;  // 1 to 5 January 1980
constexpr double kSecondsPerDay = 86400.0;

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
  int dayNumber = dayCount + 6;  // day 1 is 1 January 1980

  int year = 1980;
  while (dayNumber > (IsLeapYear(year) ? 366 : 365)) {
    dayNumber -= IsLeapYear(year) ? 366 : 365;
    ++year;
  }
  const int* monthLength = kMonthLength[IsLeapYear(year) ? 1 : 0];
  int month = 1;
  int day = dayNumber;
  for (int m = 1; m <= 12; ++m) {
    dayNumber -= monthLength[m];
    if (dayNumber <= 0) {
      month = m;
      day = dayNumber + monthLength[m];
      break;
    }
  }
  const int hour = Trunc(s / 3600.0) - 24 * dayOfWeek;
  const int minute = Trunc(s / 60.0 - 1440.0 * dayOfWeek - 60.0 * hour);
  const double second = s - 60.0 * minute - 3600.0 * hour - 86400.0 * dayOfWeek;

  result.year = year;
  result.month = month;
  result.day = day;
  result.hour = hour;
  result.minute = minute;
  result.second = second;
  return 1;
}

int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) {
    return 0;
  }
  return kMonthLength[IsLeapYear(year) ? 1 : 0][month];
}

double CalendarToGpsSeconds(const EpochTime& time) {
  // Counted by whole years and months, as GpsTimeToCalendar counts them back.
  std::int64_t days = time.day - 1 - kDaysBeforeGpsStart;
  for (int year = 1980; year < time.year; ++year) {
    days += IsLeapYear(year) ? 366 : 365;
  }
  for (int year = time.year; year < 1980; ++year) {
    days -= IsLeapYear(year) ? 366 : 365;
  }
  for (int month = 1; month < time.month && month <= 12; ++month) {
    days += DaysInMonth(time.year, month);
  }
  return static_cast<double>(days) * kSecondsPerDay + time.hour * 3600.0 + time.minute * 60.0 +
         time.second;
}

void ECEFToGeodetic(double x, double y, double z, double* geodetic) {
  const double p = std::hypot(x, y);
  if (p == 0.0 && z == 0.0) {
    geodetic[0] = 90.0;
    geodetic[1] = 0.0;
    geodetic[2] = -kSemiMajorAxis * std::sqrt(kOneMinusEccentricitySquared);
    return;
  }
  // Fixed-point iteration on the latitude; ten rounds settle it far below a millimetre.
  double phi = std::atan2(z, p * kOneMinusEccentricitySquared);
  double height = 0.0;
  for (int round = 0; round < 10; ++round) {
    const double sinPhi = std::sin(phi);
    const double n = kSemiMajorAxis / std::sqrt(1.0 - kEccentricitySquared * sinPhi * sinPhi);
    height = std::fabs(phi) < kPi / 4 ? p / std::cos(phi) - n
                                      : z / sinPhi - n * kOneMinusEccentricitySquared;
    phi = std::atan2(z, p * (1.0 - kEccentricitySquared * n / (n + height)));
  }
  geodetic[0] = phi * 180.0 / kPi;
  geodetic[1] = std::atan2(y, x) * 180.0 / kPi;
  geodetic[2] = height;
}

}  // namespace orvane

#include "tests/support/gnss/Troposphere.h"

#include "core/Conversions.h"

#include <array>
#include <cmath>

namespace orvane::gnss {
namespace {

using Row = std::array<double, 5>;  // at latitudes 15, 30, 45, 60 and 75 degrees

// Niell (1996), table 3: hydrostatic a, b, c averages, then their seasonal amplitudes.
constexpr std::array<Row, 6> kNiellHydrostatic = {{
    {1.2769934e-3, 1.2683230e-3, 1.2465397e-3, 1.2196049e-3, 1.2045996e-3},
    {2.9153695e-3, 2.9152299e-3, 2.9288445e-3, 2.9022565e-3, 2.9024912e-3},
    {62.610505e-3, 62.837393e-3, 63.721774e-3, 63.824265e-3, 64.258455e-3},
    {0.0, 1.2709626e-5, 2.6523662e-5, 3.4000452e-5, 4.1202191e-5},
    {0.0, 2.1414979e-5, 3.0160779e-5, 7.2562722e-5, 11.723375e-5},
    {0.0, 9.0128400e-5, 4.3497037e-5, 84.795348e-5, 170.37206e-5},
}};
constexpr std::array<double, 3> kNiellHeight = {2.53e-5, 5.49e-3, 1.14e-3};

// The coefficient at latitude (degrees, not negative), linear between the table's rows.
double Interpolated(const Row& row, double latitude) {
  const int i = static_cast<int>(latitude / 15.0);
  if (i < 1) {
    return row[0];
  }
  if (i > 4) {
    return row[4];
  }
  const auto at = static_cast<std::size_t>(i);
  return row[at - 1] * (1.0 - latitude / 15.0 + i) + row[at] * (latitude / 15.0 - i);
}

// Marini's continued fraction, normalised to 1 at the zenith.
double ContinuedFraction(double elevation, double a, double b, double c) {
  const double sinE = std::sin(elevation);
  return (1.0 + a / (1.0 + b / (1.0 + c))) / (sinE + (a / (sinE + b / (sinE + c))));
}

// The day of the year of t, 1.0 at the start of 1 January, with its fraction.
double DayOfYear(GpsTime t) {
  const GpsTime newYear = GpsTimeOfCalendar(CalendarOfGpsTime(t).year, 1, 1, 0, 0, 0.0);
  return ((t.week - newYear.week) * kSecondsPerWeek + t.seconds - newYear.seconds) / 86400.0 + 1.0;
}

double NiellHydrostatic(const Geodetic& receiver, double elevation, GpsTime t) {
  const double year = (DayOfYear(t) - 28.0) / 365.25 + (receiver.latitude < 0.0 ? 0.5 : 0.0);
  const double season = std::cos(2.0 * kPi * year);
  const double latitude = std::abs(receiver.latitude);
  std::array<double, 3> coefficients{};
  for (std::size_t i = 0; i < 3; ++i) {
    coefficients[i] = Interpolated(kNiellHydrostatic[i], latitude) -
                      Interpolated(kNiellHydrostatic[i + 3], latitude) * season;
  }
  const double heightCorrection =
      (1.0 / std::sin(elevation) -
       ContinuedFraction(elevation, kNiellHeight[0], kNiellHeight[1], kNiellHeight[2])) *
      receiver.height / 1e3;
  return ContinuedFraction(elevation, coefficients[0], coefficients[1], coefficients[2]) +
         heightCorrection;
}

double SaastamoinenZenithHydrostatic(const Geodetic& receiver) {
  const double height = receiver.height < 0.0 ? 0.0 : receiver.height;
  const double pressure = 1013.25 * std::pow(1.0 - 2.2557e-5 * height, 5.2568);
  return 0.0022768 * pressure /
         (1.0 - 0.00266 * std::cos(2.0 * receiver.latitude * kPi / 180.0) - 0.00028 * height / 1e3);
}

}  // namespace

double HydrostaticDelay(const Geodetic& receiver, double elevation, GpsTime t) {
  if (elevation <= 0.0 || receiver.height < -100.0 || receiver.height > 1e4) {
    return 0.0;
  }
  return SaastamoinenZenithHydrostatic(receiver) * NiellHydrostatic(receiver, elevation, t);
}

}  // namespace orvane::gnss

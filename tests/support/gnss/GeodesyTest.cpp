// The small conversions the synthetic survey rests on: packed angles as a field book
// writes them, geodetic and geocentric positions, GPS time and the calendar.

#include "tests/support/gnss/Geodesy.h"
#include "tests/support/gnss/GpsEphemeris.h"

#include "core/Conversions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::gnss {
namespace {

TEST(GeodesyTest, PackedDmsWritesDegreesMinutesAndSecondsToSixDecimals) {
  struct Case {
    double degrees;
    const char* packed;
  };
  const Case cases[] = {
      {35.1356593853, "35.0808373787"},
      {139.0, "139.0000000000"},
      {-66.5, "-66.3000000000"},
      {10.9999999999999, "11.0000000000"},  // rounds up into the next degree, not to 60"
      {0.000000013, "0.0000000047"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PackedDms(c.degrees), c.packed) << c.degrees;
    EXPECT_NEAR(DmsToRadians(std::stod(c.packed)) * 180.0 / kPi, c.degrees, 1e-10) << c.packed;
  }
}

TEST(GeodesyTest, GeodeticAndGeocentricPositionsRoundTrip) {
  const Geodetic cases[] = {{35.13, 139.62, 75.8}, {-45.0, -67.0, -20.0}, {89.9, 0.0, 3000.0}};
  for (const Geodetic& place : cases) {
    const Geodetic back = ToGeodetic(ToEcef(place));
    EXPECT_NEAR(back.latitude, place.latitude, 1e-11);
    EXPECT_NEAR(back.longitude, place.longitude, 1e-11);
    EXPECT_NEAR(back.height, place.height, 1e-6);
  }
}

TEST(GeodesyTest, ElevationIsMeasuredFromTheEllipsoidNormal) {
  const Geodetic observer{35.13, 139.62, 75.8};
  EXPECT_NEAR(ElevationOf(ToEcef({35.13, 139.62, 20000e3}), observer), kPi / 2, 1e-9);
  // 1000 m north and 1000 m up: 45 degrees, to the curvature of the ellipsoid.
  const Vector3 northUp = ToEcef({35.13 + 1000.0 / 111000.0, 139.62, 75.8 + 1000.0});
  EXPECT_NEAR(ElevationOf(northUp, observer) * 180.0 / kPi, 45.0, 0.2);
}

TEST(GeodesyTest, GpsTimeAndCalendarConvertBothWays) {
  // 2 April 2005 00:00 is second 518400 of week 1316 (the field book over 07590920.05o).
  const GpsTime start = GpsTimeOfCalendar(2005, 4, 2, 0, 0, 0.0);
  EXPECT_EQ(start.week, 1316);
  EXPECT_EQ(start.seconds, 518400.0);
  const GpsTime epoch = GpsTimeOfCalendar(1980, 1, 6, 0, 0, 0.0);
  EXPECT_EQ(epoch.week, 0);
  EXPECT_EQ(epoch.seconds, 0.0);
  const CalendarTime nextSunday = CalendarOfGpsTime({1316, 604800.0 + 3661.5});
  EXPECT_EQ(nextSunday.year, 2005);
  EXPECT_EQ(nextSunday.month, 4);
  EXPECT_EQ(nextSunday.day, 3);
  EXPECT_EQ(nextSunday.hour, 1);
  EXPECT_EQ(nextSunday.minute, 1);
  EXPECT_EQ(nextSunday.second, 1.5);
  const CalendarTime leapDay = CalendarOfGpsTime(GpsTimeOfCalendar(2024, 2, 29, 23, 59, 59.0));
  EXPECT_EQ(leapDay.month, 2);
  EXPECT_EQ(leapDay.day, 29);
}

}  // namespace
}  // namespace orvane::gnss

// The three conversions from field book values to a marker point. Expected values are
// worked out by hand or with an independent script from the published rules (WGS 84,
// the GPS calendar), not taken from the code under test.

#include "core/Conversions.h"

#include "tests/support/Points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace orvane {
namespace {

double ToDegrees(double radians) { return radians * 180.0 / kPi; }

// --- DmsToRadians -----------------------------------------------------------------

struct DmsCase {
  const char* what;
  double packed;
  double radians;  // NaN: not checked
  double degrees;
  double degreeTolerance;  // 0: the degrees to the last digit (EXPECT_DOUBLE_EQ)
};

TEST(DmsToRadians, ConvertsPackedDegreesMinutesSeconds) {
  const double unchecked = std::nan("");
  const DmsCase cases[] = {
      // 40 deg 30' 30" plus the 2.8e-12 degree bias of the rounding guards.
      {"40.3030", 40.3030, 0.7070037911620852, 40.50833333333614, 0},
      {"-105.0000", -105.0000, -1.8325957145940948, -105.00000000000279, 0},
      // 59' 60" are taken as they stand: 13 degrees.
      {"12.5960", 12.5960, unchecked, 13.0, 1e-11},
      // Digits after the seconds are the fraction of a second: 40 deg 30' 30.12".
      {"40.303012", 40.303012, unchecked, 40.0 + 30.0 / 60.0 + 30.12 / 3600.0, 1e-10},
      {"-0.0030 (30 seconds south)", -0.0030, unchecked, -30.0 / 3600.0, 1e-11},
      {"180.0000", 180.0, unchecked, 180.0, 1e-10},
  };
  for (const DmsCase& c : cases) {
    SCOPED_TRACE(c.what);
    const double radians = DmsToRadians(c.packed);
    if (!std::isnan(c.radians)) {
      EXPECT_DOUBLE_EQ(c.radians, radians);
    }
    if (c.degreeTolerance == 0) {
      EXPECT_DOUBLE_EQ(c.degrees, ToDegrees(radians));
    } else {
      EXPECT_NEAR(c.degrees, ToDegrees(radians), c.degreeTolerance);
    }
  }
}

TEST(DmsToRadians, NegativeAnglesAreTheExactMirrorOfPositiveOnes) {
  for (const double packed : {40.3000, 40.3030, 105.0, 0.0001, 12.5960, 359.595999}) {
    SCOPED_TRACE(packed);
    EXPECT_EQ(-DmsToRadians(packed), DmsToRadians(-packed));
  }
}

TEST(DmsToRadians, MagnitudesUpToOneNanoDegreeGiveZeroWithTheSignOfTheThreshold) {
  // Values below 1e-10 (zero included) take the negative path, so their zero is -0.0.
  const struct {
    double packed;
    bool negativeZero;
  } cases[] = {
      {0.0, true}, {-0.0, true}, {5e-11, true}, {-1e-9, true}, {-5e-10, true},
      {1e-10, false}, {5e-10, false}, {1e-9, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.packed);
    const double radians = DmsToRadians(c.packed);
    EXPECT_EQ(0.0, radians);
    EXPECT_EQ(c.negativeZero, std::signbit(radians));
  }
  // Just above the limit the angle is no longer zero.
  EXPECT_GT(DmsToRadians(2e-9), 0.0);
}

// --- GeodeticToECEF ---------------------------------------------------------------

struct EcefCase {
  const char* what;
  double latitude, longitude, height;
  double x, y, z;
  double tolerance;  // metres; 0: to the last digit
};

TEST(GeodeticToECEF, ConvertsWgs84GeodeticCoordinates) {
  const EcefCase cases[] = {
      {"equator, Greenwich", 0, 0, 0, 6378137.0, 0.0, 0.0, 0},
      {"equator, 180 deg", 0, 180, 0, -6378137.0, 0.0, 0.0, 1e-6},
      {"equator, 90 deg east", 0, 90, 0, 0.0, 6378137.0, 0.0, 1e-6},
      {"equator, 100 m up", 0, 0, 100, 6378237.0, 0.0, 0.0, 0},
      {"Colorado, 1500 m", 40.50833333333614, -105.00000000000279, 1500, -1257181.0362,
       -4691863.5015, 4122037.8400, 5e-5},
  };
  for (const EcefCase& c : cases) {
    SCOPED_TRACE(c.what);
    double xyz[3] = {-1, -1, -1};
    GeodeticToECEF(c.latitude, c.longitude, c.height, xyz);
    if (c.tolerance == 0) {
      EXPECT_DOUBLE_EQ(c.x, xyz[0]);
      EXPECT_DOUBLE_EQ(c.y, xyz[1]);
      EXPECT_DOUBLE_EQ(c.z, xyz[2]);
    } else {
      EXPECT_NEAR(c.x, xyz[0], c.tolerance);
      EXPECT_NEAR(c.y, xyz[1], c.tolerance);
      EXPECT_NEAR(c.z, xyz[2], c.tolerance);
    }
  }
}

TEST(GeodeticToECEF, NorthPoleLiesOnThePolarSemiAxis) {
  double xyz[3] = {-1, -1, -1};
  GeodeticToECEF(90, 0, 0, xyz);
  // cos(pi/2) in doubles is not 0, so X is a few times 1e-10 m rather than 0.
  EXPECT_GT(xyz[0], 0.0);
  EXPECT_LT(xyz[0], 1e-9);
  EXPECT_EQ(0.0, xyz[1]);
  EXPECT_NEAR(6356752.3142, xyz[2], 5e-5);
}

// --- GpsTimeToCalendar ------------------------------------------------------------

struct CalendarCase {
  const char* what;
  std::uint16_t week;
  double seconds;
  EpochTime expected;
};

void ExpectCalendar(const CalendarCase& c) {
  SCOPED_TRACE(c.what);
  EpochTime result{-9, -9, -9, -9, -9, -9.0};
  EXPECT_EQ(1, GpsTimeToCalendar(c.seconds, c.week, result));
  EXPECT_TRUE(test::AlmostSameTime(c.expected, result));
}

TEST(GpsTimeToCalendar, ConvertsWeekAndSecondsToCalendarTime) {
  const CalendarCase cases[] = {
      {"GPS epoch", 0, 0, {1980, 1, 6, 0, 0, 0}},
      {"Sunday start of week 1687", 1687, 0, {2012, 5, 6, 0, 0, 0}},
      {"end of that Sunday", 1687, 86399, {2012, 5, 6, 23, 59, 59}},
      {"last second of the week", 1687, 604799, {2012, 5, 12, 23, 59, 59}},
      {"fraction of a second", 1687, 3599.5, {2012, 5, 6, 0, 59, 59.5}},
      {"last second of 2012", 1721, 172799, {2012, 12, 31, 23, 59, 59}},
      {"first second of 2013", 1721, 172800, {2013, 1, 1, 0, 0, 0}},
      {"leap day 2012 noon", 1677, 302400, {2012, 2, 29, 12, 0, 0}},
      {"day after the leap day", 1677, 345600, {2012, 3, 1, 0, 0, 0}},
      {"leap day 2000 (divisible by 400)", 1051, 172800, {2000, 2, 29, 0, 0, 0}},
      {"2100 is not a leap year: 28 Feb", 6269, 0, {2100, 2, 28, 0, 0, 0}},
      {"2100 is not a leap year: 1 Mar", 6269, 86400, {2100, 3, 1, 0, 0, 0}},
      {"early years: 1981-01-01", 51, 345600, {1981, 1, 1, 0, 0, 0}},
      {"largest week", 65535, 604799, {3236, 1, 12, 23, 59, 59}},
      {"field book time of 4 Oct 2024", 2334, 495222, {2024, 10, 4, 17, 33, 42}},
  };
  for (const CalendarCase& c : cases) {
    ExpectCalendar(c);
  }
}

TEST(GpsTimeToCalendar, SecondsOutsideTheWeekKeepTheDayCountArithmetic) {
  // No normalisation: the day moves by whole days, the rest stays in the hour field,
  // and the day of the week is the day count modulo 7 truncated toward zero.
  const CalendarCase cases[] = {
      // 604800 s: next Sunday by the day count, but day of week 0, so 168 hours.
      {"one full week", 1687, 604800, {2012, 5, 13, 168, 0, 0}},
      // 8 days 1 h 1 min 1 s: Monday 14 May by the day count, day of week 1.
      {"eight days and a bit", 1687, 694861, {2012, 5, 14, 169, 1, 1}},
      // -1 s truncates to day 0: the start of the week with a second of -1.
      {"one second before the week", 1687, -1, {2012, 5, 6, 0, 0, -1}},
      // Day count -2: day of week -2 (not 5), so the hour comes out as 0.
      {"two days before the GPS epoch", 0, -172801, {1980, 1, 4, 0, 0, -1}},
  };
  for (const CalendarCase& c : cases) {
    ExpectCalendar(c);
  }
}

// --- CalendarToGpsSeconds and DaysInMonth ---------------------------------------

TEST(CalendarToGpsSeconds, InvertsGpsTimeToCalendar) {
  const CalendarCase cases[] = {
      {"GPS epoch", 0, 0, {1980, 1, 6, 0, 0, 0}},
      {"last second of the week", 1687, 604799, {2012, 5, 12, 23, 59, 59}},
      {"fraction of a second", 1687, 3599.5, {2012, 5, 6, 0, 59, 59.5}},
      {"first second of 2013", 1721, 172800, {2013, 1, 1, 0, 0, 0}},
      {"leap day 2012 noon", 1677, 302400, {2012, 2, 29, 12, 0, 0}},
      {"leap day 2000", 1051, 172800, {2000, 2, 29, 0, 0, 0}},
      {"2100 is not a leap year: 1 Mar", 6269, 86400, {2100, 3, 1, 0, 0, 0}},
      {"field book time of 4 Oct 2024", 2334, 495222, {2024, 10, 4, 17, 33, 42}},
  };
  for (const CalendarCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(c.week * 604800.0 + c.seconds, CalendarToGpsSeconds(c.expected));
  }
  EXPECT_DOUBLE_EQ(-86400.0, CalendarToGpsSeconds({1980, 1, 5, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(-5 * 86400.0 - 1.0, CalendarToGpsSeconds({1979, 12, 31, 23, 59, 59}));
}

TEST(DaysInMonth, FollowsTheGregorianLeapYears) {
  const struct {
    int year, month, days;
  } cases[] = {
      {2023, 1, 31}, {2023, 2, 28}, {2024, 2, 29}, {2000, 2, 29}, {2100, 2, 28},
      {2024, 4, 30}, {2024, 12, 31}, {2024, 0, 0},  {2024, 13, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.days, DaysInMonth(c.year, c.month)) << c.year << "-" << c.month;
  }
}

// --- ECEFToGeodetic ----------------------------------------------------------------

TEST(ECEFToGeodetic, InvertsGeodeticToECEF) {
  const struct {
    const char* what;
    double latitude, longitude, height;
  } cases[] = {
      {"equator, Greenwich", 0, 0, 0},
      {"Colorado, 1500 m", 40.50833333333614, -105.00000000000279, 1500},
      {"south, high", -33.9, 151.2, 8848},
      {"near the north pole", 89.99, 45, 10},
      {"below the ellipsoid", 60, 10, -120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double xyz[3];
    GeodeticToECEF(c.latitude, c.longitude, c.height, xyz);
    double back[3];
    ECEFToGeodetic(xyz[0], xyz[1], xyz[2], back);
    EXPECT_NEAR(c.latitude, back[0], 1e-10);  // about 10 micrometres
    EXPECT_NEAR(c.longitude, back[1], 1e-10);
    EXPECT_NEAR(c.height, back[2], 1e-5);
  }
}

}  // namespace
}  // namespace orvane

// GPS time: the calendar and weeks in ticks of 100 ns, exact to the seventh decimal.

#include "core/GpsTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane {
namespace {

constexpr GpsTicks kDay = kSecondsPerDay * kTicksPerSecond;
constexpr GpsTicks kWeek = 7 * kDay;

TEST(GpsTime, TicksOfCalendarTimes) {
  const struct {
    const char* what;
    EpochTime time;
    GpsTicks ticks;
  } cases[] = {
      {"the start of GPS time", {-20, 1, 6, 0, 0, 0.0}, 0},
      {"the day before", {-21, 12, 31, 0, 0, 0.0}, -6 * kDay},
      {"week 2314, Tuesday 14:00", {24, 5, 14, 14, 0, 0.0}, 2314 * kWeek + 2 * kDay + 14 * 3600 * kTicksPerSecond},
      {"seven decimals exactly", {0, 1, 2, 0, 0, 30.1234567}, 1043 * kWeek + 301234567},
      {"milliseconds", {0, 1, 2, 0, 0, 0.001}, 1043 * kWeek + 10000},
      {"a leap day", {24, 2, 29, 0, 0, 0.0}, 2303 * kWeek + 4 * kDay},
      {"minute 61 runs into the next hour", {0, 1, 2, 0, 61, 0.0}, 1043 * kWeek + 3660 * kTicksPerSecond},
      {"year 2080 stays 2080", {80, 1, 7, 0, 0, 0.0}, 5218 * kWeek},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(TicksOf(c.time).has_value());
    EXPECT_EQ(*TicksOf(c.time), c.ticks);
    // And back, but for the field out of its range.
    if (c.time.minute < 60) {
      const EpochTime back = EpochTimeOfTicks(c.ticks);
      EXPECT_EQ(back.year, c.time.year);
      EXPECT_EQ(back.month, c.time.month);
      EXPECT_EQ(back.day, c.time.day);
      EXPECT_EQ(back.hour, c.time.hour);
      EXPECT_EQ(back.minute, c.time.minute);
      EXPECT_EQ(std::llround(back.second * 1e7), std::llround(c.time.second * 1e7));
    }
  }
}

TEST(GpsTime, TimesThatAreNoInstantHaveNoTicks) {
  EXPECT_FALSE(TicksOf({24, 1, 1, 0, 0, std::numeric_limits<double>::quiet_NaN()}));
  EXPECT_FALSE(TicksOf({24, 1, 1, 0, 0, std::numeric_limits<double>::infinity()}));
  EXPECT_FALSE(TicksOf({24, 1, 1, 0, 0, 1.0e15}));  // an epoch line's seconds of 1.000e+15
  EXPECT_TRUE(std::isnan(GpsSeconds({24, 1, 1, 0, 0, 1.0e15})));
}

TEST(GpsTime, WeeksAndMillisecondsCountAsFarAsTheyReach) {
  EXPECT_EQ(TicksOfWeek(0, 0), 0);
  EXPECT_EQ(TicksOfWeek(2314, 1500), 2314 * kWeek + 15'000'000);
  EXPECT_EQ(TicksOfWeek(-5, 0), -5 * kWeek);
  EXPECT_EQ(TicksOfWeek(1, -1), kWeek - 10'000);
  // A corrupt book's week of 2^31 - 1 is held at the edge, never an overflow.
  EXPECT_EQ(TicksOfWeek(2'147'483'647, 0), TicksOfWeek(1'500'000, 0));
  const EpochTime beforeGpsTime = EpochTimeOfTicks(TicksOfWeek(-5, 0));
  EXPECT_EQ(beforeGpsTime.year, -21);  // 1979, not a roll-over into another millennium
  EXPECT_EQ(beforeGpsTime.month, 12);
  EXPECT_EQ(beforeGpsTime.day, 2);
}

TEST(GpsTime, DaysInMonth) {
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(2023, 4), 30);
  EXPECT_EQ(DaysInMonth(2023, 12), 31);
  EXPECT_EQ(DaysInMonth(2023, 13), 0);
  EXPECT_EQ(DaysInMonth(2023, 0), 0);
}

}  // namespace
}  // namespace orvane

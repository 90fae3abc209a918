#pragma once
// GPS time, the one place for its arithmetic: the calendar (proleptic Gregorian), GPS
// weeks, and instants as whole ticks of 100 ns, the resolution of RINEX epoch lines
// (seconds with seven decimals). Marking compares ticks, never doubles, so an epoch at
// 00:00:30.5000000 lies exactly at a field book time of week and 30,500 ms.
//
// No leap seconds: GPS time runs without them. Free functions of their arguments alone;
// none throws.

#include "core/GPSMarkerPoint.h"

#include <cstdint>
#include <optional>

namespace orvane {

// Ticks of 100 ns since the start of GPS time, 1980-01-06 00:00:00; negative before it.
// The 64-bit range covers about 29,000 years either side.
using GpsTicks = std::int64_t;

inline constexpr GpsTicks kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kSecondsPerDay = 86'400;
inline constexpr std::int64_t kSecondsPerWeek = 604'800;
// Days from 1970-01-01 to 1980-01-06.
inline constexpr std::int64_t kGpsEpochDays = 3657;

struct CivilDate {
  std::int64_t year = 1970;  // the full year
  int month = 1;             // 1 to 12
  int day = 1;               // 1 to 31
};

// Days since 1970-01-01 of a date; months outside 1 to 12 and days past the month's end
// are not mended (the caller's range).
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day);
// The date of a day count since 1970-01-01.
CivilDate CivilFromDays(std::int64_t days);

// Days in month (1 to 12) of year (full year); 0 for a month outside 1 to 12.
int DaysInMonth(std::int64_t year, int month);

// The full calendar year of an EpochTime's year, which everywhere holds the year less 2000
// (RINEX 2's two-digit years 80 to 99 are read as -20 to -1).
inline std::int64_t FullYear(const EpochTime& time) { return 2000 + std::int64_t{time.year}; }

// The instant of time, its second rounded to the nearest tick: exact for every second
// written with up to seven decimals. Fields out of their calendar range count as far as
// they reach (minute 61 is the next hour's first). None when the second is not finite or
// the instant lies beyond the ticks' range.
std::optional<GpsTicks> TicksOf(const EpochTime& time);

// The instant of a GPS week and milliseconds of that week (either may be negative or
// past its range: they count as far as they reach, up to about 28,000 years either side,
// where they are held).
GpsTicks TicksOfWeek(std::int64_t week, std::int64_t milliseconds);

// The calendar time of an instant, year less 2000, second with its fraction.
EpochTime EpochTimeOfTicks(GpsTicks ticks);

// Seconds since the start of GPS time as a double, for drawing and durations.
inline double SecondsOfTicks(GpsTicks ticks) {
  return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

// Seconds since the start of GPS time of a calendar time; NaN where TicksOf has none.
double GpsSeconds(const EpochTime& time);

}  // namespace orvane

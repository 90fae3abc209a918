#include "core/GpsTime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane {
namespace {

bool IsLeapYear(std::int64_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Whole days and whole seconds beyond this many are past the ticks' range.
constexpr double kTickLimit = 9.0e18;

}  // namespace

std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const unsigned month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0),
          static_cast<int>(month), static_cast<int>(day)};
}

int DaysInMonth(std::int64_t year, int month) {
  constexpr int kLength[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) {
    return 0;
  }
  return month == 2 && IsLeapYear(year) ? 29 : kLength[month];
}

std::optional<GpsTicks> TicksOf(const EpochTime& time) {
  if (!std::isfinite(time.second)) {
    return std::nullopt;
  }
  const std::int64_t days = DaysFromCivil(FullYear(time), time.month, time.day) - kGpsEpochDays;
  const std::int64_t wholeSeconds =
      (days * 24 + time.hour) * 3600 + std::int64_t{time.minute} * 60;
  const double ticks = (static_cast<double>(wholeSeconds) + std::trunc(time.second)) *
                       static_cast<double>(kTicksPerSecond);
  if (std::fabs(ticks) > kTickLimit) {
    return std::nullopt;
  }
  // The whole seconds apart from the fraction: a double holds the fraction's seven
  // decimals exactly enough to round back to them.
  const double fraction = time.second - std::trunc(time.second);
  return (wholeSeconds + static_cast<std::int64_t>(std::trunc(time.second))) * kTicksPerSecond +
         std::llround(fraction * static_cast<double>(kTicksPerSecond));
}

GpsTicks TicksOfWeek(std::int64_t week, std::int64_t milliseconds) {
  // Beyond about 28,000 years either side the ticks would overflow: such a week (a
  // corrupt field book) is held at that edge.
  constexpr std::int64_t kWeekLimit = 1'500'000;
  constexpr std::int64_t kMillisecondLimit = 4'000'000'000'000;
  week = std::clamp(week, -kWeekLimit, kWeekLimit);
  milliseconds = std::clamp(milliseconds, -kMillisecondLimit, kMillisecondLimit);
  return (week * kSecondsPerWeek * 1000 + milliseconds) * (kTicksPerSecond / 1000);
}

EpochTime EpochTimeOfTicks(GpsTicks ticks) {
  const std::int64_t ticksPerDay = kSecondsPerDay * kTicksPerSecond;
  std::int64_t days = ticks / ticksPerDay;
  std::int64_t rest = ticks % ticksPerDay;
  if (rest < 0) {
    rest += ticksPerDay;
    --days;
  }
  const CivilDate date = CivilFromDays(days + kGpsEpochDays);
  const std::int64_t seconds = rest / kTicksPerSecond;
  EpochTime time;
  time.year = static_cast<std::int32_t>(date.year - 2000);
  time.month = date.month;
  time.day = date.day;
  time.hour = static_cast<std::int32_t>(seconds / 3600);
  time.minute = static_cast<std::int32_t>(seconds / 60 % 60);
  time.second = static_cast<double>(seconds % 60) +
                static_cast<double>(rest % kTicksPerSecond) / static_cast<double>(kTicksPerSecond);
  return time;
}

double GpsSeconds(const EpochTime& time) {
  const std::optional<GpsTicks> ticks = TicksOf(time);
  return ticks ? SecondsOfTicks(*ticks) : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace orvane

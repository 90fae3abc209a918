#include "tests/support/Points.h"

#include "core/platform/TextCodec.h"

#include <iomanip>
#include <utility>

namespace orvane {

void PrintTo(const EpochTime& time, std::ostream* os) {
  const auto twoDigits = [os](std::int32_t value) -> std::ostream& {
    return *os << std::setfill('0') << std::setw(2) << value;
  };
  twoDigits(time.year) << '-';
  twoDigits(time.month) << '-';
  twoDigits(time.day) << ' ';
  twoDigits(time.hour) << ':';
  twoDigits(time.minute) << ':' << (time.second >= 0.0 && time.second < 10.0 ? "0" : "")
                         << std::setprecision(17) << time.second;
}

void PrintTo(const GPSMarkerPoint& point, std::ostream* os) {
  *os << "{valid " << point.valid << ", \"" << platform::EncodeText(point.name) << "\""
      << std::setprecision(17) << ", antenna " << point.antennaHeight << ", lat "
      << point.latitude << ", lon " << point.longitude << ", h " << point.ellipsoidHeight
      << ", xyz " << point.x << ' ' << point.y << ' ' << point.z << ", from ";
  PrintTo(point.startTime, os);
  *os << " to ";
  PrintTo(point.endTime, os);
  *os << '}';
}

}  // namespace orvane

namespace orvane::test {
namespace {

bool SameCalendarMinute(const EpochTime& a, const EpochTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute;
}

::testing::AssertionResult Compared(bool same, const EpochTime& expected,
                                    const EpochTime& actual) {
  if (same) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "expected " << ::testing::PrintToString(expected)
                                       << ", got " << ::testing::PrintToString(actual);
}

}  // namespace

::testing::AssertionResult SameTime(const EpochTime& expected, const EpochTime& actual) {
  return Compared(SameCalendarMinute(expected, actual) && expected.second == actual.second,
                  expected, actual);
}

::testing::AssertionResult AlmostSameTime(const EpochTime& expected, const EpochTime& actual) {
  // DoubleLE both ways holds exactly when the two are within 4 ULPs (never for NaN).
  const bool seconds =
      ::testing::DoubleLE("expected", "actual", expected.second, actual.second) &&
      ::testing::DoubleLE("actual", "expected", actual.second, expected.second);
  return Compared(SameCalendarMinute(expected, actual) && seconds, expected, actual);
}

GPSMarkerPoint LivePoint(std::wstring name, double x, double y, double z, double antennaHeight) {
  GPSMarkerPoint point;
  point.valid = 1;
  point.name = std::move(name);
  point.antennaHeight = antennaHeight;
  point.x = x;
  point.y = y;
  point.z = z;
  return point;
}

GPSMarkerPoint WindowPoint(std::wstring name, EpochTime start, EpochTime end,
                           double antennaHeight) {
  GPSMarkerPoint point =
      LivePoint(std::move(name), -1288972.4254, -4720500.3175, 4079747.2530, antennaHeight);
  point.startTime = start;
  point.endTime = end;
  return point;
}

}  // namespace orvane::test

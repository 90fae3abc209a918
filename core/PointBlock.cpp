#include "core/PointBlock.h"

#include <cmath>

#include "core/NumberText.h"

namespace orvane {
namespace {

constexpr std::wstring_view kIndent = L"             ";

// An indented line that starts with label, with room for the number after it, so that
// each line of a block is one allocation (a long listing makes millions of them).
std::wstring IndentedLine(std::wstring_view label) {
  constexpr std::size_t kNumberRoom = 24;
  std::wstring line;
  line.reserve(kIndent.size() + label.size() + kNumberRoom);
  line += kIndent;
  line += label;
  return line;
}

std::wstring IndentedNumber(std::wstring_view label, double value) {
  std::wstring line = IndentedLine(label);
  AppendFixed(line, value, 4);
  return line;
}

// "%02d %02d %02d %02d %02d %02d" of a time: whole seconds, the fraction cut.
std::wstring IndentedTime(const EpochTime& time) {
  std::wstring line = IndentedLine({});
  for (const std::int32_t field : {time.year, time.month, time.day, time.hour, time.minute}) {
    AppendInteger(line, field, 2, true);
    line += L' ';
  }
  AppendFixed(line, std::floor(time.second), 0, 2, true);
  return line;
}

}  // namespace

PointBlock FormatPointBlock(const GPSMarkerPoint& point) {
  return {
      L"Point " + point.name,
      IndentedNumber(L"Antenna height(m) ", point.antennaHeight),
      IndentedLine(L"Geocentric coordinates(m)"),
      IndentedNumber(L"X = ", point.x),
      IndentedNumber(L"Y = ", point.y),
      IndentedNumber(L"Z = ", point.z),
      IndentedLine(L"Start time(y/m/d/h/m/s)"),
      IndentedTime(point.startTime),
      IndentedLine(L"End time(y/m/d/h/m/s)"),
      IndentedTime(point.endTime),
  };
}

}  // namespace orvane

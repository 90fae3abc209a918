#include "core/PointBlock.h"

#include "core/NumberText.h"

namespace orvane {
namespace {

constexpr std::wstring_view kIndent = L"             ";

// "%02d %02d %02d %02d %02d %02.0f" of a time.
std::wstring FormatTime(const EpochTime& time) {
  std::wstring text;
  for (const std::int32_t field : {time.year, time.month, time.day, time.hour, time.minute}) {
    text += FormatInteger(field, 2, true);
    text += L' ';
  }
  text += FormatFixed(time.second, 0, 2, true);
  return text;
}

std::wstring Indented(std::wstring_view text) { return std::wstring(kIndent) + std::wstring(text); }

}  // namespace

PointBlock FormatPointBlock(const GPSMarkerPoint& point) {
  return {
      L"Point " + point.name,
      Indented(L"Antenna height(m) " + FormatFixed(point.antennaHeight, 4)),
      Indented(L"Geocentric coordinates(m)"),
      Indented(L"X = " + FormatFixed(point.x, 4)),
      Indented(L"Y = " + FormatFixed(point.y, 4)),
      Indented(L"Z = " + FormatFixed(point.z, 4)),
      Indented(L"Start time(y/m/d/h/m/s)"),
      Indented(FormatTime(point.startTime)),
      Indented(L"End time(y/m/d/h/m/s)"),
      Indented(FormatTime(point.endTime)),
  };
}

}  // namespace orvane

#include "rinex/ObsRecords.h"

#include "core/AsciiText.h"
#include "core/NumberText.h"
#include "core/platform/TextCodec.h"
#include "rinex/ObsLines.h"

namespace orvane {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::wstring_view kEighteenBlanks = L"                  ";
constexpr std::size_t kMarkerNameWidth = 55;

std::wstring ThreeValues(double a, double b, double c) {
  return FormatFixed(a, 4, 14) + FormatFixed(b, 4, 14) + FormatFixed(c, 4, 14);
}

// "%14.4f%14.4f%14.4f" + 18 blanks + label.
std::string ValueRecord(double a, double b, double c, std::wstring_view label) {
  return ToAnsi(ThreeValues(a, b, c) + std::wstring(kEighteenBlanks) + std::wstring(label));
}

}  // namespace

std::string ToAnsi(std::wstring_view text) { return platform::EncodeText(text); }

std::string HeaderAntennaRecord(double antennaHeight) {
  return ValueRecord(antennaHeight, 0.0, 0.0, kAntennaDeltaLabel) + std::string(kLineEnd);
}

std::string NewSiteOccupationEvent(const GPSMarkerPoint& point) {
  std::wstring name = WithoutLineEnds(point.name);
  if (name.size() < kMarkerNameWidth) {
    name.append(kMarkerNameWidth - name.size(), L' ');
  }
  std::string event = "                            3  3";
  event += kLineEnd;
  event += "POINT";
  event += ToAnsi(name);
  event += "MARKER NAME";
  event += kLineEnd;
  event += ValueRecord(point.x, point.y, point.z, L"APPROX POSITION XYZ");
  event += kLineEnd;
  event += ValueRecord(point.antennaHeight, 0.0, 0.0, kAntennaDeltaLabel);
  event += kLineEnd;
  return event;
}

std::string StartMovingEvent() {
  return ToAnsi(FormatInteger(2, 29)) + std::string(kLineEnd);
}

}  // namespace orvane

#include "core/PointBlock.h"

#include <cmath>
#include <string_view>

#include "core/NumberText.h"
#include "core/platform/AsciiText.h"
#include "core/platform/TextCodec.h"

namespace orvane {
namespace {

constexpr std::string_view kIndent = "             ";
constexpr std::string_view kPointLabel = "Point ";
// The labels of lines 2 to 10, the number or time after them.
constexpr std::string_view kHeightLabel = "Antenna height(m) ";
constexpr std::string_view kCoordinatesLabel = "Geocentric coordinates(m)";
constexpr std::string_view kXLabel = "X = ";
constexpr std::string_view kYLabel = "Y = ";
constexpr std::string_view kZLabel = "Z = ";
constexpr std::string_view kStartLabel = "Start time(y/m/d/h/m/s)";
constexpr std::string_view kEndLabel = "End time(y/m/d/h/m/s)";

// Appends ASCII text to wide text or to bytes.
template <typename Char>
void AppendAscii(std::basic_string<Char>& text, std::string_view ascii) {
  text.append(ascii.begin(), ascii.end());
}

template <typename Char>
void AppendIndented(std::basic_string<Char>& text, std::string_view label) {
  AppendAscii(text, kIndent);
  AppendAscii(text, label);
}

template <typename Char>
void AppendIndentedNumber(std::basic_string<Char>& text, std::string_view label, double value) {
  AppendIndented(text, label);
  AppendFixed(text, value, 4);
}

// "%02d %02d %02d %02d %02d %02d" of a time: whole seconds, the fraction cut.
template <typename Char>
void AppendIndentedTime(std::basic_string<Char>& text, const EpochTime& time) {
  AppendAscii(text, kIndent);
  for (const std::int32_t field : {time.year, time.month, time.day, time.hour, time.minute}) {
    AppendInteger(text, field, 2, true);
    text += Char{' '};
  }
  AppendFixed(text, std::floor(time.second), 0, 2, true);
}

// A line of the block as its own text, with room for the number after its label, so
// that each line is one allocation (a long listing makes millions of them).
template <typename Append>
std::wstring Line(Append&& append) {
  constexpr std::size_t kRoom = 64;
  std::wstring line;
  line.reserve(kRoom);
  append(line);
  return line;
}

}  // namespace

PointBlock FormatPointBlock(const GPSMarkerPoint& point) {
  std::wstring name;
  name.reserve(kPointLabel.size() + point.name.size());
  AppendAscii(name, kPointLabel);
  name += point.name;
  return {
      std::move(name),
      Line([&](std::wstring& l) { AppendIndentedNumber(l, kHeightLabel, point.antennaHeight); }),
      Line([&](std::wstring& l) { AppendIndented(l, kCoordinatesLabel); }),
      Line([&](std::wstring& l) { AppendIndentedNumber(l, kXLabel, point.x); }),
      Line([&](std::wstring& l) { AppendIndentedNumber(l, kYLabel, point.y); }),
      Line([&](std::wstring& l) { AppendIndentedNumber(l, kZLabel, point.z); }),
      Line([&](std::wstring& l) { AppendIndented(l, kStartLabel); }),
      Line([&](std::wstring& l) { AppendIndentedTime(l, point.startTime); }),
      Line([&](std::wstring& l) { AppendIndented(l, kEndLabel); }),
      Line([&](std::wstring& l) { AppendIndentedTime(l, point.endTime); }),
  };
}

void AppendPointBlockBytes(std::string& bytes, const GPSMarkerPoint& point) {
  AppendAscii(bytes, kPointLabel);
  // A name's line end would break the block. Taken out before encoding: the halves of a
  // surrogate pair on either side of one come together.
  if (point.name.find_first_of(L"\r\n") == std::wstring::npos) {
    platform::AppendEncodedText(bytes, point.name);
  } else {
    platform::AppendEncodedText(bytes, WithoutLineEnds(point.name));
  }
  bytes += '\n';
  AppendIndentedNumber(bytes, kHeightLabel, point.antennaHeight);
  bytes += '\n';
  AppendIndented(bytes, kCoordinatesLabel);
  bytes += '\n';
  AppendIndentedNumber(bytes, kXLabel, point.x);
  bytes += '\n';
  AppendIndentedNumber(bytes, kYLabel, point.y);
  bytes += '\n';
  AppendIndentedNumber(bytes, kZLabel, point.z);
  bytes += '\n';
  AppendIndented(bytes, kStartLabel);
  bytes += '\n';
  AppendIndentedTime(bytes, point.startTime);
  bytes += '\n';
  AppendIndented(bytes, kEndLabel);
  bytes += '\n';
  AppendIndentedTime(bytes, point.endTime);
  bytes += '\n';
}

}  // namespace orvane

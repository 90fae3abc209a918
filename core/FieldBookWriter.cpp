#include "core/GpsTime.h"
#include "core/FieldBookWriter.h"

#include "core/Conversions.h"
#include "core/Error.h"
#include "core/NumberText.h"
#include "core/PublishedOutput.h"
#include "core/platform/Path.h"
#include "core/platform/TextCodec.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace orvane {
namespace {

constexpr std::int64_t kMillisecondsPerWeek = 604800000;
constexpr int kSecondDecimals = 7;  // of an arc second: about 3 micrometres

// The shortest text that reads back to the same double.
std::string Shortest(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string Ascii(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Decimal degrees as +-DDD.MMSSsssssss, built from whole numbers so that no rounding
// of the packed double moves a digit.
std::string PackedDms(double degrees) {
  const bool negative = degrees < 0;
  const double tenMillionthsOfSeconds = std::round(std::fabs(degrees) * 3600.0 * 1e7);
  auto units = static_cast<std::int64_t>(tenMillionthsOfSeconds);
  constexpr std::int64_t kPerSecond = 10000000;
  const std::int64_t fraction = units % kPerSecond;
  units /= kPerSecond;
  const std::int64_t seconds = units % 60;
  units /= 60;
  const std::int64_t minutes = units % 60;
  const std::int64_t whole = units / 60;
  std::string text = negative ? "-" : "";
  text += std::to_string(whole) + "." + Ascii(FormatInteger(minutes, 2, true)) +
          Ascii(FormatInteger(seconds, 2, true)) +
          Ascii(FormatInteger(fraction, kSecondDecimals, true));
  return text;
}

// "SW<week>,ST<milliseconds>" for a point's time.
std::string WeekAndMilliseconds(const EpochTime& time, const char* weekTag, const char* msTag) {
  const std::int64_t total = TicksOf(time).value_or(0) / (kTicksPerSecond / 1000);
  const std::int64_t week = total >= 0
                                ? total / kMillisecondsPerWeek
                                : -((-total + kMillisecondsPerWeek - 1) / kMillisecondsPerWeek);
  const std::int64_t milliseconds = total - week * kMillisecondsPerWeek;
  return std::string(weekTag) + std::to_string(week) + "," + msTag + std::to_string(milliseconds);
}

void CheckName(const std::wstring& name) {
  if (name.find_first_of(L",\r\n") != std::wstring::npos) {
    throw Error(L"The point name \"" + name +
                L"\" holds a comma or a line end, which a field book cannot keep in one field. "
                L"Nothing was written.");
  }
}

}  // namespace

std::string FieldBookText(const MarkerPointArray& points) {
  std::string text = "MO,UN1\r\n";
  for (const GPSMarkerPoint& point : points) {
    if (point.valid == 0) {
      continue;
    }
    CheckName(point.name);
    const std::string name = platform::EncodeText(point.name);
    const GeodeticPosition position = EcefToGeodetic({point.x, point.y, point.z});
    const double geodetic[3] = {position.latitude, position.longitude, position.height};
    text += "LS,HR" + Shortest(point.antennaHeight) + "\r\n";
    text += "GPS,PN" + name + ",LA" + PackedDms(geodetic[0]) + ",LN" + PackedDms(geodetic[1]) +
            ",EL" + Shortest(geodetic[2]) + "\r\n";
    text += "--GS,PN" + name + "\r\n";
    text += "--GT,PN" + name + "," + WeekAndMilliseconds(point.startTime, "SW", "ST") + "," +
            WeekAndMilliseconds(point.endTime, "EW", "ET") + "\r\n";
  }
  return text;
}

std::wstring EditedFieldBookName(std::wstring_view fileName, unsigned long long number) {
  const std::size_t dot = fileName.rfind(L'.');
  const std::wstring_view stem =
      dot == std::wstring_view::npos ? fileName : fileName.substr(0, dot);
  const std::wstring_view extension =
      dot == std::wstring_view::npos ? std::wstring_view() : fileName.substr(dot);
  std::wstring name(stem);
  name += L"_edited";
  if (number > 0) {
    name += L"_" + std::to_wstring(number);
  }
  return name + std::wstring(extension);
}

std::wstring WriteEditedFieldBook(std::wstring_view folder, std::wstring_view fileName,
                                  const MarkerPointArray& points,
                                  platform::FileSystem& fileSystem) {
  const std::string text = FieldBookText(points);
  std::error_code error;
  const std::unique_ptr<platform::Folder> opened = fileSystem.OpenFolder(folder, error);
  if (!opened) {
    throw FileError(L"Cannot open the folder", folder, error);
  }
  PublishedOutput book(*opened, PublishedOutput::Kind::File, EditedFieldBookName(fileName, 0));
  try {
    book.File().Write(text);
    return book.Publish(
        [fileName](unsigned long long number) { return EditedFieldBookName(fileName, number); });
  } catch (...) {
    book.Discard();
    throw;
  }
}

}  // namespace orvane

#include "rinex/occupations/OccupationsCsv.h"

#include "core/NumberText.h"
#include "core/platform/TextCodec.h"


namespace orvane {
namespace {

constexpr std::string_view kRowEnd = "\r\n";

std::string Utf8(std::wstring_view text) { return platform::EncodeUtf8(text); }

std::string Metres(double value) { return Utf8(FormatFixed(value, 4)); }

std::string TwoDigits(std::int32_t value) { return Utf8(FormatInteger(value, 2, true)); }

// The second as "ss" or "ss.fffffff" without trailing zeros.
std::string Seconds(double second) {
  std::string text = Utf8(FormatFixed(second, 7, 10, true));
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') {
    text.pop_back();
  }
  return text;
}

std::string OptionalTime(const std::optional<EpochTime>& time) {
  return time ? CsvTime(*time) : std::string();
}

}  // namespace

std::string CsvField(std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
    return std::string(utf8);
  }
  std::string field = "\"";
  for (const char c : utf8) {
    if (c == '"') {
      field += '"';
    }
    field += c;
  }
  field += '"';
  return field;
}

std::string CsvTime(const EpochTime& time) {
  return Utf8(FormatInteger(time.year, 4, true)) + "-" + TwoDigits(time.month) + "-" +
         TwoDigits(time.day) + " " + TwoDigits(time.hour) + ":" + TwoDigits(time.minute) + ":" +
         Seconds(time.second);
}

std::string OccupationsCsvHeader() {
  return "name,antenna_height_m,x_m,y_m,z_m,start_gps,end_gps,outcome,file,epochs,"
         "first_epoch_gps,last_epoch_gps" +
         std::string(kRowEnd);
}

std::string OccupationsCsvRow(const OccupationRow& row) {
  const GPSMarkerPoint& point = *row.point;
  EpochTime start = point.startTime;
  EpochTime end = point.endTime;
  start.year += 2000;  // the point keeps years since 2000
  end.year += 2000;
  const std::string fields[] = {
      CsvField(Utf8(point.name)),
      Metres(point.antennaHeight),
      Metres(point.x),
      Metres(point.y),
      Metres(point.z),
      CsvTime(start),
      CsvTime(end),
      CsvField(Utf8(row.outcome)),
      CsvField(Utf8(row.fileName)),
      std::to_string(row.epochs),
      OptionalTime(row.firstEpoch),
      OptionalTime(row.lastEpoch),
  };
  std::string text;
  for (const std::string& field : fields) {
    if (&field != &fields[0]) {
      text += ',';
    }
    text += field;
  }
  return text + std::string(kRowEnd);
}

}  // namespace orvane

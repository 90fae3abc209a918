#include "rinex/format/ObsRecords.h"

#include "core/platform/AsciiText.h"
#include "core/NumberText.h"
#include "core/platform/TextCodec.h"
#include "rinex/format/ObsLines.h"

#include <initializer_list>

namespace orvane {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::wstring_view kEighteenBlanks = L"                  ";
constexpr std::size_t kMarkerNameWidth = 55;
constexpr std::size_t kRecordColumns = 80;
// A RINEX 3 event record up to its flag: ">" and a blank time through column 31.
constexpr std::string_view kRinex3EventStart = ">                              ";

// "%14.4f%14.4f%14.4f" + 18 blanks + label. Built piece by piece: every piece is ASCII,
// which the conversion leaves byte for byte, so no wide record is put together first.
std::string ValueRecord(double a, double b, double c, std::wstring_view label) {
  std::string record;
  record.reserve(kRecordColumns);
  for (const double value : {a, b, c}) {
    record += ToAnsi(FormatFixed(value, 4, 14));
  }
  record += ToAnsi(kEighteenBlanks);
  record += ToAnsi(label);
  return record;
}

// The three records of a new-site-occupation event, each ending in CR LF.
std::string OccupationRecords(const GPSMarkerPoint& point) {
  std::wstring name = WithoutLineEnds(point.name);
  if (name.size() < kMarkerNameWidth) {
    name.append(kMarkerNameWidth - name.size(), L' ');
  }
  std::string records = "POINT";
  records += ToAnsi(name);
  records += "MARKER NAME";
  records += kLineEnd;
  records += ValueRecord(point.x, point.y, point.z, L"APPROX POSITION XYZ");
  records += kLineEnd;
  records += ValueRecord(point.antennaHeight, 0.0, 0.0, kAntennaDeltaLabel);
  records += kLineEnd;
  return records;
}

}  // namespace

std::string ToAnsi(std::wstring_view text) { return platform::EncodeText(text); }

std::string HeaderAntennaRecord(double antennaHeight) {
  return ValueRecord(antennaHeight, 0.0, 0.0, kAntennaDeltaLabel) + std::string(kLineEnd);
}

std::string NewSiteOccupationEvent(const GPSMarkerPoint& point) {
  return std::string("                            3  3") + std::string(kLineEnd) +
         OccupationRecords(point);
}

std::string StartMovingEvent() {
  return ToAnsi(FormatInteger(2, 29)) + std::string(kLineEnd);
}

std::string Rinex3NewSiteOccupationEvent(const GPSMarkerPoint& point) {
  return std::string(kRinex3EventStart) + "3  3" + std::string(kLineEnd) +
         OccupationRecords(point);
}

std::string Rinex3StartMovingEvent() {
  return std::string(kRinex3EventStart) + "2" + std::string(kLineEnd);
}

}  // namespace orvane

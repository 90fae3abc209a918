#include "core/FieldBookCheck.h"

#include "core/platform/AsciiText.h"
#include "core/GpsTime.h"
#include "core/NumberText.h"

namespace orvane {
namespace {

FieldBookFinding Finding(FindingKind kind, std::uint32_t line, std::wstring_view name,
                         const std::wstring& what) {
  return {kind, line,
          L"line " + std::to_wstring(line) + L": point " + WithoutLineEnds(name) + L": " + what};
}

}  // namespace

void OccupationChecker::Check(const OccupationRecord& occupation,
                              std::vector<FieldBookFinding>& findings) {
  const GPSMarkerPoint& point = *occupation.point;
  const std::int64_t start = TicksOfWeek(occupation.startWeek, occupation.startMilliseconds);
  const std::int64_t end = TicksOfWeek(occupation.endWeek, occupation.endMilliseconds);
  const std::uint32_t timeLine = occupation.timeLine;

  for (const std::int32_t week : {occupation.startWeek, occupation.endWeek}) {
    if (week < kFirstPlausibleWeek || week > kLastPlausibleWeek) {
      findings.push_back(Finding(FindingKind::WeekOutOfRange, timeLine, point.name,
                                 L"GPS week " + std::to_wstring(week) + L" is outside " +
                                     std::to_wstring(kFirstPlausibleWeek) + L" to " +
                                     std::to_wstring(kLastPlausibleWeek)));
      break;
    }
  }
  if (end == start) {
    findings.push_back(Finding(FindingKind::ZeroLength, timeLine, point.name,
                               L"the occupation has zero length (it ends when it starts)"));
  } else if (end < start) {
    findings.push_back(Finding(FindingKind::EndBeforeStart, timeLine, point.name,
                               L"the occupation ends before it starts"));
  }
  if (havePrevious_) {
    if (start < previousStart_) {
      findings.push_back(Finding(FindingKind::OutOfTimeOrder, timeLine, point.name,
                                 L"out of time order: it starts before point " +
                                     previousName_ + L", which comes before it in the book"));
    } else if (start < previousEnd_) {
      findings.push_back(Finding(FindingKind::Overlap, timeLine, point.name,
                                 L"the occupation overlaps that of point " + previousName_));
    }
  }
  if (point.antennaHeight == 0.0 || point.antennaHeight > kMaxPlausibleAntennaHeight) {
    findings.push_back(Finding(FindingKind::AntennaHeight, occupation.gpsLine, point.name,
                               L"antenna height " + FormatFixed(point.antennaHeight, 4) +
                                   L" m is " +
                                   (point.antennaHeight == 0.0 ? L"zero" : L"above 5 m")));
  }
  havePrevious_ = true;
  previousStart_ = start;
  previousEnd_ = end;
  previousName_ = WithoutLineEnds(point.name);
}

FieldBookFinding NoTimeRecordFinding(std::uint32_t gpsLine, std::wstring_view name) {
  return Finding(FindingKind::NoTimeRecord, gpsLine, name,
                 L"the GPS record has no time record (GT) before the next GPS or LS record "
                 L"or the end of the file: no point made of it");
}

FieldBookFinding UntaggedHeightFinding(std::uint32_t lsLine, double heightMetres) {
  return {FindingKind::UntaggedHeight, lsLine,
          L"line " + std::to_wstring(lsLine) + L": the LS record sets the antenna height (" +
              FormatFixed(heightMetres, 4) +
              L" m) from a field without the HR tag, but other LS records of the job tag "
              L"it HR"};
}

FieldBookFinding LongLineFinding(std::uint32_t line, std::size_t readBytes) {
  return {FindingKind::LongLine, line,
          L"line " + std::to_wstring(line) + L": longer than " + std::to_wstring(readBytes) +
              L" bytes: only its first " + std::to_wstring(readBytes) +
              L" bytes were read, the rest of the line was left out"};
}

}  // namespace orvane

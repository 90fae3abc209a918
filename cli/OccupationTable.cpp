#include "cli/OccupationTable.h"

#include "core/platform/AsciiText.h"
#include "core/platform/TextCodec.h"
#include "core/GpsTime.h"
#include "core/NumberText.h"
#include "rinex/marking/MarkingTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orvane::cli {
namespace {

// Seconds from the first to the second time of a point.
double Duration(const EpochTime& start, const EpochTime& end) {
  return GpsSeconds(end) - GpsSeconds(start);
}

std::wstring FormatTime(const EpochTime& time) {
  return FormatInteger(FullYear(time), 4, true) + L'-' + FormatInteger(time.month, 2, true) +
         L'-' + FormatInteger(time.day, 2, true) + L' ' + FormatInteger(time.hour, 2, true) +
         L':' + FormatInteger(time.minute, 2, true) + L':' + FormatFixed(std::floor(time.second), 0, 2, true);
}

std::wstring DescribeHeightSource(const HeightSource& source) {
  if (source.lsLine == 0) {
    return L"no LS record before it";
  }
  std::wstring text = L"LS line " + std::to_wstring(source.lsLine) +
                      (source.tagged ? L", HR" : L", field 1 (no HR tag)");
  switch (source.unit) {
    case HeightUnit::InternationalFoot:
      text += L", in feet";
      break;
    case HeightUnit::UsSurveyFoot:
      text += L", in US survey feet";
      break;
    case HeightUnit::Metre:
      break;
  }
  return text;
}

// The rows as cells, the heading first.
using Row = std::vector<std::wstring>;

}  // namespace

std::vector<std::wstring> FormatOccupationTable(const RW5PointReader& reader,
                                                const std::vector<PointMarking>& marks) {
  std::vector<Row> rows;
  rows.push_back({L"Point", L"Height(m)", L"Height from", L"Start", L"End", L"Duration(s)"});
  if (!marks.empty()) {
    rows.front().insert(rows.front().end(), {L"Epochs", L"Observation file"});
  }
  for (std::size_t i = 0; i < reader.m_points.size(); ++i) {
    const GPSMarkerPoint& point = reader.m_points[i];
    Row row{platform::EscapedBytesAsWindows1252(WithoutLineEnds(point.name)),
            FormatFixed(point.antennaHeight, 4),
            i < reader.Sources().size() ? DescribeHeightSource(reader.Sources()[i].height)
                                        : std::wstring(),
            FormatTime(point.startTime),
            FormatTime(point.endTime),
            FormatFixed(Duration(point.startTime, point.endTime), 0)};
    if (i < marks.size()) {
      row.push_back(std::to_wstring(marks[i].epochs));
      row.push_back(DescribeOutcome(marks[i].outcome));
    }
    rows.push_back(std::move(row));
  }

  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const Row& row : rows) {
    for (std::size_t column = 0; column < row.size(); ++column) {
      widths[column] = std::max(widths[column], row[column].size());
    }
  }
  std::vector<std::wstring> lines;
  lines.reserve(rows.size());
  for (Row& row : rows) {
    std::wstring line;
    for (std::size_t column = 0; column < row.size(); ++column) {
      line += row[column];
      if (column + 1 < row.size()) {
        line.append(widths[column] - row[column].size() + 2, L' ');
      }
    }
    lines.push_back(std::move(line));
    Row().swap(row);  // a long book's table is held once, not twice
  }
  return lines;
}

}  // namespace orvane::cli

#include "cli/OccupationTable.h"

#include "core/AsciiText.h"
#include "core/NumberText.h"

#include <algorithm>
#include <cstdint>

namespace orvane::cli {
namespace {

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// Seconds from the first to the second time of a point (years less 2000 in both).
double Duration(const EpochTime& start, const EpochTime& end) {
  const auto seconds = [](const EpochTime& time) {
    const std::int64_t days = DaysFromCivil(time.year, time.month, time.day);
    return static_cast<double>((days * 24 + time.hour) * 60 + time.minute) * 60.0 + time.second;
  };
  return seconds(end) - seconds(start);
}

std::wstring FormatTime(const EpochTime& time) {
  return FormatInteger(2000 + time.year, 4, true) + L'-' + FormatInteger(time.month, 2, true) +
         L'-' + FormatInteger(time.day, 2, true) + L' ' + FormatInteger(time.hour, 2, true) +
         L':' + FormatInteger(time.minute, 2, true) + L':' + FormatFixed(time.second, 0, 2, true);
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
                                                const std::vector<OccupationCoverage>& coverage) {
  std::vector<Row> rows;
  rows.push_back({L"Point", L"Height(m)", L"Height from", L"Start", L"End", L"Duration(s)"});
  if (!coverage.empty()) {
    rows.front().insert(rows.front().end(), {L"Epochs", L"Observation file"});
  }
  for (std::size_t i = 0; i < reader.m_points.size(); ++i) {
    const GPSMarkerPoint& point = reader.m_points[i];
    Row row{WithoutLineEnds(point.name),
            FormatFixed(point.antennaHeight, 4),
            i < reader.Sources().size() ? DescribeHeightSource(reader.Sources()[i].height)
                                        : std::wstring(),
            FormatTime(point.startTime),
            FormatTime(point.endTime),
            FormatFixed(Duration(point.startTime, point.endTime), 0)};
    if (i < coverage.size()) {
      row.push_back(std::to_wstring(coverage[i].epochs));
      row.push_back(DescribeOutcome(coverage[i].outcome));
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
  for (const Row& row : rows) {
    std::wstring line;
    for (std::size_t column = 0; column < row.size(); ++column) {
      line += row[column];
      if (column + 1 < row.size()) {
        line.append(widths[column] - row[column].size() + 2, L' ');
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace orvane::cli

#include "solve/ReportText.h"

#include "core/NumberText.h"
#include "core/platform/TextCodec.h"
#include "rinex/occupations/OccupationsCsv.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace orvane::solve {
namespace {

std::string Utf8(std::wstring_view text) { return platform::EncodeUtf8(text); }

std::wstring JoinedFindings(const PointSolution& solution) {
  std::wstring text;
  for (const std::wstring& finding : solution.findings) {
    text += (text.empty() ? L"" : L"; ") + finding;
  }
  return text;
}

std::wstring OneLine(std::wstring text) {
  std::replace_if(
      text.begin(), text.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
  return text;
}

std::wstring Padded(std::wstring text, std::size_t width) {
  if (text.size() < width) {
    text.append(width - text.size(), L' ');
  }
  return text;
}

std::wstring RightAligned(std::wstring text, std::size_t width) {
  if (text.size() < width) {
    text.insert(0, width - text.size(), L' ');
  }
  return text;
}

// The numbers of a report with a fixed epoch, in CSV column order from x to sd_up; and the
// two ratios.
struct Numbers {
  std::vector<std::wstring> position;  // x, y, z, latitude, longitude, height
  std::vector<std::wstring> spreads;   // sd_east, sd_north, sd_up
  std::vector<std::wstring> ratios;    // min, median
};

Numbers NumbersOf(const PointSolution& s) {
  if (s.fixedEpochs == 0) {
    return {std::vector<std::wstring>(6), std::vector<std::wstring>(3),
            std::vector<std::wstring>(2)};
  }
  return {{FormatFixed(s.mark[0], 4), FormatFixed(s.mark[1], 4), FormatFixed(s.mark[2], 4),
           FormatFixed(s.markGeodetic.latitude, 9), FormatFixed(s.markGeodetic.longitude, 9),
           FormatFixed(s.markGeodetic.height, 4)},
          {FormatFixed(s.sdEast, 4), FormatFixed(s.sdNorth, 4), FormatFixed(s.sdUp, 4)},
          {FormatFixed(s.ratioMin, 1), FormatFixed(s.ratioMedian, 1)}};
}

// text as a JSON string, quotes included.
std::string JsonString(std::wstring_view text) {
  std::string json = "\"";
  for (const char c : Utf8(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(byte));
      json += escape;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string JsonNumber(const std::wstring& formatted) {
  return formatted.empty() ? "null" : Utf8(formatted);
}

}  // namespace

std::wstring ModeName(SolveMode mode) {
  return mode == SolveMode::Static ? L"static" : L"kinematic";
}

std::vector<std::wstring> SolveTableHeading() {
  return {L"Point", L"Mode", L"Latitude",     L"Longitude",        L"Height",  L"sdE",
          L"sdN",   L"sdU",  L"Fixed/epochs", L"Ratio min/median", L"Findings"};
}

std::vector<std::wstring> SolveTableCells(const PointReport& report,
                                          const MarkerPointArray& points) {
  const PointSolution& s = report.solution;
  const Numbers numbers = NumbersOf(s);
  return {OneLine(points[report.point].name),
          ModeName(report.mode),
          numbers.position[3],
          numbers.position[4],
          numbers.position[5],
          numbers.spreads[0],
          numbers.spreads[1],
          numbers.spreads[2],
          std::to_wstring(s.fixedEpochs) + L"/" + std::to_wstring(s.epochs),
          s.fixedEpochs > 0 ? numbers.ratios[0] + L"/" + numbers.ratios[1] : std::wstring(),
          OneLine(JoinedFindings(s))};
}

std::vector<std::wstring> FormatSolveTable(const SolveReport& report,
                                           const MarkerPointArray& points) {
  std::size_t nameWidth = 5;
  for (const PointReport& row : report.reports) {
    nameWidth = std::max(nameWidth, points[row.point].name.size());
  }
  // The widths of the right-aligned columns from Latitude to sdU.
  constexpr std::size_t kNumberWidths[] = {13, 14, 9, 6, 6, 6};
  std::vector<std::wstring> lines;
  lines.push_back(Padded(L"Point", nameWidth) +
                  L"  Mode         Latitude      Longitude    Height   sdE    sdN    sdU  "
                  L"Fixed/epochs  Ratio min/median  Findings");
  for (std::size_t i = 0; i < report.reports.size(); ++i) {
    const PointReport& row = report.reports[i];
    const std::vector<std::wstring> cells = SolveTableCells(row, points);
    std::wstring line = Padded(cells[0], nameWidth) + L"  " + Padded(cells[1], 9);
    for (std::size_t k = 0; k < std::size(kNumberWidths); ++k) {
      line += (k == 0 ? L"" : L" ") + RightAligned(cells[2 + k], kNumberWidths[k]);
    }
    line += L"  " + Padded(cells[8], 12) + L"  " + Padded(cells[9], 16) + L"  " + cells[10];
    line.erase(line.find_last_not_of(L' ') + 1);
    lines.push_back(line);
    if (i > 0 && report.reports[i - 1].point == row.point) {
      const std::optional<double> distance =
          MarkDistance(report.reports[i - 1].solution, row.solution);
      lines.push_back(Padded(L"", nameWidth) + L"  static and kinematic marks " +
                      (distance ? FormatFixed(*distance, 3) + L" m apart"
                                : std::wstring(L"not compared: a mode has no fixed epoch")));
    }
  }
  return lines;
}

std::string SolveCsv(const SolveReport& report, const MarkerPointArray& points) {
  std::string csv =
      "point,x,y,z,latitude,longitude,height,sd_east,sd_north,sd_up,fixed,epochs,ratio_min,"
      "ratio_median,mode,finding\r\n";
  for (const PointReport& row : report.reports) {
    const PointSolution& s = row.solution;
    const Numbers numbers = NumbersOf(s);
    std::string line = CsvField(Utf8(points[row.point].name));
    for (const auto* group : {&numbers.position, &numbers.spreads}) {
      for (const std::wstring& number : *group) {
        line += "," + Utf8(number);
      }
    }
    line += "," + std::to_string(s.fixedEpochs) + "," + std::to_string(s.epochs);
    for (const std::wstring& number : numbers.ratios) {
      line += "," + Utf8(number);
    }
    line += "," + Utf8(ModeName(row.mode)) + "," + CsvField(Utf8(JoinedFindings(s)));
    csv += line + "\r\n";
  }
  return csv;
}

std::string SolveGeoJson(const SolveReport& report, const MarkerPointArray& points) {
  std::string json = "{\"type\":\"FeatureCollection\",\"features\":[";
  for (std::size_t i = 0; i < report.reports.size(); ++i) {
    const PointReport& row = report.reports[i];
    const PointSolution& s = row.solution;
    const Numbers numbers = NumbersOf(s);
    json += i == 0 ? "\n" : ",\n";
    json += "{\"type\":\"Feature\",\"geometry\":";
    json += s.fixedEpochs == 0
                ? std::string("null")
                : "{\"type\":\"Point\",\"coordinates\":[" + Utf8(numbers.position[4]) + "," +
                      Utf8(numbers.position[3]) + "," + Utf8(numbers.position[5]) + "]}";
    json += ",\"properties\":{\"point\":" + JsonString(points[row.point].name);
    const char* names[] = {"x", "y", "z", "latitude", "longitude", "height"};
    for (std::size_t k = 0; k < 6; ++k) {
      json += ",\"" + std::string(names[k]) + "\":" + JsonNumber(numbers.position[k]);
    }
    json += ",\"sd_east\":" + JsonNumber(numbers.spreads[0]) +
            ",\"sd_north\":" + JsonNumber(numbers.spreads[1]) +
            ",\"sd_up\":" + JsonNumber(numbers.spreads[2]) +
            ",\"fixed\":" + std::to_string(s.fixedEpochs) +
            ",\"epochs\":" + std::to_string(s.epochs) +
            ",\"ratio_min\":" + JsonNumber(numbers.ratios[0]) +
            ",\"ratio_median\":" + JsonNumber(numbers.ratios[1]) +
            ",\"mode\":" + JsonString(ModeName(row.mode)) + ",\"findings\":[";
    for (std::size_t f = 0; f < s.findings.size(); ++f) {
      json += (f == 0 ? "" : ",") + JsonString(s.findings[f]);
    }
    json += "]}}";
  }
  return json + "\n]}\n";
}

}  // namespace orvane::solve

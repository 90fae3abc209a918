#include "tests/support/RinexLines.h"

#include "rinex/format/ObsRecords.h"

#include <iomanip>
#include <sstream>

namespace orvane::test {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.emplace_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
  }
  return text;
}

std::string Difference(std::string_view actual, std::string_view expected) {
  if (actual == expected) {
    return {};
  }
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
    ++at;
  }
  const std::size_t lineStart = at == 0 ? 0 : expected.substr(0, at).rfind('\n') + 1;
  const auto lineAt = [lineStart](std::string_view text) {
    if (lineStart >= text.size()) {
      return std::string("<end>");
    }
    const std::size_t end = text.find('\n', lineStart);
    const std::size_t length = end == std::string_view::npos ? end : end - lineStart + 1;
    return std::string(text.substr(lineStart, length));
  };
  return "first difference at byte " + std::to_string(at) + " (sizes " +
         std::to_string(actual.size()) + " and " + std::to_string(expected.size()) +
         ")\n  actual:   " + lineAt(actual) + "\n  expected: " + lineAt(expected);
}

std::string HeaderLine(std::string_view text, std::string_view label) {
  return std::string(text) + std::string(60 - text.size(), ' ') + std::string(label) +
         std::string(20 - label.size(), ' ') + "\n";
}

bool HasLabel(std::string_view line, std::string_view label) {
  return line.size() >= 60 + label.size() && line.substr(60, label.size()) == label;
}

std::string EpochLine(const EpochTime& time, std::string_view satellites) {
  std::ostringstream line;
  line << std::setfill('0') << ' ' << std::setw(2) << time.year << std::setfill(' ');
  for (const std::int32_t field : {time.month, time.day, time.hour, time.minute}) {
    line << ' ' << std::setw(2) << field;
  }
  line << std::fixed << std::setprecision(7) << std::setw(11) << time.second << "  0"
       << std::setw(3) << satellites.size() / 3 << satellites << '\n';
  return line.str();
}

MarkedHeaderAndData ExpectedHeaderAndData(std::string_view observations, double headerHeight) {
  const std::vector<std::string> lines = SplitLines(observations);
  MarkedHeaderAndData parts;
  auto line = lines.begin();
  while (line != lines.end()) {
    const std::string& text = *line++;
    parts.header +=
        HasLabel(text, "ANTENNA: DELTA H/E/N") ? HeaderAntennaRecord(headerHeight) : text;
    if (HasLabel(text, "END OF HEADER")) {
      break;
    }
  }
  parts.data.assign(line, lines.end());
  return parts;
}

}  // namespace orvane::test

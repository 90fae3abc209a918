#pragma once
// Small helpers of the rinex tests: files as lists of lines, and marker points with just
// the fields the writer uses.

#include "core/GPSMarkerPoint.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvane::test {

// The lines of text, each with its line feed (and a CR before it); the last one may have
// none. Joining them gives text back.
inline std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.emplace_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
  }
  return text;
}

// Empty when actual equals expected; otherwise where they first part, with the line of
// each there, so that a failure on a large file stays readable.
inline std::string Difference(std::string_view actual, std::string_view expected) {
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

// A live point with a window and values that make its event records recognisable.
inline GPSMarkerPoint WindowPoint(std::wstring name, EpochTime start, EpochTime end,
                                  double antennaHeight = 1.25) {
  GPSMarkerPoint point;
  point.valid = 1;
  point.name = std::move(name);
  point.antennaHeight = antennaHeight;
  point.x = -1288972.4254;
  point.y = -4720500.3175;
  point.z = 4079747.2530;
  point.startTime = start;
  point.endTime = end;
  return point;
}

}  // namespace orvane::test

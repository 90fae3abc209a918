#pragma once
// RINEX 2 observation files in tests: files as lists of lines, the lines the tests build,
// and the header a marked copy must start with.

#include "core/GPSMarkerPoint.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvane::test {

// The lines of text, each with its line feed (and a CR before it); the last one may have
// none. Joining them gives text back.
std::vector<std::string> SplitLines(std::string_view text);
std::string JoinLines(const std::vector<std::string>& lines);

// Empty when actual equals expected; otherwise where they first part, with the line of
// each there, so that a failure on a large file stays readable.
std::string Difference(std::string_view actual, std::string_view expected);

// A header line: text padded to column 60, label padded to column 80, a line feed.
// text must fit in 60 columns and label in 20.
std::string HeaderLine(std::string_view text, std::string_view label);

// Whether the header line carries label from column 61 on.
bool HasLabel(std::string_view line, std::string_view label);

// An epoch line with event flag 0 and the satellites as given ("G01G02", three
// characters each), a line feed at its end: " 12  3 15 10 20 30.0000000  0  2G01G02".
std::string EpochLine(const EpochTime& time, std::string_view satellites);

// An observation file cut where its header ends. header is the header as a marked copy
// must give it, every antenna record rewritten for headerHeight; data holds the lines
// after END OF HEADER.
struct MarkedHeaderAndData {
  std::string header;
  std::vector<std::string> data;
};
MarkedHeaderAndData ExpectedHeaderAndData(std::string_view observations, double headerHeight);

}  // namespace orvane::test

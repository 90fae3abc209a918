#pragma once
// Fixtures of the marking tests: a tiny observation file with five epochs 30 s apart (E0
// 10:00:00 to E4 10:02:00 on 15 March 2012), each with one observation line (O0 to O4),
// runs of the marked-copy writer on it, and outputs compared as token lists: every token
// stands for exact bytes (a line of the input, the replaced header, the event of a point,
// the start-moving line), so a token list that matches is a byte-for-byte match, and one
// that does not shows where the output went wrong.

#include "core/GPSMarkerPoint.h"
#include "core/platform/Path.h"
#include "core/platform/TextCodec.h"
#include "rinex/format/ObsRecords.h"
#include "rinex/marking/MarkedObsWriter.h"
#include "tests/support/Points.h"
#include "tests/support/RinexLines.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::test {
inline EpochTime T(std::int32_t hour, std::int32_t minute, double second) {
  return EpochTime{12, 3, 15, hour, minute, second};
}

constexpr double kHeaderHeight = 1.85;
inline const std::string kInputName = "site0750.12o";

inline const std::string kVersionLine =
    "     2.11           OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE\n";
inline const std::string kInputAntenna =
    "        1.2000        0.0000        0.0000                  ANTENNA: DELTA H/E/N\n";
inline const std::string kEndOfHeader =
    "                                                            END OF HEADER       \n";
// The input's antenna record as the writer must put it for kHeaderHeight.
inline const std::string kOutputAntenna =
    "        1.8500        0.0000        0.0000                  ANTENNA: DELTA H/E/N\r\n";

using TokenLines = std::vector<std::pair<std::string, std::string>>;

inline const TokenLines kEpochs = {
    {"E0", " 12  3 15 10  0  0.0000000  0  1G05\n"},
    {"O0", "  20000000.000   105000000.000 7\n"},
    {"E1", " 12  3 15 10  0 30.0000000  0  1G05\n"},
    {"O1", "  20000001.000   105000001.000 7\n"},
    {"E2", " 12  3 15 10  1  0.0000000  0  1G05\n"},
    {"O2", "  20000002.000   105000002.000 7\n"},
    {"E3", " 12  3 15 10  1 30.0000000  0  1G05\n"},
    {"O3", "  20000003.000   105000003.000 7\n"},
    {"E4", " 12  3 15 10  2  0.0000000  0  1G05\n"},
    {"O4", "  20000004.000   105000004.000 7\n"},
};

inline std::string WithCrLf(std::string line) {
  if (!line.empty() && line.back() == '\n') {
    line.insert(line.size() - 1, "\r");
  }
  return line;
}

struct Window {
  std::wstring name;
  EpochTime start;
  EpochTime end;
};

inline MarkerPointArray PointsOf(const std::vector<Window>& windows) {
  MarkerPointArray points;
  for (const Window& window : windows) {
    points.push_back(WindowPoint(window.name, window.start, window.end));
  }
  return points;
}

inline std::string Narrow(std::wstring_view text) { return platform::EncodeText(text); }

// What one run of the writer gave.
struct MarkRun {
  std::string output;
  std::vector<PointMarking> points;
  std::wstring path;
};

inline MarkRun Mark(const TempDir& dir, const std::string& input, const MarkerPointArray& points,
             bool onlyPoint, double headerHeight = kHeaderHeight) {
  dir.Write(kInputName, input);
  const MarkedObsFile marked = CreateMarkedObsFile(dir.Wide(), platform::DecodeText(kInputName),
                                                   points, headerHeight, onlyPoint);
  return {test::ReadFileBytes(platform::NativePath(marked.path)), marked.points, marked.path};
}

inline const char* OutcomeName(MarkingOutcome outcome) {
  switch (outcome) {
    case MarkingOutcome::Marked:
      return "Marked";
    case MarkingOutcome::EndsInsideWindow:
      return "EndsInsideWindow";
    case MarkingOutcome::FileEndsBefore:
      return "FileEndsBefore";
    case MarkingOutcome::FileStartsAfter:
      return "FileStartsAfter";
    case MarkingOutcome::OverlapsEarlierWindow:
      return "OverlapsEarlierWindow";
    case MarkingOutcome::WindowNotEntered:
      return "WindowNotEntered";
    case MarkingOutcome::NoDataSection:
      return "NoDataSection";
  }
  return "?";
}

// "EV SM 2 Marked": event written, start-moving written ("--" for a flag not set), epochs
// in the occupation, outcome.
inline std::vector<std::string> Summary(const std::vector<PointMarking>& points) {
  std::vector<std::string> text;
  for (const PointMarking& point : points) {
    text.push_back(std::string(point.occupationEventWritten ? "EV " : "-- ") +
                   (point.startMovingWritten ? "SM " : "-- ") + std::to_string(point.epochs) + " " +
                   OutcomeName(point.outcome));
  }
  return text;
}

// Cuts output into the tokens of vocabulary (longest match first); bytes that match no
// token come out as "?" and the rest of their line.
inline std::string Tokenize(std::string_view output,
                     const std::map<std::string, std::string>& vocabulary) {
  std::vector<std::pair<std::string, std::string>> byLength(vocabulary.begin(), vocabulary.end());
  std::sort(byLength.begin(), byLength.end(),
            [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
  std::string tokens;
  while (!output.empty()) {
    std::string token;
    std::size_t length = 0;
    for (const auto& [name, bytes] : byLength) {
      if (!bytes.empty() && output.substr(0, bytes.size()) == bytes) {
        token = name;
        length = bytes.size();
        break;
      }
    }
    if (length == 0) {
      const std::size_t end = output.find('\n');
      length = end == std::string_view::npos ? output.size() : end + 1;
      token = "?" + std::string(output.substr(0, length));
    }
    tokens += (tokens.empty() ? "" : " ") + token;
    output.remove_prefix(length);
  }
  return tokens;
}

// The vocabulary of a run: the input lines, the replaced header, the events of points.
inline std::map<std::string, std::string> Vocabulary(const std::string& header, const TokenLines& lines,
                                              const MarkerPointArray& points) {
  std::map<std::string, std::string> vocabulary{{"HDR", header}, {"SM", StartMovingEvent()}};
  for (const auto& [name, bytes] : lines) {
    vocabulary[name] = bytes;
  }
  for (const GPSMarkerPoint& point : points) {
    vocabulary["EV:" + Narrow(point.name)] = NewSiteOccupationEvent(point);
  }
  return vocabulary;
}

inline std::string InputOf(const std::string& header, const TokenLines& lines) {
  std::string input = header;
  for (const auto& line : lines) {
    input += line.second;
  }
  return input;
}

}  // namespace orvane::test

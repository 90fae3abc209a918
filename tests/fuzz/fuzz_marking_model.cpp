// The marked writer against a model of the marking rules, byte for byte. The fuzzer's
// bytes choose a small observation file (header lines, epoch lines at times on a 10 s
// grid, observation, event and odd lines, LF or CR LF) and up to four points' windows on
// the same grid; the model knows each line's kind and time because it made the line,
// and places the events from that alone: the first epoch at or inside a window opens
// it, an epoch at its end goes with an open occupation, the first epoch after it closes
// an open occupation with a start-moving event or skips a window never entered without
// any event, and is then weighed against the next window; "only point" keeps just what
// lies in the occupations. Both modes; every point's outcome and epoch count are
// compared too.

#include "core/Error.h"
#include "rinex/marking/MarkedObsWriter.h"
#include "rinex/format/ObsRecords.h"
#include "tests/fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using orvane::MarkingOutcome;
using orvane::fuzz::Check;

enum class Kind { Header, Antenna, EndOfHeader, Epoch, Other };

// A line is one of a few fixed texts and its line end, so that building a file costs no
// allocation per line (the sanitizer's allocator is most of a run's time otherwise).
struct Line {
  Kind kind;
  int time;  // an epoch's seconds after 10:00:00, 15 March 2012
  std::string_view text;
  std::string_view end;
};

constexpr int kGridStep = 10;
constexpr int kGridPoints = 41;

orvane::EpochTime TimeOf(int seconds) {
  return {12, 3, 15, 10 + seconds / 3600, (seconds / 60) % 60, static_cast<double>(seconds % 60)};
}

std::string EpochLine(int seconds) {
  const orvane::EpochTime time = TimeOf(seconds);
  char text[64];
  std::snprintf(text, sizeof text, " %2d %2d %2d %2d %2d%11.7f  0  1G05", time.year, time.month,
                time.day, time.hour, time.minute, time.second);
  return text;
}

// The epoch line of every grid time, written once.
const std::array<std::string, kGridPoints>& EpochLines() {
  static const std::array<std::string, kGridPoints> lines = [] {
    std::array<std::string, kGridPoints> made;
    for (int i = 0; i < kGridPoints; ++i) {
      made[static_cast<std::size_t>(i)] = EpochLine(kGridStep * i);
    }
    return made;
  }();
  return lines;
}

int GridTime(FuzzedDataProvider& input) {
  return kGridStep * input.ConsumeIntegralInRange(0, kGridPoints - 1);
}

Line MakeLine(FuzzedDataProvider& input) {
  const std::string_view end = input.ConsumeBool() ? "\r\n" : "\n";
  switch (input.ConsumeIntegralInRange(0, 9)) {
    case 0:
      return {Kind::Header, 0,
              "cccccccccccccccccccc                                        COMMENT", end};
    case 1:
      return {Kind::Antenna, 0,
              "        1.2000        0.0000        0.0000                  ANTENNA: DELTA H/E/N", end};
    case 2:
      return {Kind::EndOfHeader, 0,
              input.ConsumeBool()
                  ? "                                                            END OF HEADER       "
                  : "                                                            end of header",
              end};
    case 3:
      return {Kind::Other, 0, "  20000000.000   105000000.000 7", end};
    case 4:
      return {Kind::Other, 0, "                            4  1", end};  // an event line
    case 5:
      return {Kind::Other, 0, "", end};
    default: {
      const int time = GridTime(input);
      return {Kind::Epoch, time, EpochLines()[static_cast<std::size_t>(time / kGridStep)], end};
    }
  }
}

void Append(std::string& out, const Line& line) {
  out += line.text;
  out += line.end;
}

struct Window {
  int start;
  int end;
};

// The records the writer inserts, as the model expects them.
struct Records {
  std::string antenna;                 // the header's antenna record
  std::vector<std::string> occupation; // each point's new-site-occupation event, once needed
  std::string startMoving;
};

struct Expected {
  std::string output;
  std::vector<MarkingOutcome> outcomes;
  std::vector<std::uint64_t> epochs;  // each point's epochs in its occupation
};

// What the marked copy must hold, from the lines' kinds and times alone.
void Model(const std::vector<Line>& lines, const orvane::MarkerPointArray& points,
           const std::vector<Window>& windows, bool onlyPoint, Records& records,
           Expected& expected) {
  expected.output.clear();
  expected.outcomes.assign(windows.size(), MarkingOutcome::FileEndsBefore);
  expected.epochs.assign(windows.size(), 0);
  std::size_t next = 0;
  for (; next < lines.size(); ++next) {
    const Line& line = lines[next];
    if (line.kind == Kind::Antenna) {
      expected.output += records.antenna;
    } else {
      Append(expected.output, line);
    }
    if (line.kind == Kind::EndOfHeader) {
      break;
    }
  }
  if (next == lines.size()) {
    expected.outcomes.assign(windows.size(), MarkingOutcome::NoDataSection);
    return;
  }
  bool open = false;
  bool endSeen = false;
  std::size_t current = 0;
  std::optional<int> latest;         // the latest epoch time so far
  std::optional<int> latestEarlier;  // the latest weighed against the points before current
  const auto copyOutside = [&](const Line& line) {
    if (open) {
      Append(expected.output, line);
      ++expected.epochs[current];
    } else if (!onlyPoint) {
      Append(expected.output, line);
    }
  };
  for (++next; next < lines.size() && current < windows.size(); ++next) {
    const Line& line = lines[next];
    if (line.kind != Kind::Epoch) {
      if (!onlyPoint || open) {
        Append(expected.output, line);
      }
      continue;
    }
    // Against the current window; a window passed, entered or not, gives way to the next
    // one for the same epoch.
    bool placed = false;
    while (!placed && current < windows.size()) {
      const Window& window = windows[current];
      if (line.time < window.start) {
        copyOutside(line);
        placed = true;
      } else if (line.time == window.start || line.time < window.end) {
        if (!open) {
          std::string& event = records.occupation[current];
          if (event.empty()) {
            event = orvane::NewSiteOccupationEvent(points[current]);
          }
          expected.output += event;
          open = true;
        }
        Append(expected.output, line);
        ++expected.epochs[current];
        placed = true;
      } else if (line.time == window.end) {
        endSeen = true;
        copyOutside(line);
        placed = true;
      } else {
        if (open) {
          expected.output += records.startMoving;
          expected.outcomes[current] = MarkingOutcome::Marked;
          open = false;
        } else if (!latest) {
          expected.outcomes[current] = MarkingOutcome::FileStartsAfter;
        } else if (latestEarlier && window.start <= *latestEarlier) {
          expected.outcomes[current] = MarkingOutcome::OverlapsEarlierWindow;
        } else {
          expected.outcomes[current] = MarkingOutcome::WindowNotEntered;
        }
        ++current;
        endSeen = false;
        latestEarlier = latest;
      }
    }
    if (!latest || line.time > *latest) {
      latest = line.time;
    }
    if (!placed) {
      break;  // every window is done: this line is the first of the rest
    }
  }
  if (current < windows.size()) {
    expected.outcomes[current] =
        open       ? MarkingOutcome::EndsInsideWindow
        : endSeen  ? MarkingOutcome::WindowNotEntered
        : latestEarlier && windows[current].start <= *latestEarlier
            ? MarkingOutcome::OverlapsEarlierWindow
            : MarkingOutcome::FileEndsBefore;
    for (std::size_t i = current + 1; i < windows.size(); ++i) {
      expected.outcomes[i] = latest && windows[i].start <= *latest
                                 ? MarkingOutcome::OverlapsEarlierWindow
                                 : MarkingOutcome::FileEndsBefore;
    }
  }
  for (; !onlyPoint && next < lines.size(); ++next) {
    Append(expected.output, lines[next]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Kept from run to run, so that their memory is reused.
  static orvane::fuzz::InMemoryFileSystem files;
  static std::vector<Window> windows;
  static orvane::MarkerPointArray points;
  static std::vector<Line> lines;
  static std::string file;
  static Records records{{}, {}, orvane::StartMovingEvent()};
  static Expected expected;
  FuzzedDataProvider input(data, size);

  const double headerHeight = input.ConsumeIntegralInRange(0, 99999) / 1000.0;
  windows.resize(input.ConsumeIntegralInRange<std::size_t>(1, 4));
  points.clear();
  records.occupation.assign(windows.size(), {});
  for (Window& window : windows) {
    window.start = GridTime(input);
    window.end = GridTime(input);
    orvane::GPSMarkerPoint point;
    point.valid = 1;
    point.name = L"P" + std::to_wstring(points.size());
    point.antennaHeight = 1.5;
    point.startTime = TimeOf(window.start);
    point.endTime = TimeOf(window.end);
    points.push_back(point);
  }
  records.antenna = orvane::HeaderAntennaRecord(headerHeight);
  lines.clear();
  lines.push_back({Kind::Header, 0,
                   "     2.11           OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE",
                   "\n"});
  while (input.remaining_bytes() > 0 && lines.size() < 200) {
    lines.push_back(MakeLine(input));
  }
  file.clear();
  for (const Line& line : lines) {
    Append(file, line);
  }

  files.Clear();
  files.Put(L"/fuzz/site.24o", file);
  for (const bool onlyPoint : {false, true}) {
    const orvane::MarkedObsFile marked =
        orvane::CreateMarkedObsFile(L"/fuzz", L"site.24o", points, headerHeight, onlyPoint, {}, files);
    Model(lines, points, windows, onlyPoint, records, expected);
    Check(*files.Find(marked.path) == expected.output);
    Check(marked.points.size() == expected.outcomes.size());
    for (std::size_t i = 0; i < expected.outcomes.size(); ++i) {
      Check(marked.points[i].outcome == expected.outcomes[i]);
      Check(marked.points[i].epochs == expected.epochs[i]);
    }
  }
  return 0;
}

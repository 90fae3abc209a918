// The marked writer against a model of the marking rules, byte for byte. The fuzzer's
// bytes choose a small observation file (header lines, epoch lines at times on a 10 s
// grid, observation, event and odd lines, LF or CR LF) and up to four points' windows on
// the same grid; the model knows each line's kind and time because it made the line,
// and places the events from that alone: the first epoch at or inside a window opens
// it, the first epoch after it closes it with a start-moving event, a window skipped
// since the last start-moving event is passed over, and "only point" keeps just what
// lies inside the windows. Both modes; the outcome of every point is compared too.

#include "core/Error.h"
#include "rinex/MarkedObsWriter.h"
#include "rinex/ObsRecords.h"
#include "tests/fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using orvane::MarkingOutcome;
using orvane::fuzz::Check;

enum class Kind { Header, Antenna, EndOfHeader, Epoch, Other };

struct Line {
  Kind kind;
  int time;  // an epoch's seconds after 10:00:00, 15 March 2012
  std::string bytes;
};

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

int GridTime(FuzzedDataProvider& input) { return 10 * input.ConsumeIntegralInRange(0, 40); }

Line MakeLine(FuzzedDataProvider& input) {
  const std::string end = input.ConsumeBool() ? "\r\n" : "\n";
  const std::string label(60, ' ');
  switch (input.ConsumeIntegralInRange(0, 9)) {
    case 0:
      return {Kind::Header, 0, std::string(20, 'c') + std::string(40, ' ') + "COMMENT" + end};
    case 1:
      return {Kind::Antenna, 0,
              "        1.2000        0.0000        0.0000                  ANTENNA: DELTA H/E/N" + end};
    case 2:
      return {Kind::EndOfHeader, 0,
              label + (input.ConsumeBool() ? "END OF HEADER       " : "end of header") + end};
    case 3:
      return {Kind::Other, 0, "  20000000.000   105000000.000 7" + end};
    case 4:
      return {Kind::Other, 0, "                            4  1" + end};  // an event line
    case 5:
      return {Kind::Other, 0, end};
    default: {
      const int time = GridTime(input);
      return {Kind::Epoch, time, EpochLine(time) + end};
    }
  }
}

struct Window {
  int start;
  int end;
};

struct Expected {
  std::string output;
  std::vector<MarkingOutcome> outcomes;
};

// What the marked copy must hold, from the lines' kinds and times alone.
Expected Model(const std::vector<Line>& lines, const orvane::MarkerPointArray& points,
               const std::vector<Window>& windows, double headerHeight, bool onlyPoint) {
  Expected expected;
  expected.outcomes.assign(windows.size(), MarkingOutcome::FileEndsBefore);
  std::size_t next = 0;
  for (; next < lines.size(); ++next) {
    const Line& line = lines[next];
    expected.output += line.kind == Kind::Antenna ? orvane::HeaderAntennaRecord(headerHeight) : line.bytes;
    if (line.kind == Kind::EndOfHeader) {
      break;
    }
  }
  if (next == lines.size()) {
    expected.outcomes.assign(windows.size(), MarkingOutcome::NoDataSection);
    return expected;
  }
  enum class State { NotYetOpened, Open, Closed } state = State::NotYetOpened;
  std::size_t current = 0;
  bool endSeen = false;
  for (++next; next < lines.size() && current < windows.size(); ++next) {
    const Line& line = lines[next];
    if (line.kind != Kind::Epoch) {
      if (!onlyPoint || state == State::Open) {
        expected.output += line.bytes;
      }
      continue;
    }
    // Against the current window; a window passed without being entered gives way to
    // the next one, for the same epoch.
    bool placed = false;
    while (!placed && current < windows.size()) {
      const Window& window = windows[current];
      const bool opens = line.time == window.start || (line.time > window.start && line.time < window.end);
      if (line.time < window.start) {
        placed = true;
        if (!onlyPoint) {
          expected.output += line.bytes;
        }
      } else if (opens) {
        placed = true;
        if (state != State::Open) {
          expected.output += orvane::NewSiteOccupationEvent(points[current]);
          state = State::Open;
        }
        expected.output += line.bytes;
      } else if (line.time == window.end) {
        placed = true;
        endSeen = true;
        if (!onlyPoint || state == State::Open) {
          expected.output += line.bytes;
        }
      } else if (state == State::Closed) {
        expected.outcomes[current++] = MarkingOutcome::WindowNotEntered;
        endSeen = false;
      } else {
        placed = true;
        expected.output += orvane::StartMovingEvent();
        if (!onlyPoint) {
          expected.output += line.bytes;
        }
        expected.outcomes[current++] =
            state == State::Open ? MarkingOutcome::Marked : MarkingOutcome::WindowNotEntered;
        state = State::Closed;
        endSeen = false;
      }
    }
    if (!placed) {
      break;  // every window is done: this line is the first of the rest
    }
  }
  if (current < windows.size()) {
    expected.outcomes[current] = state == State::Open ? MarkingOutcome::EndsInsideWindow
                                 : endSeen            ? MarkingOutcome::WindowNotEntered
                                                      : MarkingOutcome::FileEndsBefore;
  }
  for (; !onlyPoint && next < lines.size(); ++next) {
    expected.output += lines[next].bytes;
  }
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static orvane::fuzz::InMemoryFileSystem files;
  FuzzedDataProvider input(data, size);

  const double headerHeight = input.ConsumeIntegralInRange(0, 99999) / 1000.0;
  std::vector<Window> windows(input.ConsumeIntegralInRange<std::size_t>(1, 4));
  orvane::MarkerPointArray points;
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
  std::vector<Line> lines;
  lines.push_back({Kind::Header, 0,
                   "     2.11           OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE\n"});
  while (input.remaining_bytes() > 0 && lines.size() < 200) {
    lines.push_back(MakeLine(input));
  }
  std::string file;
  for (const Line& line : lines) {
    file += line.bytes;
  }

  files.Clear();
  files.Put(L"/fuzz/site.24o", file);
  for (const bool onlyPoint : {false, true}) {
    const orvane::MarkedObsFile marked =
        orvane::CreateMarkedObsFile(L"/fuzz", L"site.24o", points, headerHeight, onlyPoint, {}, files);
    const Expected expected = Model(lines, points, windows, headerHeight, onlyPoint);
    Check(*files.Find(marked.path) == expected.output);
    Check(marked.points.size() == expected.outcomes.size());
    for (std::size_t i = 0; i < expected.outcomes.size(); ++i) {
      Check(marked.points[i].outcome == expected.outcomes[i]);
    }
  }
  return 0;
}

// Every view of a marking takes its verdicts from the one pass: the marked copy in both
// modes, the folder of occupations, the timeline's scan and the check must give the same
// outcome and epoch count for every point, on RINEX 2 and RINEX 3 files alike. Random
// field books stress the boundaries: windows that start or end on an epoch or half a
// second off it, milliseconds, zero-length, nested and out-of-order windows, windows
// before and after the file. For books whose windows are in time order and apart, the
// verdicts must also be those of a plain reading of the rules (the oracle below).

#include "core/GpsTime.h"
#include "core/platform/TextCodec.h"
#include "rinex/marking/EpochScan.h"
#include "rinex/marking/MarkedObsWriter.h"
#include "rinex/marking/MarkingRun.h"
#include "rinex/occupations/OccupationFilesWriter.h"
#include "tests/support/Points.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace orvane {
namespace {

using test::TempDir;

// The file: epochs from 2012-03-15 10:00:00, 30 s apart but for a pause, one at a
// fraction of a second, and a last one shortly after the one before.
std::vector<GpsTicks> EpochTimes() {
  const GpsTicks first = *TicksOf({12, 3, 15, 10, 0, 0.0});
  std::vector<GpsTicks> times;
  for (int i = 0; i < 12; ++i) {
    times.push_back(first + i * 30 * kTicksPerSecond);
  }
  times.push_back(times.back() + 150 * kTicksPerSecond);  // a pause of 2.5 minutes
  times.push_back(times.back() + 305 * kTicksPerSecond / 10);  // 30.5 s on
  times.push_back(times.back() + 1 * kTicksPerSecond);
  return times;
}

std::string Rinex2Epoch(GpsTicks ticks) {
  const EpochTime t = EpochTimeOfTicks(ticks);
  char line[96];
  std::snprintf(line, sizeof line, " %02d %2d %2d %2d %2d%11.7f  0  1G05\n", t.year, t.month,
                t.day, t.hour, t.minute, t.second);
  return line;
}

std::string Rinex3Epoch(GpsTicks ticks) {
  const EpochTime t = EpochTimeOfTicks(ticks);
  char line[96];
  std::snprintf(line, sizeof line, "> %04d %02d %02d %02d %02d%11.7f  0  1\n", 2000 + t.year,
                t.month, t.day, t.hour, t.minute, t.second);
  return line;
}

std::string ObservationFile(bool rinex3, const std::vector<GpsTicks>& epochs) {
  std::string text =
      rinex3 ? "     3.04           OBSERVATION DATA    G: GPS              RINEX VERSION / TYPE\n"
             : "     2.11           OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE\n";
  text += "        1.2000        0.0000        0.0000                  ANTENNA: DELTA H/E/N\n";
  text += "                                                            END OF HEADER       \n";
  for (const GpsTicks epoch : epochs) {
    text += rinex3 ? Rinex3Epoch(epoch) + "G05  20000000.000 7 105000000.000 7\n"
                   : Rinex2Epoch(epoch) + "  20000000.000   105000000.000 7\n";
  }
  return text;
}

struct Window {
  GpsTicks start;
  GpsTicks end;
};

// A time near an epoch: on it, half a second or a millisecond either side.
GpsTicks NearEpoch(std::mt19937& random, const std::vector<GpsTicks>& epochs) {
  const GpsTicks offsets[] = {0, 0, 0, kTicksPerSecond / 2, -kTicksPerSecond / 2,
                              kTicksPerSecond / 1000, -kTicksPerSecond / 1000};
  const GpsTicks epoch = epochs[std::uniform_int_distribution<std::size_t>(0, epochs.size() - 1)(random)];
  return epoch + offsets[std::uniform_int_distribution<std::size_t>(0, std::size(offsets) - 1)(random)];
}

// Windows in any order, overlapping or not, some before or after the file.
std::vector<Window> WildWindows(std::mt19937& random, const std::vector<GpsTicks>& epochs) {
  std::vector<Window> windows(std::uniform_int_distribution<std::size_t>(1, 7)(random));
  for (Window& window : windows) {
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
      case 0:  // zero length
        window.start = window.end = NearEpoch(random, epochs);
        break;
      case 1:  // before the file
        window.end = epochs.front() - std::uniform_int_distribution<GpsTicks>(1, 600)(random) * kTicksPerSecond / 10;
        window.start = window.end - 60 * kTicksPerSecond;
        break;
      case 2:  // after the file
        window.start = epochs.back() + std::uniform_int_distribution<GpsTicks>(0, 600)(random) * kTicksPerSecond / 10;
        window.end = window.start + 60 * kTicksPerSecond;
        break;
      default:
        window.start = NearEpoch(random, epochs);
        window.end = std::max(window.start, NearEpoch(random, epochs));
        break;
    }
  }
  return windows;
}

// The same windows put in time order and kept apart: each starts after the one before ends.
std::vector<Window> TidyWindows(std::vector<Window> windows) {
  std::sort(windows.begin(), windows.end(),
            [](const Window& a, const Window& b) { return a.start < b.start; });
  std::vector<Window> apart;
  for (const Window& window : windows) {
    if (apart.empty() || window.start > apart.back().end) {
      apart.push_back(window);
    }
  }
  return apart;
}

MarkerPointArray PointsOf(const std::vector<Window>& windows) {
  MarkerPointArray points;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    points.push_back(test::WindowPoint(L"P" + std::to_wstring(i),
                                       EpochTimeOfTicks(windows[i].start),
                                       EpochTimeOfTicks(windows[i].end)));
  }
  return points;
}

// The rules read plainly, for windows in time order and apart.
std::vector<PointMarking> Oracle(const std::vector<Window>& windows,
                                 const std::vector<GpsTicks>& epochs) {
  std::vector<PointMarking> marks(windows.size());
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const Window& w = windows[i];
    std::uint64_t inside = 0;
    bool opens = false;
    bool atEnd = false;
    bool later = false;
    for (const GpsTicks t : epochs) {
      if (t >= w.start && t <= w.end) {
        ++inside;
        opens = opens || t < w.end || t == w.start;
        atEnd = atEnd || t == w.end;
      }
      later = later || t > w.end;
    }
    PointMarking& mark = marks[i];
    if (opens) {
      mark.epochs = inside;
      mark.outcome = later ? MarkingOutcome::Marked : MarkingOutcome::EndsInsideWindow;
    } else if (later) {
      mark.outcome = epochs.front() > w.end ? MarkingOutcome::FileStartsAfter
                                            : MarkingOutcome::WindowNotEntered;
    } else {
      mark.outcome = atEnd ? MarkingOutcome::WindowNotEntered : MarkingOutcome::FileEndsBefore;
    }
  }
  return marks;
}

std::string Verdicts(const std::vector<PointMarking>& marks) {
  std::string text;
  for (const PointMarking& mark : marks) {
    text += platform::EncodeText(DescribeOutcome(mark.outcome)) + " (" +
            std::to_string(mark.epochs) + ")\n";
  }
  return text;
}

std::string Describe(const std::vector<Window>& windows) {
  std::string text;
  for (const Window& w : windows) {
    text += "[" + std::to_string(w.start) + ", " + std::to_string(w.end) + "] ";
  }
  return text;
}

void ExpectViewsAgree(const TempDir& dir, const std::wstring& name,
                      const std::vector<Window>& windows, const std::vector<PointMarking>* oracle) {
  SCOPED_TRACE(Describe(windows));
  const MarkerPointArray points = PointsOf(windows);
  const std::wstring path = dir.Wide(platform::EncodeText(name));
  const std::string judged = Verdicts(JudgeOccupations(path, points).points);
  EXPECT_EQ(Verdicts(CreateMarkedObsFile(dir.Wide(), name, points, 1.5, false).points), judged)
      << "mark";
  EXPECT_EQ(Verdicts(CreateMarkedObsFile(dir.Wide(), name, points, 1.5, true).points), judged)
      << "mark --only-point";
  EXPECT_EQ(Verdicts(ScanObservationFile(path, points).points), judged) << "timeline";
  const OccupationFolderResult split = CreateOccupationFiles(dir.Wide(), name, points);
  std::vector<PointMarking> splitMarks;
  for (const PointOccupation& occupation : split.points) {
    splitMarks.push_back(occupation.marking);
    // The file holds the epochs the verdict counts, and there is one exactly when the
    // occupation was opened.
    EXPECT_EQ(occupation.fileName.empty(), !occupation.marking.occupationEventWritten);
    EXPECT_EQ(occupation.epochs, occupation.marking.epochs);
  }
  EXPECT_EQ(Verdicts(splitMarks), judged) << "split";
  if (oracle != nullptr) {
    EXPECT_EQ(judged, Verdicts(*oracle)) << "the rules";
  }
}

TEST(ViewsAgree, OnRandomFieldBooksForRinex2And3) {
  const std::vector<GpsTicks> epochs = EpochTimes();
  for (const bool rinex3 : {false, true}) {
    SCOPED_TRACE(rinex3 ? "RINEX 3" : "RINEX 2");
    TempDir dir;
    const std::wstring name = rinex3 ? L"SITE00XXX_R_20120750000_01H_30S_MO.rnx" : L"site0750.12o";
    dir.Write(platform::EncodeText(name), ObservationFile(rinex3, epochs));
    std::mt19937 random(rinex3 ? 20121 : 20122);
    for (int book = 0; book < 12; ++book) {
      const std::vector<Window> wild = WildWindows(random, epochs);
      ExpectViewsAgree(dir, name, wild, nullptr);
      const std::vector<Window> tidy = TidyWindows(wild);
      const std::vector<PointMarking> oracle = Oracle(tidy, epochs);
      ExpectViewsAgree(dir, name, tidy, &oracle);
      if (HasFailure()) {
        return;  // one book's report is enough to read
      }
    }
  }
}

}  // namespace
}  // namespace orvane

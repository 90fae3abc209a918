#pragma once
// What the marking of an observation file did with each point of the field book: the one
// verdict that mark, split, check, the timeline and the window all show.

#include <cstdint>

namespace orvane {

// What became of one point's occupation in the marked file.
enum class MarkingOutcome {
  Marked,             // opened by its event and closed by a start-moving event
  EndsInsideWindow,   // opened, but the data section ends inside its window
  FileEndsBefore,     // the data section ends before its window
  FileStartsAfter,    // the data section's first epoch lies after its window: skipped
  // Its window begins before the last epoch that went to the points before it (windows
  // that overlap or are out of time order): skipped, those epochs stay where they went.
  OverlapsEarlierWindow,
  WindowNotEntered,   // no epoch of the file lies in its window: skipped, no event written
  NoDataSection,      // the file has no END OF HEADER line: no epoch was looked at
};

struct PointMarking {
  bool occupationEventWritten = false;
  bool startMovingWritten = false;  // its window was closed by a start-moving event
  std::uint64_t epochs = 0;         // epoch records that went into its occupation
  MarkingOutcome outcome = MarkingOutcome::FileEndsBefore;
};

}  // namespace orvane

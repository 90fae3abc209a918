#pragma once
// What the marking of an observation file did with each point of the field book.

namespace orvane {

// What became of one point's occupation in the marked file.
enum class MarkingOutcome {
  Marked,             // opened by its event and closed by a start-moving event
  EndsInsideWindow,   // opened, but the data section ends inside its window
  FileEndsBefore,     // the data section ends before its window
  WindowNotEntered,   // no epoch of the file lies in its window: skipped
  NoDataSection,      // the file has no END OF HEADER line: no epoch was looked at
};

struct PointMarking {
  bool occupationEventWritten = false;
  bool startMovingWritten = false;  // its window was closed (or passed) by a start-moving event
  MarkingOutcome outcome = MarkingOutcome::FileEndsBefore;
};

}  // namespace orvane

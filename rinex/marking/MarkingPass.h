#pragma once
// One run over a RINEX observation file against the marker points of a field book:
// the pass reads the input's lines, decides for each what the output gets (the line,
// an event before it, nothing) and tells a MarkingOutput so. It writes nothing itself.
// The record form (rinex/format/RinexVersion.h) says which lines are epoch lines and how their
// time is read: RINEX 2 lines, or RINEX 3 epoch records (">" and a four-digit year).
//
// Points are taken in array order. Each epoch line with a readable time (a dated event
// record too) is weighed against the current point's window [startTime, endTime], in ticks of 100 ns
// (core/GpsTime.h): the window keeps the field book's milliseconds and the epoch its
// seven decimals, compared exactly. Before the window, the epoch is copied (not in "only
// point" mode); inside it (or at its start), the first such epoch is preceded by the
// point's occupation event; at its end, the epoch goes with the occupation if it is open
// and opens nothing; after it, an open occupation is closed by a start-moving event, a
// window that received no epoch is skipped without any event, and in either case the same
// epoch is weighed against the next point, and the one after, until it is placed. So
// back-to-back occupations lose no epoch and an occupation of one epoch is marked.
// A point's epoch count is that of the epochs with observations (flags 0, 1 and 6) in its
// occupation. Epoch lines whose time cannot be read (beyond the ticks' range) are never
// weighed: they go where the lines around them go. Once every point is done the rest of the input
// is copied (not in "only point" mode). A piece that continues a line (the line is longer
// than the reader's piece) is never a header label or an epoch line: it goes with the line
// it belongs to.
//
// Outcomes: Marked, EndsInsideWindow, FileEndsBefore, and for a skipped window
// FileStartsAfter (no epoch before it), OverlapsEarlierWindow (its window began before
// the last epoch weighed against the points before it: those epochs went to them), or
// WindowNotEntered (no epoch lies in it).

#include "core/DL_ReadFile.h"
#include "core/GPSMarkerPoint.h"
#include "core/GpsTime.h"
#include "rinex/marking/MarkingOutcome.h"
#include "rinex/marking/MarkingOutput.h"
#include "rinex/marking/MarkingProgress.h"
#include "rinex/format/RinexVersion.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class MarkingPass {
public:
  // Thrown out of the pass when progress asks to stop.
  struct Cancelled {};
  // Thrown out of MarkDataSection, before its first line goes out, when the data
  // section ends its lines with CR alone: its first line piece has no line feed and
  // holds a CR with more text after it. Such a section is one long line to the reader;
  // marking it would put events inside the text.
  struct LoneCarriageReturns {};

  // input: opened, with nothing read but firstLine, its first piece (empty when nothing
  // was read), which the pass takes as its first line; firstLine must stay valid until
  // the pass reads on. points, output and progress must outlive the pass. onlyPoint:
  // leave out the epochs outside the windows. progress may be empty.
  MarkingPass(DL_ReadFile& input, std::string_view firstLine, RecordForm form,
              MarkingOutput& output, const MarkerPointArray& points, bool onlyPoint,
              const MarkingProgress& progress);

  // Copies the header, its antenna records replaced, up to and including its END OF
  // HEADER line (or to the end of the input when it has none).
  void CopyHeader();

  // After CopyHeader: marks the points in the data section and copies what follows the
  // last one, then tells progress that the whole input is handled. Without an END OF
  // HEADER line every point is left NoDataSection.
  void MarkDataSection();

  // One per point, in array order.
  const std::vector<PointMarking>& Marks() const noexcept { return marks_; }

private:
  // Where an epoch lies against a point's window.
  enum class Place { Before, Inside, AtEnd, After };

  struct Window {
    GpsTicks start = 0;
    GpsTicks end = 0;
  };

  Place PlaceOf(GpsTicks epoch) const;

  // The next line of the input; tells progress every kProgressStep bytes.
  std::string_view NextLine();
  // The time of an epoch line that is weighed against the windows: one with a readable
  // time.
  std::optional<GpsTicks> WeighedTimeOf(std::string_view line);
  // Places the epoch line against the current point and the ones after it; false when no
  // point is left (the line is pending then).
  bool HandleEpoch(std::string_view line, GpsTicks epoch);
  // The current point was passed without an epoch in its window: skipped with the reason.
  void SkipCurrentPoint();
  void CopyUnlessOnlyPoint(std::string_view line);
  // An epoch line that opens nothing: into the open occupation (counted when it carries
  // observations), else as CopyUnlessOnlyPoint.
  void CopyWithOpenOccupation(std::string_view line, const EpochTime& time,
                              std::uint64_t observed);
  void NextPoint();
  // The outcomes of the point current when the data section ends and of those after it.
  void SummariseRemainingPoints();

  DL_ReadFile& input_;
  std::string_view firstLine_;  // not yet handed out by NextLine
  const RecordForm form_;
  MarkingOutput& output_;
  const MarkerPointArray& points_;
  std::vector<Window> windows_;  // one per point
  const bool onlyPoint_;
  const MarkingProgress& progress_;
  std::vector<PointMarking> marks_;
  std::uint64_t bytesDone_ = 0;
  std::uint64_t nextReport_ = kProgressStep;
  std::wstring text_;  // the text view of the current line
  bool headerEnded_ = false;

  std::size_t pointIndex_ = 0;
  bool occupying_ = false;      // the current point's occupation event is written, not closed
  bool windowEndSeen_ = false;  // an epoch equal to the current point's end was seen
  // The latest epoch weighed so far, and the latest weighed against the points before the
  // current one: an epoch before the current window's start may have belonged to it.
  std::optional<GpsTicks> latestEpoch_;
  std::optional<GpsTicks> latestBeforeCurrent_;
};

}  // namespace orvane

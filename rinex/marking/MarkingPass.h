#pragma once
// One run over a RINEX observation file against the marker points of a field book:
// the pass reads the input's lines, decides for each what the output gets (the line,
// an event before it, nothing) and tells a MarkingOutput so. It writes nothing itself.
// The record form (rinex/format/RinexVersion.h) says which lines are epoch lines and how their
// time is read: RINEX 2 lines, or RINEX 3 epoch records (">" and a four-digit year).
//
// Points are taken in array order. An epoch is placed against the current point's
// window [startTime, endTime]: before it, the epoch is copied (not in "only point"
// mode); inside it (or at its start), the first such epoch is preceded by the point's
// occupation event; at its end, the epoch neither opens nor closes; after it, a
// start-moving event closes the window and the next point becomes current. A window
// passed since the last start-moving event without an epoch inside is skipped, and the
// same epoch is tried against the next point. Once every point is done the rest of the
// input is copied (not in "only point" mode). A piece that continues a line (the line
// is longer than the reader's piece) is never a header label or an epoch line: it goes
// with the line it belongs to.

#include "core/DL_ReadFile.h"
#include "core/GPSMarkerPoint.h"
#include "rinex/marking/MarkingOutcome.h"
#include "rinex/marking/MarkingOutput.h"
#include "rinex/marking/MarkingProgress.h"
#include "rinex/format/RinexVersion.h"

#include <cstddef>
#include <cstdint>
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

  // What the events written so far say, as seen from the current point's window.
  enum class Phase {
    NoEventYet,  // nothing written: the first point's window is not entered yet
    Occupying,   // the current point's occupation event is written, its window not closed
    Moving,      // a start-moving event is written; the current point's window not entered since
  };

  static Place PlaceOf(const EpochTime& epoch, const GPSMarkerPoint& point);

  // The next line of the input; tells progress every kProgressStep bytes.
  std::string_view NextLine();
  // The epoch-line test and the epoch time of the record form.
  bool IsEpoch(std::string_view line);
  EpochTime EpochOf(std::string_view line);
  // Applies the epoch line against the current point; false when no point is left (the
  // line is pending then).
  bool HandleEpoch(std::string_view line, const EpochTime& epoch);
  void CopyUnlessOnlyPoint(std::string_view line);
  void NextPoint();
  // The outcome of the point current when the data section ends.
  void SummariseCurrentPoint();

  DL_ReadFile& input_;
  std::string_view firstLine_;  // not yet handed out by NextLine
  const RecordForm form_;
  MarkingOutput& output_;
  const MarkerPointArray& points_;
  const bool onlyPoint_;
  const MarkingProgress& progress_;
  std::vector<PointMarking> marks_;
  std::uint64_t bytesDone_ = 0;
  std::uint64_t nextReport_ = kProgressStep;
  std::wstring text_;  // the text view of the current line
  bool headerEnded_ = false;

  std::size_t pointIndex_ = 0;
  Phase phase_ = Phase::NoEventYet;
  bool windowEndSeen_ = false;  // an epoch equal to the current point's end was seen
};

}  // namespace orvane

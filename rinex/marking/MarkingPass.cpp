#include "rinex/marking/MarkingPass.h"

#include "rinex/format/EpochLines.h"
#include "rinex/format/ObsLines.h"

namespace orvane {
namespace {

// Columns that decide whether a line is a header label: the label ends in 80.
constexpr std::size_t kHeaderColumns = 80;

// The first piece of a data section whose lines end in CR alone: no line feed, and a CR
// with more text after it. A piece of a well-formed file ends in its line feed.
bool EndsLinesWithCarriageReturnsAlone(std::string_view firstPiece) {
  if (firstPiece.empty() || firstPiece.back() == '\n') {
    return false;
  }
  const std::size_t carriageReturn = firstPiece.find('\r');
  return carriageReturn != std::string_view::npos && carriageReturn + 1 < firstPiece.size();
}

}  // namespace

MarkingPass::MarkingPass(DL_ReadFile& input, std::string_view firstLine, RecordForm form,
                         MarkingOutput& output, const MarkerPointArray& points, bool onlyPoint,
                         const MarkingProgress& progress)
    : input_(input),
      firstLine_(firstLine),
      form_(form),
      output_(output),
      points_(points),
      onlyPoint_(onlyPoint),
      progress_(progress),
      marks_(points.size()) {}

void MarkingPass::CopyHeader() {
  for (std::string_view line = NextLine(); !line.empty(); line = NextLine()) {
    if (input_.PieceContinuesLine()) {
      output_.CopyLine(line);
      continue;
    }
    const std::wstring_view label = HeaderLabel(TextViewPrefix(line, kHeaderColumns, text_));
    if (IsEndOfHeaderLabel(label)) {
      output_.CopyLine(line);
      headerEnded_ = true;
      break;
    }
    if (LabelEquals(label, kAntennaDeltaLabel)) {
      output_.ReplaceAntennaRecord();
    } else {
      output_.CopyLine(line);
    }
  }
  output_.ReleaseLines();
}

void MarkingPass::MarkDataSection() {
  if (!headerEnded_) {
    for (PointMarking& mark : marks_) {
      mark.outcome = MarkingOutcome::NoDataSection;
    }
  } else {
    std::string_view line = NextLine();
    if (EndsLinesWithCarriageReturnsAlone(line)) {
      throw LoneCarriageReturns{};
    }
    for (; !line.empty(); line = NextLine()) {
      if (pointIndex_ == points_.size()) {
        break;  // every point is done: the line is pending
      }
      if (input_.PieceContinuesLine() || !IsEpoch(line)) {
        if (!onlyPoint_ || phase_ == Phase::Occupying) {
          output_.CopyLine(line);
        }
      } else if (!HandleEpoch(line, EpochOf(line))) {
        break;
      }
    }
    SummariseCurrentPoint();
    if (!onlyPoint_) {
      for (; !line.empty(); line = NextLine()) {
        output_.CopyLine(line);
      }
    }
    output_.ReleaseLines();
  }
  if (progress_ && !progress_(input_.FileLength(), input_.FileLength())) {
    throw Cancelled{};
  }
}

MarkingPass::Place MarkingPass::PlaceOf(const EpochTime& epoch, const GPSMarkerPoint& point) {
  const EpochTime& start = point.startTime;
  const EpochTime& end = point.endTime;
  if (CompareEpochTime(start, epoch) == 1) {
    return Place::Before;
  }
  if ((CompareEpochTime(epoch, start) == 1 && CompareEpochTime(end, epoch) == 1) ||
      EpochTimeEquals(epoch, start)) {
    return Place::Inside;
  }
  if (EpochTimeEquals(end, epoch)) {
    return Place::AtEnd;
  }
  return Place::After;  // the tests above leave nothing else for numeric times
}

std::string_view MarkingPass::NextLine() {
  std::string_view line = firstLine_;
  if (line.empty()) {
    line = input_.NextPiece([this] { output_.ReleaseLines(); });
  } else {
    firstLine_ = {};
  }
  bytesDone_ = input_.BytesDone();  // of the file on disk: compressed bytes when compressed
  if (bytesDone_ >= nextReport_ && progress_) {
    nextReport_ = bytesDone_ + kProgressStep;
    if (!progress_(bytesDone_, input_.FileLength())) {
      throw Cancelled{};
    }
  }
  return line;
}

bool MarkingPass::IsEpoch(std::string_view line) { return IsEpochPieceOf(form_, line, text_); }

EpochTime MarkingPass::EpochOf(std::string_view line) { return EpochTimeOf(form_, line, text_); }

bool MarkingPass::HandleEpoch(std::string_view line, const EpochTime& epoch) {
  while (pointIndex_ < points_.size()) {
    const GPSMarkerPoint& point = points_[pointIndex_];
    PointMarking& mark = marks_[pointIndex_];
    switch (PlaceOf(epoch, point)) {
      case Place::Before:
        CopyUnlessOnlyPoint(line);
        return true;
      case Place::Inside:
        if (phase_ != Phase::Occupying) {
          output_.OpenOccupation(point);
          phase_ = Phase::Occupying;
          mark.occupationEventWritten = true;
        }
        output_.CopyEpochLine(line, epoch);
        return true;
      case Place::AtEnd:
        windowEndSeen_ = true;
        // Only point mode drops it when the window was never entered: its observation
        // lines are dropped too, and an epoch line never goes out without them.
        if (!onlyPoint_ || phase_ == Phase::Occupying) {
          output_.CopyEpochLine(line, epoch);
        }
        return true;
      case Place::After:
        if (phase_ == Phase::Moving) {
          // Not entered since the last start-moving event: the file never enters this
          // window. Skip the point and try the same epoch with the next one.
          mark.outcome = MarkingOutcome::WindowNotEntered;
          NextPoint();
          continue;
        }
        output_.StartMoving();
        CopyUnlessOnlyPoint(line);
        mark.startMovingWritten = true;
        mark.outcome = phase_ == Phase::Occupying ? MarkingOutcome::Marked
                                                  : MarkingOutcome::WindowNotEntered;
        phase_ = Phase::Moving;
        NextPoint();
        return true;
    }
  }
  return false;
}

void MarkingPass::CopyUnlessOnlyPoint(std::string_view line) {
  if (!onlyPoint_) {
    output_.CopyLine(line);
  }
}

void MarkingPass::NextPoint() {
  ++pointIndex_;
  windowEndSeen_ = false;
}

void MarkingPass::SummariseCurrentPoint() {
  if (pointIndex_ < points_.size()) {
    marks_[pointIndex_].outcome = phase_ == Phase::Occupying ? MarkingOutcome::EndsInsideWindow
                                  : windowEndSeen_           ? MarkingOutcome::WindowNotEntered
                                                             : MarkingOutcome::FileEndsBefore;
  }
}

}  // namespace orvane

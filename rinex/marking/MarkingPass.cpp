#include "rinex/marking/MarkingPass.h"

#include "rinex/format/EpochLines.h"
#include "rinex/format/ObsLines.h"

#include <limits>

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
      marks_(points.size()) {
  windows_.reserve(points.size());
  for (const GPSMarkerPoint& point : points) {
    // A time that cannot be a tick (the editor's NaN) makes a window before every epoch.
    const GpsTicks never = std::numeric_limits<GpsTicks>::min();
    windows_.push_back({TicksOf(point.startTime).value_or(never),
                        TicksOf(point.endTime).value_or(never)});
  }
}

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
      const std::optional<GpsTicks> epoch =
          input_.PieceContinuesLine() ? std::nullopt : WeighedTimeOf(line);
      if (!epoch) {
        if (!onlyPoint_ || occupying_) {
          output_.CopyLine(line);
        }
      } else if (!HandleEpoch(line, *epoch)) {
        break;
      }
    }
    SummariseRemainingPoints();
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

MarkingPass::Place MarkingPass::PlaceOf(GpsTicks epoch) const {
  const Window& window = windows_[pointIndex_];
  if (epoch < window.start) {
    return Place::Before;
  }
  if (epoch < window.end || epoch == window.start) {
    return Place::Inside;
  }
  return epoch == window.end ? Place::AtEnd : Place::After;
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

std::optional<GpsTicks> MarkingPass::WeighedTimeOf(std::string_view line) {
  if (!IsEpochPieceOf(form_, line, text_)) {
    return std::nullopt;
  }
  return TicksOf(EpochTimeOf(form_, line, text_));
}

bool MarkingPass::HandleEpoch(std::string_view line, GpsTicks epoch) {
  const EpochTime time = EpochTimeOf(form_, line, text_);
  const std::uint64_t observed = CarriesObservations(EpochFlagOf(form_, line)) ? 1 : 0;
  bool placed = false;
  while (!placed && pointIndex_ < points_.size()) {
    PointMarking& mark = marks_[pointIndex_];
    switch (PlaceOf(epoch)) {
      case Place::Before:
        // Out of time order inside an open occupation: it stays with its observations.
        CopyWithOpenOccupation(line, time, observed);
        placed = true;
        break;
      case Place::Inside:
        if (!occupying_) {
          output_.OpenOccupation(points_[pointIndex_]);
          occupying_ = true;
          mark.occupationEventWritten = true;
        }
        output_.CopyEpochLine(line, time);
        mark.epochs += observed;
        placed = true;
        break;
      case Place::AtEnd:
        windowEndSeen_ = true;
        // An epoch at the end goes with an open occupation; it opens none, and in only
        // point mode an epoch line never goes out without its observations.
        CopyWithOpenOccupation(line, time, observed);
        placed = true;
        break;
      case Place::After:
        if (occupying_) {
          output_.StartMoving();
          mark.startMovingWritten = true;
          mark.outcome = MarkingOutcome::Marked;
          occupying_ = false;
        } else {
          SkipCurrentPoint();
        }
        NextPoint();
        break;
    }
  }
  if (!latestEpoch_ || epoch > *latestEpoch_) {
    latestEpoch_ = epoch;
  }
  return placed;
}

void MarkingPass::SkipCurrentPoint() {
  const Window& window = windows_[pointIndex_];
  MarkingOutcome& outcome = marks_[pointIndex_].outcome;
  if (!latestEpoch_) {
    outcome = MarkingOutcome::FileStartsAfter;
  } else if (latestBeforeCurrent_ && window.start <= *latestBeforeCurrent_) {
    outcome = MarkingOutcome::OverlapsEarlierWindow;
  } else {
    outcome = MarkingOutcome::WindowNotEntered;
  }
}

void MarkingPass::CopyWithOpenOccupation(std::string_view line, const EpochTime& time,
                                         std::uint64_t observed) {
  if (occupying_) {
    output_.CopyEpochLine(line, time);
    marks_[pointIndex_].epochs += observed;
  } else {
    CopyUnlessOnlyPoint(line);
  }
}

void MarkingPass::CopyUnlessOnlyPoint(std::string_view line) {
  if (!onlyPoint_) {
    output_.CopyLine(line);
  }
}

void MarkingPass::NextPoint() {
  ++pointIndex_;
  windowEndSeen_ = false;
  latestBeforeCurrent_ = latestEpoch_;
}

void MarkingPass::SummariseRemainingPoints() {
  if (pointIndex_ >= points_.size()) {
    return;
  }
  const auto windowPassed = [this](std::size_t index) {
    return latestEpoch_ && windows_[index].start <= *latestEpoch_;
  };
  MarkingOutcome& current = marks_[pointIndex_].outcome;
  if (occupying_) {
    current = MarkingOutcome::EndsInsideWindow;
  } else if (windowEndSeen_) {
    current = MarkingOutcome::WindowNotEntered;
  } else if (latestBeforeCurrent_ && windows_[pointIndex_].start <= *latestBeforeCurrent_) {
    current = MarkingOutcome::OverlapsEarlierWindow;
  } else {
    current = MarkingOutcome::FileEndsBefore;
  }
  for (std::size_t i = pointIndex_ + 1; i < points_.size(); ++i) {
    marks_[i].outcome =
        windowPassed(i) ? MarkingOutcome::OverlapsEarlierWindow : MarkingOutcome::FileEndsBefore;
  }
}

}  // namespace orvane

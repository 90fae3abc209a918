#include "rinex/MarkingRules.h"

#include "rinex/ObsLines.h"

namespace orvane {

MarkingRules::MarkingRules(const MarkerPointArray& points, std::vector<PointMarking>& marks)
    : points_(points), marks_(marks) {}

EpochStep MarkingRules::Step(const EpochTime& epoch) {
  while (pointIndex_ < points_.size()) {
    const GPSMarkerPoint& point = points_[pointIndex_];
    const EpochTime& start = point.startTime;
    const EpochTime& end = point.endTime;
    EpochStep step;
    if (CompareEpochTime(start, epoch) == 1) {  // before the window
      return step;
    }
    if ((CompareEpochTime(epoch, start) == 1 && CompareEpochTime(end, epoch) == 1) ||
        EpochTimeEquals(epoch, start)) {  // inside
      inOccupation_ = true;
      if (!occupationMarked_) {
        step.openOccupation = &point;
        occupationMarked_ = true;
        movingMarked_ = false;
        marks_[pointIndex_].occupationEventWritten = true;
      }
      step.copyAlways = true;
      return step;
    }
    if (EpochTimeEquals(end, epoch)) {  // at the end: neither opens nor closes
      windowEndReached_ = true;
      // Only point mode drops it when the window was never entered: its observation
      // lines are dropped too, and an epoch line never goes out without them.
      step.copyAlways = occupationMarked_;
      return step;
    }
    // After the window (the rows above leave nothing else for numeric times).
    inOccupation_ = false;
    if (movingMarked_) {
      // Not entered since the last start-moving event: the file never enters this
      // window. Skip the point and try the same epoch with the next one.
      marks_[pointIndex_].outcome = MarkingOutcome::WindowNotEntered;
      ++pointIndex_;
      windowEndReached_ = false;
      continue;
    }
    step.startMoving = true;
    PointMarking& mark = marks_[pointIndex_];
    mark.startMovingWritten = true;
    mark.outcome = occupationMarked_ ? MarkingOutcome::Marked : MarkingOutcome::WindowNotEntered;
    ++pointIndex_;
    movingMarked_ = true;
    occupationMarked_ = false;
    windowEndReached_ = false;
    return step;
  }
  EpochStep done;
  done.pointLeft = false;
  return done;
}

void MarkingRules::Finish() {
  if (pointIndex_ < points_.size()) {
    marks_[pointIndex_].outcome = occupationMarked_ ? MarkingOutcome::EndsInsideWindow
                                  : windowEndReached_ ? MarkingOutcome::WindowNotEntered
                                                      : MarkingOutcome::FileEndsBefore;
  }
}

}  // namespace orvane

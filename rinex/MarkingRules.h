#pragma once
// The rules that decide, epoch by epoch, where the marked copy opens and closes each
// occupation: shared by the writer (MarkedObsWriter) and the scan that only reports
// what marking would do (EpochScan), so that both always agree.
//
// Points are taken in array order. For each epoch line of the data section, in file
// order, Step says which records go before the line and whether the line is copied;
// Finish settles the point current when the data section ends.

#include "core/GPSMarkerPoint.h"
#include "rinex/MarkedObsWriter.h"

#include <cstddef>
#include <vector>

namespace orvane {

// What to do with one epoch line.
struct EpochStep {
  bool pointLeft = true;  // false: every point is done; nothing else is set
  // The point whose new-site-occupation event goes before the line, or none.
  const GPSMarkerPoint* openOccupation = nullptr;
  bool startMoving = false;  // a start-moving event goes before the line
  // Copied in every mode; otherwise only when the copy keeps the epochs between
  // occupations (not "Only point").
  bool copyAlways = false;
};

class MarkingRules {
public:
  // marks: one per point, filled in as the points are settled; both outlive the rules.
  MarkingRules(const MarkerPointArray& points, std::vector<PointMarking>& marks);

  EpochStep Step(const EpochTime& epoch);
  // Inside an opened occupation: the observation lines go with it in every mode.
  bool InOccupation() const noexcept { return inOccupation_; }
  bool PointsLeft() const noexcept { return pointIndex_ < points_.size(); }
  // Settles the current point when the data section ends: inside its window, at its
  // end without having entered it, or before it.
  void Finish();

private:
  const MarkerPointArray& points_;
  std::vector<PointMarking>& marks_;
  std::size_t pointIndex_ = 0;
  bool inOccupation_ = false;
  bool occupationMarked_ = false;
  bool movingMarked_ = false;
  bool windowEndReached_ = false;  // an epoch equal to the current point's end was seen
};

}  // namespace orvane

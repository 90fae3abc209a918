#pragma once
// What the Rinex dialog tells the user after it has written a marked file.

#include "core/GPSMarkerPoint.h"
#include "rinex/marking/MarkingOutcome.h"
#include "rinex/marking/MarkingTexts.h"

#include <QString>

namespace orvane::ui {

// "Create file succeed! Path name:" and the path on a line of its own, so that a message
// box wraps it only at its folder separators.
QString SuccessText(const QString& path);

// The points whose occupation the file does not mark in full, one line each with its
// name and why; empty when every point was marked. points and marks go in step.
QString UnmarkedPointsText(const MarkerPointArray& points, const std::vector<PointMarking>& marks);

}  // namespace orvane::ui

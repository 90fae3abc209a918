#pragma once
// The one place that says how high above the mark the point is that the engine solves
// for a point's occupation.

#include "core/GPSMarkerPoint.h"

namespace orvane::solve {

// The height in metres of the rover antenna's L1 phase centre above the mark, along the
// vertical, for point: the antenna height as the field book gives it (the LS record's
// HR), taken as vertical and to the point the engine solves.
double PhaseCentreHeight(const GPSMarkerPoint& point);

}  // namespace orvane::solve

#pragma once
// The one place that says how high above the mark the point is that the engine solves
// for a point's occupation.

#include "core/AntennaNote.h"
#include "core/GPSMarkerPoint.h"

namespace orvane::solve {

// The height in metres of the rover antenna's L1 phase centre above the mark, along the
// vertical, for point with the SurvCE notes of its setup (an empty note when the field
// book has none): HeightOfL1PhaseCentre (core/AntennaNote.h), whose finding, when not
// empty, belongs in the point's report. The engine solves for the L1 phase centre: its
// antennas carry no offsets (solve/EngineConfiguration.h).
L1Height PhaseCentreHeight(const GPSMarkerPoint& point, const AntennaNote& note);

}  // namespace orvane::solve

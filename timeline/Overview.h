#pragma once
// The overview strip of the timeline window: the whole span of a timeline in one thin
// band (where the file has epochs and pauses, every occupation in its colour) and a frame
// around the span in view, so that the user sees where the view lies in the whole job
// and can move it there. Pixels and GPS seconds as in TimelineModel.h.

#include "timeline/TimelineModel.h"

namespace orvane::timeline {

inline constexpr int kOverviewHeight = 28;  // pixels

// The strip, width x kOverviewHeight pixels: data over whole (the axis of the whole span,
// e.g. fitted to data), with the frame around the part of it that visible shows (clamped
// to the band, never narrower than 3 pixels). Bars are merged per pixel column: the
// cost follows the occupations once and the width, whatever the zoom.
Scene BuildOverviewScene(const TimelineData& data, const TimeAxis& whole, const TimeAxis& visible,
                         int width);

}  // namespace orvane::timeline

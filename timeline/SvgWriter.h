#pragma once
// The timeline's scene as an SVG document (UTF-8): a white background, then the
// rectangles, lines and texts in the scene's order. Each occupation's bar is one
// <rect class="occupation"> with its tooltip as <title>.

#include "timeline/TimelineModel.h"

#include <string>

namespace orvane::timeline {

// data: the timeline the scene was built from (the tooltips of its occupations).
std::string SceneSvg(const Scene& scene, const TimelineData& data);

}  // namespace orvane::timeline

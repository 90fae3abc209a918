#pragma once
// The timeline's scene as an SVG document (UTF-8): a white background, then the
// rectangles, lines and texts in the scene's order. Each occupation's bar is one
// <rect id="occupation-N"> (N: its place in the field book, from 1) with its tooltip as
// <title>.
//
// The document keeps to what ImageMagick's own SVG renderer (MSVG) reads as browsers do:
// no class attributes (MSVG opens a drawing context for each and never closes it, so
// that a thousand bars exceed its nesting limit) and stroke="none" said outright (MSVG
// otherwise outlines every shape and letter in black).

#include "timeline/TimelineModel.h"

#include <string>

namespace orvane::timeline {

// data: the timeline the scene was built from (the tooltips of its occupations).
std::string SceneSvg(const Scene& scene, const TimelineData& data);

}  // namespace orvane::timeline

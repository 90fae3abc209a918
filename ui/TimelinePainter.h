#pragma once
// The timeline's scene (timeline/TimelineModel.h) drawn with Qt: on a widget, or into an
// image for the PNG picture.

#include "timeline/TimelineModel.h"

#include <QImage>

#include <string>

class QPainter;

namespace orvane::ui {

// Draws scene's rectangles, lines and texts, in that order, with the painter's origin
// at the scene's top left.
void PaintScene(QPainter& painter, const timeline::Scene& scene);

// The scene on white, scene.width x scene.height pixels.
QImage RenderScene(const timeline::Scene& scene);

// The bytes of a PNG file of RenderScene(scene); empty when Qt's PNG writer fails.
std::string ScenePng(const timeline::Scene& scene);

}  // namespace orvane::ui

#include "ui/TimelinePainter.h"

#include "ui/CoreText.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

namespace orvane::ui {
namespace {

QColor ToQColor(timeline::Color color) { return {color.red, color.green, color.blue}; }

}  // namespace

void PaintScene(QPainter& painter, const timeline::Scene& scene) {
  for (const timeline::SceneRect& rect : scene.rects) {
    painter.fillRect(QRectF(rect.x, rect.y, rect.width, rect.height), ToQColor(rect.fill));
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (const timeline::ScenePolyline& line : scene.lines) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(line.points.size()));
    for (const auto& [x, y] : line.points) {
      polygon.append(QPointF(x, y));
    }
    painter.setPen(QPen(ToQColor(line.stroke), line.strokeWidth));
    painter.drawPolyline(polygon);
  }
  painter.restore();
  QFont font(QStringLiteral("Arial"));
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  for (const timeline::SceneText& text : scene.texts) {
    font.setPixelSize(text.pixelSize);
    painter.setFont(font);
    painter.setPen(ToQColor(text.color));
    const QString string = FromCoreText(text.text);
    const double shift = text.centred ? QFontMetricsF(font).horizontalAdvance(string) / 2 : 0.0;
    painter.drawText(QPointF(text.x - shift, text.y), string);
  }
}

QImage RenderScene(const timeline::Scene& scene) {
  QImage image(scene.width, scene.height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintScene(painter, scene);
  return image;
}

std::string ScenePng(const timeline::Scene& scene) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !RenderScene(scene).save(&buffer, "PNG")) {
    return {};
  }
  return bytes.toStdString();
}

}  // namespace orvane::ui

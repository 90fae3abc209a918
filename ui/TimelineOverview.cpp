#include "ui/TimelineOverview.h"

#include "timeline/Overview.h"
#include "ui/TimelinePainter.h"
#include "ui/TimelineView.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvane::ui {

TimelineOverview::TimelineOverview(TimelineView& view, QWidget* parent)
    : QWidget(parent), view_(view) {
  setObjectName(QStringLiteral("timelineOverview"));
  setFixedHeight(timeline::kOverviewHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::PointingHandCursor);
  connect(&view_, &TimelineView::ViewChanged, this, qOverload<>(&QWidget::update));
}

timeline::TimeAxis TimelineOverview::WholeAxis() const {
  timeline::TimeAxis whole(0, 1, view_.Axis().left(), view_.Axis().width());
  whole.Fit(view_.Data());
  return whole;
}

void TimelineOverview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  PaintScene(painter,
             timeline::BuildOverviewScene(view_.Data(), WholeAxis(), view_.Axis(), width()));
}

void TimelineOverview::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    CentreViewAt(event->position().x());
  }
}

void TimelineOverview::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) != 0) {
    CentreViewAt(event->position().x());
  }
}

void TimelineOverview::CentreViewAt(double x) { view_.CentreOn(WholeAxis().TimeAt(x)); }

}  // namespace orvane::ui

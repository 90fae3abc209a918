#pragma once
// The overview strip under the timeline (timeline/Overview.h): the whole span of the
// job with every occupation, and a frame around the span the view shows. A click or a
// drag with the left button centres the view on the time under the pointer.

#include "timeline/TimelineModel.h"

#include <QWidget>

namespace orvane::ui {

class TimelineView;

class TimelineOverview : public QWidget {
  Q_OBJECT

public:
  // view: the timeline this strip shows and moves; it outlives the strip.
  explicit TimelineOverview(TimelineView& view, QWidget* parent = nullptr);

  // The axis of the whole span over this strip's pixels, aligned with the view's axis
  // (the two share their left edge in the window's layout).
  timeline::TimeAxis WholeAxis() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  void CentreViewAt(double x);

  TimelineView& view_;
};

}  // namespace orvane::ui

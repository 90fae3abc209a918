#pragma once
// The timeline as a widget: the scene of the visible time span and rows, redrawn from
// the model on every paint. The mouse wheel zooms about the pointer, dragging pans,
// the scroll bar on the right moves through the occupations, and the tooltip over a
// row says what marking does with its occupation, in the report's words. ViewChanged
// tells whenever the span in view or what is drawn changes (the overview strip follows).

#include "timeline/TimelineModel.h"

#include <QWidget>

class QScrollBar;

namespace orvane::ui {

class TimelineView : public QWidget {
  Q_OBJECT

public:
  explicit TimelineView(QWidget* parent = nullptr);

  // Shows data, fitted, on the axis's clock (SetTimeOffset) whatever data holds.
  void SetData(timeline::TimelineData timelineData);
  // The axis reads GPS time plus minutes (timeline/TimeOffset.h).
  void SetTimeOffset(int minutes);
  const timeline::TimelineData& Data() const noexcept { return data_; }

  // Shows every epoch and occupation.
  void Fit();
  // Zooms by factor (> 1: in) keeping the time at pixel x where it is.
  void ZoomAt(double factor, double x);
  // Pans the view, its span kept, so that time (GPS seconds) is in its middle.
  void CentreOn(double time);

  const timeline::TimeAxis& Axis() const noexcept { return axis_; }
  int FirstRow() const;
  // The scene on screen now (the visible rows), and the same span with every row.
  timeline::Scene VisibleScene() const;
  timeline::Scene FullScene() const;

signals:
  void ViewChanged();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

private:
  int VisibleRows() const;
  void UpdateScrollRange();
  int SceneWidth() const;
  void Changed();

  timeline::TimelineData data_;
  timeline::TimeAxis axis_;
  QScrollBar* rows_ = nullptr;
  double dragX_ = 0.0;
  int timeOffsetMinutes_ = 0;
};

}  // namespace orvane::ui

#include "ui/TimelineView.h"

#include "ui/CoreText.h"
#include "ui/TimelinePainter.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace orvane::ui {
namespace {

using timeline::Layout;

constexpr int kRightRoom = 48;  // for the satellite scale
constexpr double kZoomPerNotch = 1.25;
constexpr int kWheelNotch = 120;  // angleDelta of one notch

}  // namespace

TimelineView::TimelineView(QWidget* parent)
    : QWidget(parent), axis_(0, 1, Layout::kLabelWidth, 1) {
  setObjectName(QStringLiteral("timelineView"));
  setMinimumSize(640, 240);
  setAttribute(Qt::WA_OpaquePaintEvent);
  rows_ = new QScrollBar(Qt::Vertical, this);
  rows_->setObjectName(QStringLiteral("timelineRows"));
  connect(rows_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

void TimelineView::SetData(timeline::TimelineData timelineData) {
  data_ = std::move(timelineData);
  data_.timeOffsetMinutes = timeOffsetMinutes_;
  rows_->setValue(0);
  UpdateScrollRange();
  Fit();
}

void TimelineView::SetTimeOffset(int minutes) {
  timeOffsetMinutes_ = minutes;
  data_.timeOffsetMinutes = minutes;
  Changed();
}

void TimelineView::Fit() {
  axis_.SetWidth(Layout::kLabelWidth, SceneWidth() - Layout::kLabelWidth - kRightRoom);
  axis_.Fit(data_);
  Changed();
}

void TimelineView::ZoomAt(double factor, double x) {
  axis_.Zoom(factor, axis_.TimeAt(x));
  Changed();
}

void TimelineView::CentreOn(double time) {
  axis_.Pan(time - (axis_.start() + axis_.end()) / 2);
  Changed();
}

void TimelineView::Changed() {
  update();
  emit ViewChanged();
}

int TimelineView::FirstRow() const { return rows_->value(); }

timeline::Scene TimelineView::VisibleScene() const {
  return timeline::BuildScene(data_, axis_, SceneWidth(), FirstRow(), VisibleRows());
}

timeline::Scene TimelineView::FullScene() const {
  return timeline::BuildFullScene(data_, axis_, SceneWidth());
}

int TimelineView::SceneWidth() const { return width() - rows_->sizeHint().width(); }

int TimelineView::VisibleRows() const {
  return std::max(0, (height() - Layout::kRowsTop) / Layout::kRowHeight + 1);
}

void TimelineView::UpdateScrollRange() {
  // A compact picture has its one lane: nothing to scroll.
  const int rowCount = timeline::IsCompact(data_) ? 1 : static_cast<int>(data_.occupations.size());
  rows_->setRange(0, std::max(0, rowCount - VisibleRows() + 1));
  rows_->setPageStep(std::max(1, VisibleRows() - 1));
}

void TimelineView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  PaintScene(painter, VisibleScene());
}

void TimelineView::resizeEvent(QResizeEvent*) {
  const int barWidth = rows_->sizeHint().width();
  rows_->setGeometry(width() - barWidth, 0, barWidth, height());
  axis_.SetWidth(Layout::kLabelWidth, SceneWidth() - Layout::kLabelWidth - kRightRoom);
  UpdateScrollRange();
  emit ViewChanged();
}

void TimelineView::wheelEvent(QWheelEvent* event) {
  const double notches = static_cast<double>(event->angleDelta().y()) / kWheelNotch;
  if (notches != 0.0) {
    ZoomAt(std::pow(kZoomPerNotch, notches), event->position().x());
  }
  event->accept();
}

void TimelineView::mousePressEvent(QMouseEvent* event) { dragX_ = event->position().x(); }

void TimelineView::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) == 0) {
    return;
  }
  const double x = event->position().x();
  axis_.Pan(axis_.TimeAt(dragX_) - axis_.TimeAt(x));
  dragX_ = x;
  Changed();
}

bool TimelineView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const int row =
        timeline::OccupationAtPoint(data_, axis_, help->pos().x(), help->pos().y(), FirstRow());
    if (row >= 0) {
      QToolTip::showText(help->globalPos(),
                         FromCoreText(data_.occupations[static_cast<std::size_t>(row)].tooltip), this);
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace orvane::ui

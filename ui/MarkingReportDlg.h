#pragma once
// CMarkingReportDlg: "Marking report", shown after a marked file was written when some
// point's occupation is not marked in full. A line says so and counts the points per
// outcome; a table lists every point with its outcome, the reason (DescribeOutcome) and
// the epochs that went into its occupation, sortable by any column, not-marked points
// first. The dialog can be resized and opens no larger than most of the screen, so its
// buttons are always in reach: "OK" (Enter), "Timeline..." and Esc or the close box.
//
// exec() returns Accepted for OK, kOpenTimeline for Timeline..., Rejected otherwise.

#include "core/GPSMarkerPoint.h"
#include "rinex/marking/MarkingOutcome.h"

#include <QDialog>

#include <vector>

class QLabel;
class QTableWidget;

namespace orvane::ui {

class CMarkingReportDlg : public QDialog {
  Q_OBJECT

public:
  static constexpr int kOpenTimeline = 2;

  // points and marks go in step, as the writers return them.
  CMarkingReportDlg(const MarkerPointArray& points, const std::vector<PointMarking>& marks,
                    QWidget* parent = nullptr);

  QTableWidget& Table() noexcept { return *table_; }
  QString Counts() const;

private:
  QLabel* counts_ = nullptr;
  QTableWidget* table_ = nullptr;
};

}  // namespace orvane::ui

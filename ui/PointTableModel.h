#pragma once
// PointTableModel: the main window's other view of its points, one row per occupation:
// name, antenna height, start, end, duration and, once an observation file was marked,
// what the marking did with it (rinex/marking/MarkingOutcome.h).
//
// Like PointListModel it reads an array it does not own, made into text only when a view
// asks. The owner tells it of every change: PointChanged after an element was replaced,
// BeginRemove and EndRemove around an erase, Relist after the array was replaced as a
// whole. Times are GPS time, "2024-05-14 06:08:20" (the year as the point holds it plus
// 2000), the duration from core/Conversions.h. Qt::UserRole gives each cell's sort key
// (numbers for the numeric columns and times).

#include "core/GPSMarkerPoint.h"
#include "rinex/marking/MarkingOutcome.h"

#include <QAbstractTableModel>

#include <cstddef>
#include <vector>

namespace orvane::ui {

class PointTableModel : public QAbstractTableModel {
  Q_OBJECT

public:
  enum Column { kName, kHeight, kStart, kEnd, kDuration, kOutcome, kColumnCount };

  // points must outlive the model.
  explicit PointTableModel(const MarkerPointArray& points, QObject* parent = nullptr);

  void Relist();
  void PointChanged(std::size_t index);
  void BeginRemove(std::size_t index);
  void EndRemove();
  // The outcomes of the last marking, in step with the points as they were marked;
  // empty to show none. Any edit of the array drops them (they no longer apply).
  void SetOutcomes(std::vector<PointMarking> outcomes);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

private:
  void DropOutcomes();

  const MarkerPointArray& points_;
  std::vector<PointMarking> outcomes_;
  int rowCount_ = 0;
};

// "2024-05-14 06:08:20" for a point's time (seconds rounded as the ten-line view rounds).
QString FormatPointTime(const EpochTime& time);
// "20 min 05 s", "1 h 02 min 00 s", "45 s"; a negative span as "-" and the span.
QString FormatDuration(double seconds);

}  // namespace orvane::ui

#pragma once
// PointListModel: the lines of the main window's point list, made from the points only
// when a view asks for them, so that listing a long field book costs no more than the
// lines on screen. Lines 10k to 10k+9 are the block of point k (core/PointBlock.h), with
// the line ends of the name left out, since they would break its line in two.
//
// The model reads an array it does not own. The array changes only through ReplacePoint
// and RemovePoint, or as a whole followed by Relist; until Relist the views keep the old
// number of lines, and a line whose point is gone reads as empty.

#include "core/GPSMarkerPoint.h"

#include <QAbstractListModel>

#include <cstddef>

namespace orvane::ui {

class PointListModel : public QAbstractListModel {
  Q_OBJECT

public:
  // points must outlive the model.
  explicit PointListModel(MarkerPointArray& points, QObject* parent = nullptr);

  // Lists the array again from its start, after it was replaced as a whole.
  void Relist();
  // Puts point in place of element index (which must exist): its ten lines change.
  void ReplacePoint(std::size_t index, const GPSMarkerPoint& point);
  // Erases element index (which must exist) and its ten lines.
  void RemovePoint(std::size_t index);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
  MarkerPointArray& points_;
  int lineCount_ = 0;  // the lines the views were last told of
};

}  // namespace orvane::ui

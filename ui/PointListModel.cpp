#include "ui/PointListModel.h"

#include "core/platform/AsciiText.h"
#include "core/PointBlock.h"
#include "ui/CoreText.h"

#include <algorithm>
#include <climits>

namespace orvane::ui {
namespace {

constexpr int kBlockLines = static_cast<int>(kPointBlockLines);

// As many lines as a view can count; a longer array lists its first points only.
int LinesOf(const MarkerPointArray& points) {
  constexpr std::size_t kMostPoints = INT_MAX / kBlockLines;
  return static_cast<int>(std::min(points.size(), kMostPoints)) * kBlockLines;
}

}  // namespace

PointListModel::PointListModel(MarkerPointArray& points, QObject* parent)
    : QAbstractListModel(parent), points_(points), lineCount_(LinesOf(points)) {}

void PointListModel::Relist() {
  beginResetModel();
  lineCount_ = LinesOf(points_);
  endResetModel();
}

void PointListModel::ReplacePoint(std::size_t index, const GPSMarkerPoint& point) {
  Q_ASSERT(index < points_.size());
  points_[index] = point;
  const int first = static_cast<int>(index) * kBlockLines;
  emit dataChanged(this->index(first), this->index(first + kBlockLines - 1), {Qt::DisplayRole});
}

void PointListModel::RemovePoint(std::size_t index) {
  Q_ASSERT(index < points_.size());
  const int first = static_cast<int>(index) * kBlockLines;
  beginRemoveRows(QModelIndex(), first, first + kBlockLines - 1);
  points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(index));
  lineCount_ = LinesOf(points_);
  endRemoveRows();
}

int PointListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : lineCount_;
}

QVariant PointListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) {
    return {};
  }
  const auto point = static_cast<std::size_t>(index.row() / kBlockLines);
  if (point >= points_.size()) {
    return {};
  }
  const int line = index.row() % kBlockLines;
  const PointBlock block = FormatPointBlock(points_[point]);
  return FromCoreText(line == 0 ? WithoutLineEnds(block[0]) : block[static_cast<std::size_t>(line)]);
}

}  // namespace orvane::ui

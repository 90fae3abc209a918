#include "ui/PointTableModel.h"

#include "core/GpsTime.h"
#include "core/platform/AsciiText.h"
#include "core/Conversions.h"
#include "core/NumberText.h"
#include "rinex/marking/MarkingTexts.h"
#include "ui/CoreText.h"

#include <climits>
#include <cmath>

namespace orvane::ui {
namespace {

double Seconds(const EpochTime& time) { return GpsSeconds(time); }

QString TwoDigits(std::int64_t value) { return QString::number(value).rightJustified(2, u'0'); }

}  // namespace

QString FormatPointTime(const EpochTime& time) {
  return QStringLiteral("%1-%2-%3 %4:%5:%6")
      .arg(time.year + 2000)
      .arg(TwoDigits(time.month), TwoDigits(time.day), TwoDigits(time.hour), TwoDigits(time.minute),
           FromCoreText(FormatFixed(time.second, 0, 2, true)));
}

QString FormatDuration(double seconds) {
  const QString sign = seconds < 0 ? QStringLiteral("-") : QString();
  const auto total = static_cast<std::int64_t>(std::llround(std::fabs(seconds)));
  const std::int64_t hours = total / 3600;
  const std::int64_t minutes = total / 60 % 60;
  const std::int64_t rest = total % 60;
  if (hours > 0) {
    return sign +
           QStringLiteral("%1 h %2 min %3 s").arg(hours).arg(TwoDigits(minutes), TwoDigits(rest));
  }
  if (minutes > 0) {
    return sign + QStringLiteral("%1 min %2 s").arg(minutes).arg(TwoDigits(rest));
  }
  return sign + QStringLiteral("%1 s").arg(rest);
}

PointTableModel::PointTableModel(const MarkerPointArray& points, QObject* parent)
    : QAbstractTableModel(parent),
      points_(points),
      rowCount_(static_cast<int>(std::min<std::size_t>(points.size(), INT_MAX))) {}

void PointTableModel::Relist() {
  beginResetModel();
  outcomes_.clear();
  rowCount_ = static_cast<int>(std::min<std::size_t>(points_.size(), INT_MAX));
  endResetModel();
}

void PointTableModel::PointChanged(std::size_t index) {
  const int row = static_cast<int>(index);
  emit dataChanged(this->index(row, 0), this->index(row, kColumnCount - 1));
  DropOutcomes();
}

void PointTableModel::BeginRemove(std::size_t index) {
  const int row = static_cast<int>(index);
  beginRemoveRows(QModelIndex(), row, row);
}

void PointTableModel::EndRemove() {
  rowCount_ = static_cast<int>(std::min<std::size_t>(points_.size(), INT_MAX));
  endRemoveRows();
  DropOutcomes();
}

void PointTableModel::SetOutcomes(std::vector<PointMarking> outcomes) {
  outcomes_ = std::move(outcomes);
  if (rowCount_ > 0) {
    emit dataChanged(index(0, kOutcome), index(rowCount_ - 1, kOutcome));
  }
}

void PointTableModel::DropOutcomes() {
  if (!outcomes_.empty()) {
    SetOutcomes({});
  }
}

int PointTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rowCount_;
}

int PointTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant PointTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() ||
      (role != Qt::DisplayRole && role != Qt::UserRole && role != Qt::TextAlignmentRole)) {
    return {};
  }
  const auto row = static_cast<std::size_t>(index.row());
  if (row >= points_.size()) {
    return {};
  }
  const GPSMarkerPoint& point = points_[row];
  const bool sortKey = role == Qt::UserRole;
  if (role == Qt::TextAlignmentRole) {
    const bool number = index.column() == kHeight || index.column() == kDuration;
    return QVariant::fromValue(Qt::Alignment(number ? Qt::AlignRight | Qt::AlignVCenter
                                                    : Qt::AlignLeft | Qt::AlignVCenter));
  }
  switch (index.column()) {
    case kName:
      return FromCoreText(WithoutLineEnds(point.name));
    case kHeight:
      return sortKey ? QVariant(point.antennaHeight)
                     : QVariant(FromCoreText(FormatFixed(point.antennaHeight, 4)));
    case kStart:
      return sortKey ? QVariant(Seconds(point.startTime))
                     : QVariant(FormatPointTime(point.startTime));
    case kEnd:
      return sortKey ? QVariant(Seconds(point.endTime)) : QVariant(FormatPointTime(point.endTime));
    case kDuration: {
      const double span = Seconds(point.endTime) - Seconds(point.startTime);
      return sortKey ? QVariant(span) : QVariant(FormatDuration(span));
    }
    case kOutcome:
      if (row >= outcomes_.size()) {
        return sortKey ? QVariant(-1) : QVariant();
      }
      return sortKey ? QVariant(static_cast<int>(outcomes_[row].outcome))
                     : QVariant(FromCoreText(DescribeOutcome(outcomes_[row].outcome)));
    default:
      return {};
  }
}

QVariant PointTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  switch (section) {
    case kName:
      return tr("Point");
    case kHeight:
      return tr("Height (m)");
    case kStart:
      return tr("Start (GPS time)");
    case kEnd:
      return tr("End (GPS time)");
    case kDuration:
      return tr("Duration");
    case kOutcome:
      return tr("Outcome");
    default:
      return {};
  }
}

}  // namespace orvane::ui

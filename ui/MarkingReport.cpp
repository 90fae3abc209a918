#include "ui/MarkingReport.h"

#include "core/platform/AsciiText.h"
#include "rinex/marking/MarkingTexts.h"
#include "ui/CoreText.h"

#include <QCoreApplication>

#include <algorithm>

namespace orvane::ui {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("MarkingReport", text); }

// The short outcome: the window's events are all there, some, or none.
QString OutcomeName(MarkingOutcome outcome) {
  switch (outcome) {
    case MarkingOutcome::Marked:
      return Tr("Marked");
    case MarkingOutcome::EndsInsideWindow:
      return Tr("Marked in part");
    case MarkingOutcome::FileEndsBefore:
    case MarkingOutcome::FileStartsAfter:
    case MarkingOutcome::OverlapsEarlierWindow:
    case MarkingOutcome::WindowNotEntered:
    case MarkingOutcome::NoDataSection:
      break;
  }
  return Tr("Not marked");
}

}  // namespace

QString SuccessText(const QString& path) {
  return QStringLiteral("Create file succeed! Path name:\n%1").arg(path);
}

std::vector<ReportRow> ReportRows(const MarkerPointArray& points,
                                  const std::vector<PointMarking>& marks) {
  std::vector<ReportRow> rows;
  const std::size_t count = std::min(points.size(), marks.size());
  rows.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const PointMarking& mark = marks[i];
    rows.push_back({FromCoreText(WithoutLineEnds(points[i].name)), OutcomeName(mark.outcome),
                    FromCoreText(DescribeOutcome(mark.outcome)), mark.epochs,
                    mark.outcome == MarkingOutcome::Marked});
  }
  return rows;
}

bool AnyNotMarkedInFull(const std::vector<PointMarking>& marks) {
  return std::any_of(marks.begin(), marks.end(), [](const PointMarking& mark) {
    return mark.outcome != MarkingOutcome::Marked;
  });
}

QString OutcomeCounts(const std::vector<ReportRow>& rows) {
  const QString names[] = {OutcomeName(MarkingOutcome::Marked),
                           OutcomeName(MarkingOutcome::EndsInsideWindow),
                           OutcomeName(MarkingOutcome::WindowNotEntered)};
  QStringList parts;
  for (const QString& name : names) {
    const auto count = std::count_if(rows.begin(), rows.end(),
                                     [&](const ReportRow& row) { return row.outcome == name; });
    if (count > 0) {
      parts.append(QStringLiteral("%1 %2").arg(count).arg(name.toLower()));
    }
  }
  return parts.join(QStringLiteral(", "));
}

}  // namespace orvane::ui

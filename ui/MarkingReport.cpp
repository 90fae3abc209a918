#include "ui/MarkingReport.h"

#include "core/platform/AsciiText.h"
#include "ui/CoreText.h"

namespace orvane::ui {

QString SuccessText(const QString& path) {
  return QStringLiteral("Create file succeed! Path name:\n%1").arg(path);
}

QString UnmarkedPointsText(const MarkerPointArray& points, const std::vector<PointMarking>& marks) {
  QString lines;
  for (std::size_t i = 0; i < marks.size() && i < points.size(); ++i) {
    if (marks[i].outcome != MarkingOutcome::Marked) {
      lines += QStringLiteral("\nPoint %1: %2")
                   .arg(FromCoreText(WithoutLineEnds(points[i].name)),
                        FromCoreText(DescribeOutcome(marks[i].outcome)));
    }
  }
  if (lines.isEmpty()) {
    return {};
  }
  return QStringLiteral("Not every occupation is marked in full in the new file:\n") + lines;
}

}  // namespace orvane::ui

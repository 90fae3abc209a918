#pragma once
// What the Rinex dialog tells the user after it has written a marked file: the success
// line, and the report of each point's outcome (the one marking pass's PointMarking and
// DescribeOutcome, rinex/marking/).

#include "core/GPSMarkerPoint.h"
#include "rinex/marking/MarkingOutcome.h"
#include "rinex/marking/MarkingTexts.h"

#include <QString>

#include <vector>

namespace orvane::ui {

// "Create file succeed! Path name:" and the path on a line of its own, so that a message
// box wraps it only at its folder separators.
QString SuccessText(const QString& path);

// One line of the report: a point and what the marking did with it.
struct ReportRow {
  QString point;    // the name without line ends
  QString outcome;  // "Marked", "Marked in part", "Not marked"
  QString reason;   // DescribeOutcome's text
  std::uint64_t epochs = 0;
  bool markedInFull = false;
};

// The rows of every point, in array order; points and marks go in step (the shorter
// one bounds the rows).
std::vector<ReportRow> ReportRows(const MarkerPointArray& points,
                                  const std::vector<PointMarking>& marks);

// Whether some point is not marked in full.
bool AnyNotMarkedInFull(const std::vector<PointMarking>& marks);

// "3 marked, 1 marked in part, 2 not marked", leaving out the outcomes no point has.
QString OutcomeCounts(const std::vector<ReportRow>& rows);

}  // namespace orvane::ui

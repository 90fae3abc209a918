#pragma once
// The table that `orvane-cli check` prints: one row per occupation of a field book with
// its name, antenna height and the LS record it came from, start, end and duration, and,
// when an observation file was given, the epochs that marking puts into the occupation and
// what it makes of it (the verdicts of the one marking pass).

#include "core/RW5PointReader.h"
#include "rinex/marking/MarkingOutcome.h"

#include <string>
#include <vector>

namespace orvane::cli {

// The lines of the table (a heading, then a row per point of reader.m_points as
// loaded), columns padded with spaces. marks: one entry per point, or empty for a table
// without the observation file's columns.
std::vector<std::wstring> FormatOccupationTable(const RW5PointReader& reader,
                                                const std::vector<PointMarking>& marks);

}  // namespace orvane::cli

#pragma once
// The table that `orvane-cli check` prints: one row per occupation of a field book with
// its name, antenna height and the LS record it came from, start, end and duration, and,
// when an observation file was given, the epochs of that file in the occupation's window
// and what the marking would make of it.

#include "core/RW5PointReader.h"
#include "rinex/marking/OccupationCoverage.h"

#include <string>
#include <vector>

namespace orvane::cli {

// The lines of the table (a heading, then a row per point of reader.m_points as
// loaded), columns padded with spaces. coverage: one entry per point, or empty for a
// table without the observation file's columns.
std::vector<std::wstring> FormatOccupationTable(const RW5PointReader& reader,
                                                const std::vector<OccupationCoverage>& coverage);

}  // namespace orvane::cli

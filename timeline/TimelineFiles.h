#pragma once
// A timeline from files: the field book's points scanned against the observation file,
// and the picture for export (every occupation, the axis fitted).
//
// Errors throw orvane::Error naming the file: the field book or the observation file
// cannot be opened or read, or progress cancelled the scan (MarkingCancelled).

#include "rinex/marking/EpochScan.h"
#include "timeline/TimelineModel.h"

#include <string_view>

namespace orvane::timeline {

inline constexpr int kExportWidth = 1200;  // pixels

TimelineData LoadTimeline(std::wstring_view fieldBook, std::wstring_view observationFile,
                          const MarkingProgress& progress = {});

// The axis that shows all of data across a scene sceneWidth pixels wide.
TimeAxis FittedAxis(const TimelineData& data, int sceneWidth);

// Every occupation over the fitted axis, kExportWidth pixels wide.
Scene ExportScene(const TimelineData& data);

// The warning for the epoch lines of the observation file at path whose time cannot
// be (EpochSummary::impossibleEpochs; none when it is 0).
std::wstring DescribeImpossibleEpochs(std::wstring_view path, const EpochSummary& epochs);

}  // namespace orvane::timeline

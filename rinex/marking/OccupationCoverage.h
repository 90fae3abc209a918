#pragma once
// How well a RINEX 2 observation file covers the occupations of a field book: for each
// occupation window [startTime, endTime], how many epochs of the file lie in it, and
// what the marking would make of it.
//
// Each window is judged on its own, as CreateMarkedObsFile would judge it with that
// point alone: the marking takes the points in array order, so for points out of time
// order its outcome may differ. Epoch lines and their times are those of ObsLines.h.
// The file is read once, in constant memory.

#include "core/GPSMarkerPoint.h"
#include "core/platform/FileSystem.h"
#include "rinex/marking/MarkedObsWriter.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace orvane {

struct OccupationCoverage {
  std::uint64_t epochs = 0;  // epochs with startTime <= time <= endTime
  MarkingOutcome outcome = MarkingOutcome::FileEndsBefore;
};

// One entry per point of points, in the same order. Throws orvane::FileError naming
// path when the file cannot be opened or read.
std::vector<OccupationCoverage> MeasureOccupationCoverage(
    std::wstring_view path, const MarkerPointArray& points,
    platform::FileSystem& fileSystem = platform::SystemFileSystem());

}  // namespace orvane

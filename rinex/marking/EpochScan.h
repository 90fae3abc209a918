#pragma once
// The scan behind the timeline: one read of an observation file that keeps only what a
// picture of it needs, and what marking would do with each point, without writing.
//
// Memory is constant whatever the file's length: a fixed number of satellite buckets
// (their width doubles whenever the file outgrows them) and at most kMaxGaps pauses
// (the longest ones), never the observations.
//
// Times are GPS seconds since the start of GPS time (1980-01-06 00:00:00), no leap
// seconds. Epoch lines are found and read as the writer finds and reads them
// (ObsLines.h); the points' outcomes come from the writer's own pass (MarkingPass.h).
//
// Errors throw orvane::Error: the file cannot be opened or read (FileError, naming the
// file), or progress cancelled the scan (MarkingCancelled, rinex/marking/MarkingRun.h).

#include "core/Error.h"
#include "core/GPSMarkerPoint.h"
#include "core/GpsTime.h"
#include "core/platform/FileSystem.h"
#include "rinex/marking/MarkingOutcome.h"
#include "rinex/marking/MarkingProgress.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// A pause between two epochs with observations, longer than one and a half times the
// shortest step between epochs seen before it.
struct DataGap {
  double start = 0.0;  // the epoch before the pause
  double end = 0.0;    // the epoch after it
};

// The epochs with observations whose time falls in one bucket.
struct SatelliteBucket {
  std::uint32_t epochs = 0;
  std::uint16_t minSatellites = 0;  // columns 30-32 of their epoch lines
  std::uint16_t maxSatellites = 0;
};

struct EpochSummary {
  static constexpr std::size_t kBuckets = 32768;
  static constexpr std::size_t kMaxGaps = 4096;

  std::uint64_t epochCount = 0;  // epochs with observations (event flag 0, 1 or 6)
  // Epoch lines with observations whose time cannot be (a month of 13, a second of
  // 1.000e+15: a corrupt line): counted here, left out of everything else.
  std::uint64_t impossibleEpochs = 0;
  double firstEpoch = 0.0;       // valid when epochCount > 0
  double lastEpoch = 0.0;        // the latest epoch, whatever the file's order
  double interval = 0.0;         // the shortest step between epochs; 0 with fewer than 2
  std::vector<DataGap> gaps;     // in time order
  // Bucket i holds the epochs in [bucketOrigin + i * bucketWidth, ... + bucketWidth).
  double bucketOrigin = 0.0;
  double bucketWidth = 1.0;
  std::vector<SatelliteBucket> buckets;
};

struct ObservationScan {
  EpochSummary epochs;
  std::vector<PointMarking> points;  // what marking would do, one per input point
  // The name of the header's first MARKER NAME record (columns 1-60, blanks either side
  // removed); empty when the header has none.
  std::wstring markerName = {};
};

// Reads the observation file at path once. progress, when given, is called at least
// once for every kProgressStep input bytes and at the end; false cancels.
ObservationScan ScanObservationFile(std::wstring_view path, const MarkerPointArray& points,
                                    const MarkingProgress& progress = {},
                                    platform::FileSystem& fileSystem = platform::SystemFileSystem());

}  // namespace orvane

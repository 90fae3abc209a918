#pragma once
// One observation file per occupation: the third output beside the marked copy and its
// "only point" form, for post-processors that take one station per file (RTKLIB, OPUS-
// style services, static processing).
//
// From an observation file and the marker points of a field book, the writer makes a
// new folder beside the input holding, for every point that "only point" mode marks, a
// file with exactly the lines that mode writes between the
// point's occupation event and the start-moving event after it (or the input's end),
// the events left out, after the input's header with the point's name, position,
// antenna height and first and last epoch (rinex/occupations/OccupationHeader.h); and
// occupations.csv, one row per point in array order, marked or not
// (rinex/occupations/OccupationsCsv.h). One pass over the input, which is only read; constant
// memory (rinex/occupations/OccupationFilesOutput.h); nothing outside the new folder is written.
//
// The folder is written under a temporary name (".<base>_points.part") and appears
// under its own, OccupationFolderName for the first free number, only when complete and
// synced, never replacing anything (core/PublishedOutput.h).
//
// Errors throw orvane::Error with a message naming the file and the reason: the input
// cannot be opened, there are no points (no folder is made then), the folder cannot be
// created; a failure once the folder exists (a write error, Cancel) removes the folder
// with everything this command put in it first, and the message says so, or why not.

#include "core/GPSMarkerPoint.h"
#include "core/platform/FileSystem.h"
#include "rinex/marking/MarkingOutcome.h"
#include "rinex/marking/MarkingProgress.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// What became of one point.
struct PointOccupation {
  PointMarking marking;
  std::wstring fileName;  // in the folder; empty when the point has no file
  std::uint64_t epochs = 0;
  std::optional<EpochTime> firstEpoch;  // four-digit years; none without a file
  std::optional<EpochTime> lastEpoch;
};

struct OccupationFolderResult {
  std::wstring path;                    // the folder written, under its final name
  std::vector<PointOccupation> points;  // one per input point, in array order
  // As in MarkedObsFile: an input that grew while it was read.
  bool inputGrew = false;
  std::uint64_t inputLengthAtOpen = 0;
};

// The folder's name number n for the input fileName: fileName without its last four
// characters, "_points_" and n (site0750.12o gives site0750_points_0); a name of fewer
// than four characters is all stem (see OutputName). For a compressed input the
// decompressed name is used, for the folder and for the files' extension
// (site0750.12d.gz gives site0750_points_0 holding ".12o" files).
std::wstring OccupationFolderName(std::wstring_view fileName, unsigned long long number);

// Writes the folder of occupations of folder/fileName. progress as for
// CreateMarkedObsFile; returning false cancels, removes the folder and throws
// MarkingCancelled.
OccupationFolderResult CreateOccupationFiles(
    std::wstring_view folder, std::wstring_view fileName, const MarkerPointArray& points,
    const MarkingProgress& progress = {},
    platform::FileSystem& fileSystem = platform::SystemFileSystem());

// As CreateOccupationFiles, with the folder of occupations made inside outputFolder (a
// work folder of the caller's, which must outlive the call) instead of beside the input.
OccupationFolderResult CreateOccupationFilesIn(
    platform::Folder& outputFolder, std::wstring_view folder, std::wstring_view fileName,
    const MarkerPointArray& points, const MarkingProgress& progress = {},
    platform::FileSystem& fileSystem = platform::SystemFileSystem());

}  // namespace orvane

#pragma once
// The marked copy of a RINEX observation file: version 2, or versions 3 and 4, told
// from the first line (rinex/RinexVersion.h); a file without a version line is read as
// version 2.
//
// From an observation file and the marker points of a field book, the writer makes a
// new file beside the input in which every occupation window [startTime, endTime] of a
// point is opened by its new-site-occupation event and closed by a start-moving event,
// and the header's antenna record carries the field book's antenna height. In "Only
// point" mode the epochs outside the windows are left out. The input is only read; the
// output is always a new file, never one that existed. Points are taken in array order,
// which should be chronological; a point whose window the file never enters is skipped.
// Memory is constant: one line of the input is held at a time.
//
// Errors throw orvane::Error (orvane::FileError for the file layer) with a message that
// names the file: the input cannot be opened or is a file Orvane cannot read (Compact
// RINEX, compressed data, a navigation file...; no output is created then), the output
// cannot be created or written (what was written stays), no points (the output keeps
// the header).
//
// The parts: RinexVersion.h tells what the input is, OutputNaming.h finds and creates
// the output, MarkingPass.h decides what goes out, MarkedCopyOutput.h writes it,
// MarkingTexts.h words the results for the user.

#include "core/Error.h"
#include "core/GPSMarkerPoint.h"
#include "core/platform/FileSystem.h"
#include "rinex/MarkingOutcome.h"
#include "rinex/MarkingProgress.h"
#include "rinex/MarkingTexts.h"
#include "rinex/OutputNaming.h"

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvane {

struct MarkedObsFile {
  std::wstring path;                  // the file written
  std::vector<PointMarking> points;   // one per input point, in array order
};

// Thrown when progress cancelled the command; the incomplete output file that this
// command created has been removed by then, or the message says why it could not be.
class MarkingCancelled : public Error {
public:
  MarkingCancelled(const std::wstring& outputPath, std::error_code removalError);
};

// Writes the marked copy of folder/fileName under the first free output path.
// headerAntennaHeight in metres goes into the header's antenna records. progress, when
// given, is called at least once for every kProgressStep input bytes and at the end.
// fileSystem: where the files are (tests inject faults through their own).
MarkedObsFile CreateMarkedObsFile(
    std::wstring_view folder, std::wstring_view fileName, const MarkerPointArray& points,
    double headerAntennaHeight, bool onlyPoint, const MarkingProgress& progress = {},
    platform::FileSystem& fileSystem = platform::SystemFileSystem());

}  // namespace orvane

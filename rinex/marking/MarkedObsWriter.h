#pragma once
// The marked copy of a RINEX observation file: version 2, or versions 3 and 4, told
// from the first line (rinex/format/RinexVersion.h); a file without a version line is read as
// version 2.
//
// From an observation file and the marker points of a field book, the writer makes a
// new file beside the input in which every occupation window [startTime, endTime] of a
// point is opened by its new-site-occupation event and closed by a start-moving event,
// and the header's antenna record carries the field book's antenna height. In "Only
// point" mode the epochs outside the windows are left out. Points are taken in array
// order, which should be chronological; a point whose window the file never enters is
// skipped. Memory is constant: one line of the input is held at a time.
//
// The input is only read, and only as far as its length when it was opened. The folder
// is opened once: the input is opened and the output created through it, so no change
// of a link in its path can send the output elsewhere. The output is written under a
// temporary name and appears under its own name only when complete, never replacing
// anything (core/PublishedOutput.h).
//
// Errors throw orvane::Error with a message that names the file and ends by saying that
// nothing was written (the temporary file is removed first): no points, the input cannot
// be opened or is a file Orvane cannot read (a zip archive, a navigation file...; refused
// before any output is created), its data section ends its lines with CR alone, the
// output cannot be created, written or published, a read fails, a compressed input is
// corrupt or cut off.
//
// A compressed input (gzip, Unix compress, Compact RINEX: rinex/compressed/) is read
// through its decoders; the output is its decompressed text, marked, and is named after
// its decompressed name (site0010.21d.gz gives site0010_0.21o).
//
// The parts: MarkingRun.h opens the input and runs the pass (MarkingPass.h decides what
// goes out), OutputNaming.h names the output, MarkedCopyOutput.h writes it, MarkingTexts.h
// words the results for the user. Cancelling throws MarkingCancelled (MarkingRun.h).

#include "core/Error.h"
#include "core/GPSMarkerPoint.h"
#include "core/platform/FileSystem.h"
#include "rinex/marking/MarkingOutcome.h"
#include "rinex/marking/MarkingProgress.h"
#include "rinex/marking/MarkingRun.h"
#include "rinex/marking/MarkingTexts.h"
#include "rinex/marking/OutputNaming.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvane {

struct MarkedObsFile {
  std::wstring path;                  // the file written
  std::vector<PointMarking> points;   // one per input point, in array order
  // The input grew while it was read (a receiver still logging): only its length at
  // opening, inputLengthAtOpen bytes, was read.
  bool inputGrew = false;
  std::uint64_t inputLengthAtOpen = 0;
};

// Writes the marked copy of folder/fileName under the first free output name in folder
// (OutputName). fileName is one name, exactly as given (no separator; blanks and line
// ends are part of it).
// headerAntennaHeight in metres goes into the header's antenna records. progress, when
// given, is called at least once for every kProgressStep input bytes and at the end.
// fileSystem: where the files are (tests inject faults through their own).
MarkedObsFile CreateMarkedObsFile(
    std::wstring_view folder, std::wstring_view fileName, const MarkerPointArray& points,
    double headerAntennaHeight, bool onlyPoint, const MarkingProgress& progress = {},
    platform::FileSystem& fileSystem = platform::SystemFileSystem());

}  // namespace orvane

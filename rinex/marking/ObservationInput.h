#pragma once
// Opening an observation file for one of the writers: its folder first, then the file
// through that folder (so that the output, created through the same folder, lands
// beside it whatever happens to the path meanwhile), then its first line, which tells
// the version. A compressed file (gzip, Unix compress, Compact RINEX:
// rinex/compressed/ObservationText.h) is read through its decoders: the lines are its
// RINEX text. A file Orvane cannot read is refused here, before any output exists.
//
// Errors throw orvane::FileError naming the file when the folder or the file cannot be
// opened, and orvane::Error (ending "Nothing was written.") when the file is something
// else than an observation file Orvane reads (rinex/format/RinexVersion.h).

#include "core/DL_ReadFile.h"
#include "core/platform/FileSystem.h"
#include "rinex/compressed/ObservationText.h"
#include "rinex/format/RinexVersion.h"

#include <memory>
#include <string>
#include <string_view>

namespace orvane {

struct ObservationInput {
  std::unique_ptr<platform::Folder> folder;  // the folder that holds the file
  std::string_view firstLine;  // read already; valid until input reads on
  RecordForm form = RecordForm::Rinex2;
  ObservationLayers layers;  // the compressions read through
  // The name of the text read (rinex/compressed/CompressedNames.h): the file's name, or
  // its decompressed name; the outputs are named after it.
  std::wstring plainName;
};

// Opens fileName in folder into input (a reader not yet opened).
ObservationInput OpenObservationInput(std::wstring_view folder, std::wstring_view fileName,
                                      platform::FileSystem& fileSystem, DL_ReadFile& input);

}  // namespace orvane

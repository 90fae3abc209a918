#pragma once
// Opening an observation file for one of the writers: its folder first, then the file
// through that folder (so that the output, created through the same folder, lands
// beside it whatever happens to the path meanwhile), then its first line, which tells
// the version. A file Orvane cannot read is refused here, before any output exists.
//
// Errors throw orvane::FileError naming the file when the folder or the file cannot be
// opened, and orvane::Error (ending "Nothing was written.") when the file is something
// else than an observation file Orvane reads (rinex/format/RinexVersion.h).

#include "core/DL_ReadFile.h"
#include "core/platform/FileSystem.h"
#include "rinex/format/RinexVersion.h"

#include <memory>
#include <string_view>

namespace orvane {

struct ObservationInput {
  std::unique_ptr<platform::Folder> folder;  // the folder that holds the file
  std::string_view firstLine;  // read already; valid until input reads on
  RecordForm form = RecordForm::Rinex2;
};

// Opens fileName in folder into input (a reader not yet opened).
ObservationInput OpenObservationInput(std::wstring_view folder, std::wstring_view fileName,
                                      platform::FileSystem& fileSystem, DL_ReadFile& input);

}  // namespace orvane

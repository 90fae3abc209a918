#pragma once
// A solve report's CSV or GeoJSON (solve/ReportText.h) saved as a new file, as every
// output of Orvane is saved (core/PublishedOutput.h): written under a temporary dot-name
// in the folder of path, made durable, and given its name only when complete; never over
// an existing file, so that a report a surveyor kept is never lost to a later run.
//
// Errors throw orvane::Error (FileError) naming the file: the folder cannot be opened,
// the temporary file cannot be created or written, the name is taken (Exact). The
// unpublished file is removed.

#include "core/platform/FileSystem.h"

#include <string>
#include <string_view>

namespace orvane::solve {

enum class ReportNaming {
  // path's name, else the first free of name_1.ext, name_2.ext, ... (the extension after
  // the last "."): for orvane-cli, which asks no one.
  Numbered,
  // path's name alone, refused when taken: for a name chosen in a save dialog.
  Exact,
};

// The name for number n of an output named name: name itself for 0, then name_n.ext.
std::wstring NumberedReportName(const std::wstring& name, unsigned long long number);

// Writes bytes as a new file at path, named by naming; returns the path written.
std::wstring PublishReport(std::wstring_view path, std::string_view bytes, ReportNaming naming,
                           platform::FileSystem& fileSystem = platform::SystemFileSystem());

}  // namespace orvane::solve

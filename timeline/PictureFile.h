#pragma once
// A picture (the bytes of an SVG or PNG file) saved as a new file at a path the user
// chose, as every output of Orvane is saved (core/PublishedOutput.h): written under a
// temporary dot-name beside it, made durable, and given its name only when complete;
// never through a link, never over an existing file.
//
// Errors throw orvane::Error naming the file and saying what became of the picture
// ("Nothing was written."): the folder cannot be opened, the name is taken, a write or
// the sync fails. keepGoing, when given, is asked between blocks of the write and before
// the picture is given its name; false removes the picture and throws MarkingCancelled.

#include "core/platform/FileSystem.h"

#include <functional>
#include <string>
#include <string_view>

namespace orvane::timeline {

// Returns the path the picture was published under (path itself).
std::wstring SavePicture(std::wstring_view path, std::string_view bytes,
                         const std::function<bool()>& keepGoing = {},
                         platform::FileSystem& fileSystem = platform::SystemFileSystem());

}  // namespace orvane::timeline

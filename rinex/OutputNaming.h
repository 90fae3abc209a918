#pragma once
// Where the marked copy of an observation file goes: a new name beside the input, never
// one that exists.

#include "core/platform/BufferedOutput.h"
#include "core/platform/FileSystem.h"

#include <string>
#include <string_view>

namespace orvane {

// The output path for fileName in folder: folder, the platform's separator (added even
// when folder ends in one), fileName without its last four characters, "_", n and those
// four characters, for the first n = 0, 1, ... that names nothing.
std::wstring MakeOutputPath(std::wstring_view folder, std::wstring_view fileName,
                           platform::FileSystem& fileSystem = platform::SystemFileSystem());

// Creates the first free output path (MakeOutputPath) as output's file and returns it.
// A name taken between the test and the creation (another program, another instance)
// is passed over and the search goes on: nothing is replaced. Throws FileError naming
// the path when the OS refuses the creation for any other reason.
std::wstring CreateFirstFreeOutputFile(std::wstring_view folder, std::wstring_view fileName,
                                       platform::FileSystem& fileSystem,
                                       platform::BufferedOutput& output);

}  // namespace orvane

#pragma once
// The files handed to the engine, checked first: RTKLIB decompresses a compressed input
// beside it and deletes files there afterwards, so it is never given one. A compressed
// file (gzip, Unix compress, zip, Compact RINEX, told by its name or its first bytes) is
// refused with a message saying to decompress it first.

#include "core/platform/FileSystem.h"

#include <string_view>

namespace orvane::solve {

// True when fileName ends in .gz, .Z, .zip, .crx or a RINEX 2 Compact RINEX extension
// (.yyd: two digits and "d", any case).
bool HasCompressedName(std::wstring_view fileName);

// Refuses the file at path, the role's file ("rover observation file", "base observation
// file", "navigation file"), when compressed by name or content; errors throw
// orvane::Error naming path (FileError when it cannot be opened).
void CheckEngineInput(std::wstring_view path, std::wstring_view role,
                      platform::FileSystem& fileSystem = platform::SystemFileSystem());

}  // namespace orvane::solve

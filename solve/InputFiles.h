#pragma once
// The files handed to the engine. RTKLIB decompresses a compressed input beside it and
// deletes files there afterwards, so it is never given one: a compressed file (gzip,
// Unix compress, Compact RINEX, stacked too; told by its first bytes) is decoded into the
// solve's work folder and the engine reads that copy. So is a file whose name alone
// would make RTKLIB decompress it. A zip archive is refused: Orvane does not read zip.

#include "core/platform/FileSystem.h"
#include "solve/WorkFolder.h"

#include <functional>
#include <string>
#include <string_view>

namespace orvane::solve {

// True when fileName ends in .gz, .Z, .zip, .crx or a RINEX 2 Compact RINEX extension
// (.yyd: two digits and "d", any case): names RTKLIB decompresses.
bool HasCompressedName(std::wstring_view fileName);

// The path the engine is given for the file at path, the role's file ("rover observation
// file", "base observation file", "navigation file"): path itself when its bytes are
// plain and its name is no compressed one; else the path of its text decoded into work
// as "<tag>-<decompressed name>" ("<tag>.rnx" when that name would still be taken as
// compressed). tag tells the inputs apart ("rover", "base", "nav1", ...).
// stop is asked after each piece written. Errors: the file cannot be opened or read
// (FileError naming path), a zip archive or a corrupt compressed file (orvane::Error
// naming path), the copy cannot be written (FileError naming it); SolveCancelled when
// stop says so.
std::wstring PrepareEngineInput(std::wstring_view path, std::wstring_view role,
                                std::wstring_view tag, WorkFolder& work,
                                const std::function<bool()>& stop,
                                platform::FileSystem& fileSystem = platform::SystemFileSystem());

}  // namespace orvane::solve

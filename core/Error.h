#pragma once
// Errors that end a command: every failure that the user must hear about reaches the
// caller as an orvane::Error whose message names the file and says what went wrong.
// The core never shows anything itself; front ends print or display message().
//
// How each layer reports a failure:
// - The fixed interfaces of the original design return 1 or 0 (DL_ReadFile::Open,
//   RW5PointReader::Load) and keep the reason as a std::error_code (OpenError()),
//   worded for the user by DescribeOpenError.
// - The platform seam (core/platform/, whose Error.h defines Error and FileError) returns a std::error_code where opening or
//   creating a file may fail for expected reasons (not there, in use, name taken),
//   so that the caller decides; it throws FileError when reading, writing or closing
//   an open file fails.
// - Everything above throws Error (FileError for one file's failure) with the whole
//   message. The front ends catch Error, and std::exception too (std::bad_alloc
//   above all), so that no failure ends the program without a word.

#include "core/platform/Error.h"

#include <string>
#include <system_error>

namespace orvane {

// Why a file could not be opened for reading (platform::FileSystem::OpenForReading's
// errors), in the user's words: "it is in use by another program", "it is a folder", ...
std::wstring DescribeOpenError(std::error_code reason);

}  // namespace orvane

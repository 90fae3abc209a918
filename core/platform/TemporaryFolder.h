#pragma once
// A folder of the program's own among the system's temporary files, for work files that
// nobody else is meant to see (the inputs and outputs of an external engine), and its
// removal with everything inside.

#include <string>
#include <string_view>
#include <system_error>

namespace orvane::platform {

// Creates a new empty folder, readable by this user alone where the OS has such rights,
// whose name starts with prefix, in the system's folder for temporary files (TMPDIR or
// /tmp; on Windows GetTempPath); returns its path. error is set, and the result empty,
// when it cannot be created.
std::wstring CreateTemporaryFolder(std::wstring_view prefix, std::error_code& error);

// Removes the folder path and everything in it, links removed rather than followed. The
// first error met; removal goes on past it.
std::error_code RemoveFolderTree(std::wstring_view path);

}  // namespace orvane::platform

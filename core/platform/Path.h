#pragma once
// Paths as the program handles them: wide strings, joined with this platform's
// separator and handed to the OS as bytes of the locale's character set (see
// TextCodec.h), so that a name read from a folder listing reaches the OS unchanged.

#include <string>
#include <string_view>
#include <utility>

namespace orvane::platform {

// The separator between a folder and a name.
#ifdef _WIN32
inline constexpr wchar_t kPathSeparator = L'\\';
#else
inline constexpr wchar_t kPathSeparator = L'/';
#endif

// folder, one separator, name; the separator is added even when folder ends in one
// (on Windows, a folder that ends in "\" or "/" takes none: "C:\" stays a root).
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);

// The folder part of path and its file name: "." for a bare name, the root itself for
// a name in the root ("/"; on Windows "C:\" or "\"). On Windows both "\" and "/"
// separate, and "C:name" (in the current folder of drive C) gives "C:.".
std::pair<std::wstring, std::wstring> SplitPath(std::wstring_view path);

// The bytes the OS takes for path.
std::string NativePath(std::wstring_view path);

}  // namespace orvane::platform

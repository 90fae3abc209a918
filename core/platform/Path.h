#pragma once
// Paths as the program handles them: wide strings, joined with this platform's
// separator and handed to the OS as bytes of the locale's character set (see
// TextCodec.h), so that a name read from a folder listing reaches the OS unchanged.

#include <string>
#include <string_view>

namespace orvane::platform {

// The separator between a folder and a name.
#ifdef _WIN32
inline constexpr wchar_t kPathSeparator = L'\\';
#else
inline constexpr wchar_t kPathSeparator = L'/';
#endif

// folder, one separator, name; a folder that ends in a separator takes none ("/" and
// "x" give "/x"; on Windows "\" or "/": "C:\" stays a root).
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);

// A path cut at its last separator. On Windows both "\\" and "/" separate, a root keeps
// its separator ("C:\\", "\\") and "C:name" (in the current folder of drive C) gives "C:.".
struct PathParts {
  std::wstring folder;    // "." when the path has no separator; the separator alone for the root
  std::wstring fileName;  // what follows the last separator (empty when the path ends in one)
};
PathParts SplitPath(std::wstring_view path);

// The bytes the OS takes for path.
std::string NativePath(std::wstring_view path);

}  // namespace orvane::platform

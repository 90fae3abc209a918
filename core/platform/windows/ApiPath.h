#pragma once
// A path as the wide Windows file functions take it: as given when it fits in MAX_PATH,
// otherwise made absolute and given the "\\?\" prefix that lifts the limit (the prefix
// also turns off Windows' clean-up of the path, hence the full path first).

#include <string>
#include <string_view>

namespace orvane::platform {

std::wstring ApiPath(std::wstring_view path);

}  // namespace orvane::platform

#include "core/platform/Path.h"

#include "core/platform/TextCodec.h"

namespace orvane::platform {

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
  std::wstring path(folder);
  path += kPathSeparator;
  path += name;
  return path;
}

std::string NativePath(std::wstring_view path) { return EncodeText(path); }

}  // namespace orvane::platform

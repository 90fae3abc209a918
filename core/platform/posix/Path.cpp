#include "core/platform/Path.h"

#include "core/platform/TextCodec.h"

namespace orvane::platform {

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
  std::wstring path(folder);
  path += kPathSeparator;
  path += name;
  return path;
}

std::pair<std::wstring, std::wstring> SplitPath(std::wstring_view path) {
  const std::size_t slash = path.rfind(kPathSeparator);
  if (slash == std::wstring_view::npos) {
    return {L".", std::wstring(path)};
  }
  const std::wstring_view folder = path.substr(0, slash);
  return {folder.empty() ? L"/" : std::wstring(folder), std::wstring(path.substr(slash + 1))};
}

std::string NativePath(std::wstring_view path) { return EncodeText(path); }

}  // namespace orvane::platform

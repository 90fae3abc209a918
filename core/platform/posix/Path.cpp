#include "core/platform/Path.h"

#include "core/platform/TextCodec.h"

namespace orvane::platform {

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
  std::wstring path;
  path.reserve(folder.size() + 1 + name.size());
  path += folder;
  if (path.empty() || path.back() != kPathSeparator) {
    path += kPathSeparator;
  }
  path += name;
  return path;
}

PathParts SplitPath(std::wstring_view path) {
  const std::size_t separator = path.rfind(kPathSeparator);
  if (separator == std::wstring_view::npos) {
    return {L".", std::wstring(path)};
  }
  const std::wstring_view folder = path.substr(0, separator);
  return {folder.empty() ? std::wstring(1, kPathSeparator) : std::wstring(folder),
          std::wstring(path.substr(separator + 1))};
}

std::string NativePath(std::wstring_view path) { return EncodeText(path); }

}  // namespace orvane::platform

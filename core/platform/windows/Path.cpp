#include "core/platform/Path.h"

#include "core/platform/TextCodec.h"

namespace orvane::platform {
namespace {

bool IsSeparator(wchar_t unit) { return unit == L'\\' || unit == L'/'; }

bool IsDriveLetter(wchar_t unit) {
  return (unit >= L'A' && unit <= L'Z') || (unit >= L'a' && unit <= L'z');
}

}  // namespace

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
  std::wstring path(folder);
  if (path.empty() || !IsSeparator(path.back())) {
    path += kPathSeparator;
  }
  path += name;
  return path;
}

PathParts SplitPath(std::wstring_view path) {
  const bool hasDrive = path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == L':';
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring_view::npos) {
    if (hasDrive) {
      return {std::wstring(path.substr(0, 2)) + L".", std::wstring(path.substr(2))};
    }
    return {L".", std::wstring(path)};
  }
  std::wstring_view folder = path.substr(0, separator);
  // The root keeps its separator: "C:\" and "\" are folders, "C:" and "" are not.
  if (folder.empty() || (hasDrive && folder.size() == 2)) {
    folder = path.substr(0, separator + 1);
  }
  return {std::wstring(folder), std::wstring(path.substr(separator + 1))};
}

std::string NativePath(std::wstring_view path) { return EncodeText(path); }

}  // namespace orvane::platform

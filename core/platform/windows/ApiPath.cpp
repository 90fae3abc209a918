#include "core/platform/windows/ApiPath.h"

#include <windows.h>

namespace orvane::platform {

std::wstring ApiPath(std::wstring_view path) {
  constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
  constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";
  std::wstring given(path);
  if (path.size() < MAX_PATH || path.starts_with(kLongPrefix) ||
      path.starts_with(kDevicePrefix)) {
    return given;
  }
  const DWORD needed = ::GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (needed == 0) {
    return given;  // the OS's error comes from the call that uses the path
  }
  std::wstring full(needed, L'\0');
  const DWORD length = ::GetFullPathNameW(given.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) {
    return given;
  }
  full.resize(length);
  if (full.starts_with(L"\\\\")) {
    return std::wstring(kLongPrefix) + L"UNC\\" + full.substr(2);  // \\server\share
  }
  return std::wstring(kLongPrefix) + full;
}

}  // namespace orvane::platform

#include "core/platform/TemporaryFolder.h"

#include "core/platform/Path.h"
#include "core/platform/windows/ApiPath.h"
#include "core/platform/windows/WindowsError.h"

#include <windows.h>

#include <filesystem>
#include <string>

namespace orvane::platform {

std::wstring CreateTemporaryFolder(std::wstring_view prefix, std::error_code& error) {
  wchar_t root[MAX_PATH + 1];
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, root);
  if (length == 0 || length > MAX_PATH) {
    error = LastWindowsError();
    return {};
  }
  // A name from the process and a counter, the next one when it is taken: the folder is
  // created new, so two programs never share one.
  const std::wstring base = JoinPath(std::wstring(root, length), prefix) +
                            std::to_wstring(::GetCurrentProcessId()) + L"-";
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    const std::wstring path = base + std::to_wstring(::GetTickCount() + attempt);
    if (::CreateDirectoryW(ApiPath(path).c_str(), nullptr)) {
      error.clear();
      return path;
    }
    if (::GetLastError() != ERROR_ALREADY_EXISTS) {
      error = LastWindowsError();
      return {};
    }
  }
  error = std::make_error_code(std::errc::file_exists);
  return {};
}

std::error_code RemoveFolderTree(std::wstring_view path) {
  std::error_code error;
  std::filesystem::remove_all(std::filesystem::path(std::wstring(path)), error);
  return error;
}

}  // namespace orvane::platform

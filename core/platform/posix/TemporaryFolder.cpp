#include "core/platform/TemporaryFolder.h"

#include "core/platform/Path.h"
#include "core/platform/TextCodec.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace orvane::platform {

std::wstring CreateTemporaryFolder(std::wstring_view prefix, std::error_code& error) {
  const char* root = std::getenv("TMPDIR");
  std::string pattern = root != nullptr && *root != '\0' ? root : "/tmp";
  pattern += "/" + NativePath(prefix) + "XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {  // mode 0700
    error = std::error_code(errno, std::generic_category());
    return {};
  }
  error.clear();
  return DecodeText(pattern);
}

std::error_code RemoveFolderTree(std::wstring_view path) {
  std::error_code error;
  std::filesystem::remove_all(std::filesystem::path(NativePath(path)), error);
  return error;
}

}  // namespace orvane::platform

#include "core/platform/Path.h"

#include "core/platform/TextCodec.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace orvane::platform {

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
  std::wstring path(folder);
  path += kPathSeparator;
  path += name;
  return path;
}

std::string NativePath(std::wstring_view path) { return EncodeText(path); }

bool PathExists(std::wstring_view path) {
  struct stat status {};
  return ::lstat(NativePath(path).c_str(), &status) == 0;
}

std::error_code RemoveFile(std::wstring_view path) {
  if (::unlink(NativePath(path).c_str()) != 0) {
    return {errno, std::generic_category()};
  }
  return {};
}

}  // namespace orvane::platform

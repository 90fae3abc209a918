#include "core/Error.h"

namespace orvane {

std::wstring DescribeOpenError(std::error_code reason) {
  if (reason == std::errc::device_or_resource_busy) {
    return L"it is in use by another program";
  }
  if (reason == std::errc::is_a_directory) {
    return L"it is a folder";
  }
  if (reason == std::errc::invalid_argument) {
    return L"it is not a regular file";
  }
  return DescribeError(reason);
}

}  // namespace orvane

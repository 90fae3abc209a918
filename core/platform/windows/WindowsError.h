#pragma once
// Windows error codes (GetLastError) as the std::error_code values that the rest of the
// program tests and describes: the ones the POSIX build reports too become the generic
// conditions, so that messages read alike on both ("No such file or directory"); any
// other stays a system error with Windows' own text.

#include <system_error>

namespace orvane::platform {

std::error_code WindowsError(unsigned long code);

// WindowsError(GetLastError()).
std::error_code LastWindowsError();

}  // namespace orvane::platform

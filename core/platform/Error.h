#pragma once
// The errors every layer throws, from the platform seam up: an orvane::Error carries the
// whole message for the user; a FileError is one file's failure (open, read, write,
// close), naming the file and the reason. core/Error.h says how each layer reports.

#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace orvane {

class Error : public std::runtime_error {
public:
  // message: the full text for the user, wide so that it can carry any path.
  explicit Error(std::wstring message);

  const std::wstring& message() const noexcept { return message_; }

private:
  std::wstring message_;
};

// A failure of the file layer (open, read, write, close) on one file.
class FileError : public Error {
public:
  // what: the failed action ("Cannot write"), path: the file, reason: the OS error.
  FileError(std::wstring_view what, std::wstring_view path, std::error_code reason);
  // what, path and a reason already phrased for the user.
  FileError(std::wstring_view what, std::wstring_view path, std::wstring_view reason);
};

// The OS's own text for an error code, decoded for display.
std::wstring DescribeError(std::error_code reason);

}  // namespace orvane

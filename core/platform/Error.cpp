#include "core/platform/Error.h"

#include "core/platform/TextCodec.h"

namespace orvane {

Error::Error(std::wstring message)
    : std::runtime_error(platform::EncodeText(message)), message_(std::move(message)) {}

FileError::FileError(std::wstring_view what, std::wstring_view path, std::error_code reason)
    : FileError(what, path, DescribeError(reason)) {}

FileError::FileError(std::wstring_view what, std::wstring_view path, std::wstring_view reason)
    : Error(std::wstring(what) + L" \"" + std::wstring(path) + L"\": " + std::wstring(reason)) {}

std::wstring DescribeError(std::error_code reason) {
  return platform::DecodeText(reason.message());
}

}  // namespace orvane

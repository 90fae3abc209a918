#include "tests/support/ForeignHold.h"

#include <windows.h>

#include <stdexcept>

namespace orvane::test {

ForeignHold::ForeignHold(const std::filesystem::path& file) {
  const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("cannot open " + file.string() + " exclusively");
  }
  handle_ = handle;
}

ForeignHold::~ForeignHold() { Release(); }

void ForeignHold::Release() {
  if (handle_ != nullptr) {
    ::CloseHandle(handle_);
    handle_ = nullptr;
  }
}

}  // namespace orvane::test

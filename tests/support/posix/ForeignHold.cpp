#include "tests/support/ForeignHold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace orvane::test {
namespace {

int Descriptor(void* handle) { return static_cast<int>(reinterpret_cast<std::intptr_t>(handle)) - 1; }
void* Handle(int descriptor) { return reinterpret_cast<void*>(std::intptr_t{descriptor} + 1); }

}  // namespace

ForeignHold::ForeignHold(const std::filesystem::path& file) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    throw std::runtime_error("cannot open " + file.string());
  }
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    ::close(descriptor);
    throw std::runtime_error("cannot lock " + file.string());
  }
  handle_ = Handle(descriptor);
}

ForeignHold::~ForeignHold() { Release(); }

void ForeignHold::Release() {
  if (handle_ != nullptr) {
    ::close(Descriptor(handle_));  // closing ends the lock
    handle_ = nullptr;
  }
}

}  // namespace orvane::test

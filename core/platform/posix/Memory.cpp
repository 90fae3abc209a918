#include "core/platform/Memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace orvane::platform {

void AdviseLargePages(void* start, std::size_t bytes) noexcept {
#ifdef MADV_HUGEPAGE
  const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t first = (begin + pageSize - 1) / pageSize * pageSize;
  const std::uintptr_t last = (begin + bytes) / pageSize * pageSize;
  if (first < last) {
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  }
#else
  (void)start;
  (void)bytes;
#endif
}

}  // namespace orvane::platform

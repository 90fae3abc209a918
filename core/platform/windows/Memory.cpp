#include "core/platform/Memory.h"

namespace orvane::platform {

// Windows gives large pages only to accounts holding a privilege users lack.
void AdviseLargePages(void*, std::size_t) noexcept {}

}  // namespace orvane::platform

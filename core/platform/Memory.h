#pragma once
// Hints to the OS about how the program uses a block of memory.

#include <cstddef>

namespace orvane::platform {

// Asks the OS to back the whole pages inside [start, start + bytes) with large pages
// where it offers them on request (Linux's transparent huge pages in "madvise" mode),
// so that filling a block of many megabytes costs a few page faults instead of one per
// 4 KiB. Only a hint: it changes no content, and nothing happens where it is refused or
// unknown (Windows).
void AdviseLargePages(void* start, std::size_t bytes) noexcept;

}  // namespace orvane::platform

// The field book loader on any bytes: it must never crash, and every point it makes
// must have come from a GPS record (so there are never more points than lines).

#include "core/RW5PointReader.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static orvane::fuzz::InMemoryFileSystem files;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  constexpr std::wstring_view kPath = L"/fuzz/book.rw5";
  files.Put(kPath, bytes);
  orvane::RW5PointReader reader;
  orvane::fuzz::Check(reader.Load(kPath, files) == 1);
  const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  orvane::fuzz::Check(reader.m_points.size() <= lines);
  return 0;
}

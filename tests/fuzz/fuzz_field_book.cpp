// The field book loader on any bytes: it must never crash, and every point it makes
// must have come from a GPS record (so there are never more points than lines).

#include "core/RW5PointReader.h"
#include "core/platform/TextCodec.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::wstring path =
      orvane::platform::DecodeText(orvane::fuzz::WriteWorkFile("book.rw5", bytes));
  orvane::RW5PointReader reader;
  if (reader.Load(path) != 1) {
    std::abort();
  }
  const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  if (reader.m_points.size() > lines) {
    std::abort();
  }
  return 0;
}

#pragma once
// Where the line feeds of one chunk of bytes are: a bit per byte, built once per chunk
// 16 bytes at a time, so that finding the end of each of the many short lines of a
// RINEX file costs a few instructions instead of a search.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace orvane {

template <std::size_t Capacity>
class LineFeedIndex {
public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // Indexes bytes[0, size); size <= Capacity.
  void Build(const char* bytes, std::size_t size);

  // The position of the first line feed in [from, limit), or npos; limit <= the size
  // given to Build.
  std::size_t Find(std::size_t from, std::size_t limit) const {
    std::size_t word = from / 64;
    std::uint64_t bits = words_[word] & (~std::uint64_t{0} << (from % 64));
    for (;;) {
      if (bits != 0) {
        const std::size_t position = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        return position < limit ? position : npos;
      }
      if (++word * 64 >= limit) {
        return npos;
      }
      bits = words_[word];
    }
  }

private:
  std::array<std::uint64_t, (Capacity + 63) / 64> words_{};
};

}  // namespace orvane

#include "core/LineFeedIndex.inl"

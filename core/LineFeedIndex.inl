// The building of LineFeedIndex: SSE2 where the processor has it, bytes one by one
// elsewhere.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvane {

template <std::size_t Capacity>
void LineFeedIndex<Capacity>::Build(const char* bytes, std::size_t size) {
  std::size_t word = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i lineFeed = _mm_set1_epi8('\n');
  for (; i + 64 <= size; i += 64, ++word) {
    std::uint64_t bits = 0;
    for (std::size_t part = 0; part < 4; ++part) {
      const __m128i block =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 16 * part));
      const auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineFeed)));
      bits |= std::uint64_t{mask} << (16 * part);
    }
    words_[word] = bits;
  }
#endif
  for (; i < size; i += 64, ++word) {
    std::uint64_t bits = 0;
    for (std::size_t bit = 0; bit < 64 && i + bit < size; ++bit) {
      bits |= std::uint64_t{bytes[i + bit] == '\n'} << bit;
    }
    words_[word] = bits;
  }
}

}  // namespace orvane

// Finding every line end of one read chunk: the SSE2 bit index the reader uses
// (core/LineFeedIndex.h) against a plain memchr loop over the same bytes.

#include "core/LineFeedIndex.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The reader's chunk: 38,560 bytes, as DL_ReadFile reads them.
constexpr std::size_t kChunkBytes = 38560;

// A chunk of RINEX 2 observation data: an epoch line, then full 80-column observation
// lines; about 80 bytes a line, the last one cut where the chunk ends.
const std::string& Chunk() {
  static const std::string chunk = [] {
    const std::string epoch =
        " 24  5 14 10  0  0.0000000  0 12G01G04G05G06G07G08G11G20G24G25G26G30\n";
    const std::string observation =
        "  22678832.995   119178061.281 7  92866013.378 6  22678834.193        2233.456\n";
    std::string text;
    while (text.size() < kChunkBytes) {
      text += epoch;
      for (int satellite = 0; satellite < 12; ++satellite) {
        text += observation;
      }
    }
    text.resize(kChunkBytes);
    return text;
  }();
  return chunk;
}

// Both loops add up the positions of the line feeds they find, so that the two can be
// checked against each other and neither can be optimised away.
std::size_t LineEndsByIndex(const std::string& chunk) {
  static orvane::LineFeedIndex<kChunkBytes> index;
  index.Build(chunk.data(), chunk.size());
  std::size_t sum = 0;
  for (std::size_t from = 0;;) {
    const std::size_t lineFeed = index.Find(from, chunk.size());
    if (lineFeed == index.npos) {
      return sum;
    }
    sum += lineFeed;
    from = lineFeed + 1;
  }
}

std::size_t LineEndsByMemchr(const std::string& chunk) {
  const char* const begin = chunk.data();
  const char* const end = begin + chunk.size();
  std::size_t sum = 0;
  for (const char* from = begin;;) {
    const void* lineFeed = std::memchr(from, '\n', static_cast<std::size_t>(end - from));
    if (lineFeed == nullptr) {
      return sum;
    }
    const char* const at = static_cast<const char*>(lineFeed);
    sum += static_cast<std::size_t>(at - begin);
    from = at + 1;
  }
}

// Times lineEnds over the chunk, once both loops are known to agree.
void TimeLineEnds(benchmark::State& state, std::size_t (*lineEnds)(const std::string&)) {
  const std::string& chunk = Chunk();
  if (LineEndsByIndex(chunk) != LineEndsByMemchr(chunk)) {
    state.SkipWithError("the two loops found different line ends");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(lineEnds(chunk));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(chunk.size()));
}

void BM_ChunkLineEndsByIndex(benchmark::State& state) { TimeLineEnds(state, LineEndsByIndex); }
BENCHMARK(BM_ChunkLineEndsByIndex);

void BM_ChunkLineEndsByMemchr(benchmark::State& state) { TimeLineEnds(state, LineEndsByMemchr); }
BENCHMARK(BM_ChunkLineEndsByMemchr);

}  // namespace

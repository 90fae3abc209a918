// The per-line work of the writer: the text view, the epoch test and the epoch time,
// and the formatting of the records it inserts.

#include "rinex/ObsLines.h"
#include "rinex/ObsRecords.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 4> kDataLines = {
    " 24  5 14 10 00 30.0000000  0 12G01G04G05G06G07G08G11G20G24G25G26G30\n",
    "  22678832.995   119178061.281 7  92866013.378 6  22678834.193        2233.456\n",
    "      1740.111          44.500          39.250\n",
    "                                G02G09\n",
};

void BM_EpochTest(benchmark::State& state) {
  std::wstring scratch;
  std::size_t epochs = 0;
  for (auto _ : state) {
    for (const std::string_view line : kDataLines) {
      const std::wstring_view text = orvane::TextViewPrefix(line, 26, scratch);
      if (orvane::IsEpochLine(text)) {
        benchmark::DoNotOptimize(orvane::ParseEpochLine(text));
        ++epochs;
      }
    }
  }
  benchmark::DoNotOptimize(epochs);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kDataLines.size()));
}
BENCHMARK(BM_EpochTest);

void BM_OccupationEvent(benchmark::State& state) {
  orvane::GPSMarkerPoint point;
  point.name = L"CP17";
  point.x = -1288653.8961;
  point.y = -4720510.9220;
  point.z = 4079842.1298;
  point.antennaHeight = 2.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(orvane::NewSiteOccupationEvent(point));
  }
}
BENCHMARK(BM_OccupationEvent);

}  // namespace

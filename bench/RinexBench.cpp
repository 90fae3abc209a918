// The per-line work of the writer: the text view, the epoch test and the epoch time (of
// RINEX 2 and RINEX 3 lines), and the formatting of the records it inserts.

#include "rinex/format/ObsLines.h"
#include "rinex/format/ObsRecords.h"
#include "rinex/format/Rinex3Lines.h"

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

// The same for RINEX 3: an epoch record and three observation records.
constexpr std::array<std::string_view, 4> kRinex3DataLines = {
    "> 2024 05 14 10 00 30.0000000  0 12\n",
    "G01  22678832.995   119178061.2817         44.500    22678834.193    92866013.3786\n",
    "G04  21545460.508   113222133.4937         45.750    21545462.659    88225018.4816\n",
    "R09  22608259.047   120726836.6751         39.250    22608260.313    93898685.4511\n",
};

void BM_Rinex3EpochTest(benchmark::State& state) {
  std::wstring scratch;
  std::size_t epochs = 0;
  for (auto _ : state) {
    for (const std::string_view line : kRinex3DataLines) {
      if (orvane::IsRinex3EpochPiece(line, scratch)) {
        benchmark::DoNotOptimize(
            orvane::ParseRinex3EpochLine(orvane::TextViewPrefix(line, 29, scratch)));
        ++epochs;
      }
    }
  }
  benchmark::DoNotOptimize(epochs);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRinex3DataLines.size()));
}
BENCHMARK(BM_Rinex3EpochTest);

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

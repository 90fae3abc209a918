// The field book: loading a book of one million lines (the window's case, and the first
// half of `orvane-cli points`), and the text of one point's block (its second half).

#include "core/PointBlock.h"
#include "core/RW5PointReader.h"
#include "core/platform/TextCodec.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kLines = 1000000;

// One million CR LF lines, made once: a job header, then occupations of six lines (GPS,
// GS, GT and three notes) as a data collector writes them, the last one cut off after
// its GPS line.
const std::filesystem::path& MillionLineFieldBook() {
  static const std::filesystem::path path = [] {
    const auto file = std::filesystem::temp_directory_path() / "orvane-bench-million-lines.rw5";
    std::ofstream out(file, std::ios::binary);
    out << "JB,NMBENCH,DT05-14-2024,TM07:48:21\r\nMO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\r\n"
           "LS,HR2.0000\r\n";
    int lines = 3;
    for (int point = 1; lines < kLines; ++point) {
      char block[640];
      // Five minutes each, a minute apart, from 2024-05-14 on (GPS week 2314).
      constexpr long kWeek = 604800000L;
      const long start = 2314 * kWeek + 172800000L + point * 360000L;
      const long end = start + 300000L;
      const int length = std::snprintf(
          block, sizeof block,
          "GPS,PNP%04d,LA40.000315842655,LN-105.154784659839,EL1610.545417,--BM\r\n"
          "--GS,PNP%04d,N 378897.4155,E 934548.2854,EL1608.5454,--BM\r\n"
          "--GT,PNP%04d,SW%ld,ST%ld,EW%ld,ET%ld\r\n"
          "--HRMS:0.017, VRMS:0.029, STATUS:FIXED, SATS:19, AGE:1.0, PDOP:1.305, HDOP:0.619, "
          "VDOP:1.149, TDOP:0.810, GDOP:1.536\r\n"
          "--DT05-13-2024\r\n--TM18:04:42\r\n",
          point, point, point, start / kWeek, start % kWeek, end / kWeek, end % kWeek);
      std::string text(block, static_cast<std::size_t>(length));
      for (std::size_t at = 0; at < text.size() && lines < kLines; ++lines) {
        const std::size_t lineEnd = text.find('\n', at) + 1;
        out << text.substr(at, lineEnd - at);
        at = lineEnd;
      }
    }
    return file;
  }();
  return path;
}

void BM_LoadFieldBook(benchmark::State& state) {
  const std::wstring path = orvane::platform::DecodeText(MillionLineFieldBook().string());
  std::size_t points = 0;
  for (auto _ : state) {
    orvane::RW5PointReader reader;
    reader.Load(path);
    points = reader.m_points.size();
    benchmark::DoNotOptimize(reader.m_points.data());
  }
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_LoadFieldBook)->Unit(benchmark::kMillisecond);

void BM_FormatPointBlock(benchmark::State& state) {
  orvane::GPSMarkerPoint point;
  point.name = L"P123456";
  point.antennaHeight = 2.0;
  point.x = -1288398.5741;
  point.y = -4720820.1219;
  point.z = 4079813.2133;
  point.startTime = {24, 5, 14, 10, 0, 0.0};
  point.endTime = {24, 5, 14, 10, 5, 0.0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(orvane::FormatPointBlock(point));
  }
}
BENCHMARK(BM_FormatPointBlock);

}  // namespace

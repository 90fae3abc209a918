// Line reading: the chunked reader's pieces, as views and as copies into a line buffer.

#include "core/DL_ReadFile.h"
#include "core/platform/TextCodec.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A file of RINEX-shaped lines (epoch line, then two lines per satellite), made once.
const std::filesystem::path& ObservationLikeFile() {
  static const std::filesystem::path path = [] {
    const auto file = std::filesystem::temp_directory_path() / "orvane-bench-lines.obs";
    std::ofstream out(file, std::ios::binary);
    const std::string epoch =
        " 24  5 14 10 00  0.0000000  0 12G01G04G05G06G07G08G11G20G24G25G26G30\n";
    const std::string observation =
        "  22678832.995   119178061.281 7  92866013.378 6  22678834.193        2233.456\n"
        "      1740.111          44.500          39.250\n";
    std::string block = epoch;
    for (int satellite = 0; satellite < 12; ++satellite) {
      block += observation;
    }
    for (std::size_t written = 0; written < 32u * 1024 * 1024; written += block.size()) {
      out << block;
    }
    return file;
  }();
  return path;
}

void BM_NextPiece(benchmark::State& state) {
  const std::wstring path = orvane::platform::DecodeText(ObservationLikeFile().string());
  std::size_t bytes = 0;
  for (auto _ : state) {
    orvane::DL_ReadFile reader;
    reader.Open(path);
    for (std::string_view piece = reader.NextPiece(); !piece.empty(); piece = reader.NextPiece()) {
      bytes += piece.size();
      benchmark::DoNotOptimize(piece.data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_NextPiece)->Unit(benchmark::kMillisecond);

void BM_ReadLine(benchmark::State& state) {
  const std::wstring path = orvane::platform::DecodeText(ObservationLikeFile().string());
  orvane::DL_ReadFile::LineBuffer line{};
  std::size_t bytes = 0;
  for (auto _ : state) {
    orvane::DL_ReadFile reader;
    reader.Open(path);
    while (const std::size_t length = reader.ReadLine(line.data())) {
      bytes += length;
      benchmark::DoNotOptimize(line.data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ReadLine)->Unit(benchmark::kMillisecond);

}  // namespace

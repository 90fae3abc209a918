// The line reader against an independent model of what it must deliver: every byte of
// the file (a zero byte too), split after every line feed and into pieces of at most
// 1,024 bytes. ReadLine and NextPiece must agree with it, and PieceContinuesLine must say
// which pieces go on from the one before. The fuzz build reads in small chunks
// (ORVANE_READ_SIZE), so short inputs reach chunk edges.

#include "core/DL_ReadFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace {

using orvane::DL_ReadFile;
using orvane::fuzz::Check;

std::vector<std::string_view> ExpectedPieces(std::string_view file) {
  std::vector<std::string_view> pieces;
  while (!file.empty()) {
    const std::size_t lineFeed = file.find('\n');
    std::size_t length = lineFeed == std::string_view::npos ? file.size() : lineFeed + 1;
    length = std::min(length, DL_ReadFile::kLinePieceSize);
    pieces.push_back(file.substr(0, length));
    file.remove_prefix(length);
  }
  return pieces;
}

bool EndsLine(std::string_view piece) { return piece.back() == '\n'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static orvane::fuzz::InMemoryFileSystem files;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  constexpr std::wstring_view kPath = L"/fuzz/lines";
  files.Put(kPath, file);
  const std::vector<std::string_view> expected = ExpectedPieces(file);

  DL_ReadFile viewReader(files);
  Check(viewReader.Open(kPath) == 1);
  Check(viewReader.FileLength() == size);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    Check(viewReader.NextPiece() == expected[i]);
    Check(viewReader.PieceContinuesLine() == (i > 0 && !EndsLine(expected[i - 1])));
  }
  Check(viewReader.NextPiece().empty());
  Check(!viewReader.GrewWhileRead());

  DL_ReadFile lineReader(files);
  Check(lineReader.Open(kPath) == 1);
  DL_ReadFile::LineBuffer buffer{};
  for (const std::string_view piece : expected) {
    Check(lineReader.ReadLine(buffer.data()) == piece.size());
    Check(std::memcmp(buffer.data(), piece.data(), piece.size()) == 0);
    Check(buffer[DL_ReadFile::kLinePieceSize] == '\0');
  }
  Check(lineReader.ReadLine(buffer.data()) == 0);
  return 0;
}

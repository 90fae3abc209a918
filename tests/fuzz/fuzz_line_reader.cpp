// The line reader against an independent model of what it must deliver: the file's
// bytes with each chunk's text cut at its first zero byte, split after every line feed
// and into pieces of at most 1,024 bytes. ReadLine and NextPiece must agree with it.

#include "core/DL_ReadFile.h"
#include "core/platform/TextCodec.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ExpectedPieces(std::string_view file) {
  std::string text;
  for (std::size_t chunk = 0; chunk < file.size(); chunk += orvane::DL_ReadFile::kReadSize) {
    const std::string_view bytes = file.substr(chunk, orvane::DL_ReadFile::kReadSize);
    text += bytes.substr(0, bytes.find('\0'));
  }
  std::vector<std::string> pieces;
  std::string piece;
  for (const char c : text) {
    piece.push_back(c);
    if (c == '\n' || piece.size() == orvane::DL_ReadFile::kLinePieceSize) {
      pieces.push_back(std::move(piece));
      piece.clear();
    }
  }
  if (!piece.empty()) {
    pieces.push_back(piece);
  }
  return pieces;
}

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Repeat short inputs so that chunk boundaries are reached too.
  std::string file(reinterpret_cast<const char*>(data), size);
  if (!file.empty() && file.size() < 4096 && (file.front() & 1) != 0) {
    while (file.size() < 3 * orvane::DL_ReadFile::kReadSize) {
      file += file;
    }
  }
  const std::wstring path = orvane::platform::DecodeText(orvane::fuzz::WriteWorkFile("lines", file));
  const std::vector<std::string> expected = ExpectedPieces(file);

  orvane::DL_ReadFile viewReader;
  Check(viewReader.Open(path) == 1);
  orvane::DL_ReadFile copyReader;
  Check(copyReader.Open(path) == 0);  // the first reader holds the file
  bool lineOpen = false;  // the piece before ended without a line feed
  for (const std::string& piece : expected) {
    Check(viewReader.NextPiece() == piece);
    Check(viewReader.PieceContinuesLine() == lineOpen);
    lineOpen = piece.back() != '\n';
  }
  Check(viewReader.NextPiece().empty());
  Check(!viewReader.GrewWhileRead());

  orvane::DL_ReadFile lineReader;
  Check(lineReader.Open(path) == 1);
  orvane::DL_ReadFile::LineBuffer buffer{};
  for (const std::string& piece : expected) {
    Check(lineReader.ReadLine(buffer.data()) == piece.size());
    Check(std::memcmp(buffer.data(), piece.data(), piece.size()) == 0);
    Check(buffer[orvane::DL_ReadFile::kLinePieceSize] == '\0');
  }
  Check(lineReader.ReadLine(buffer.data()) == 0);
  return 0;
}

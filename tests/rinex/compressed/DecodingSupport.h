#pragma once
// For the decoders' tests: bytes in memory as the file a decoder reads, and a decoded
// file read to its end.

#include "core/DecodedFile.h"
#include "core/platform/FileSystem.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace orvane::test {

// Owns a copy of its bytes, so that many variants of one file are read quickly.
class MemoryFile : public platform::ReadableFile {
public:
  explicit MemoryFile(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t Read(char* data, std::size_t size) override {
    const std::size_t count = std::min(size, bytes_.size() - position_);
    std::memcpy(data, bytes_.data() + position_, count);
    position_ += count;
    return count;
  }
  std::uint64_t Position() const override { return position_; }
  std::uint64_t Length() const override { return bytes_.size(); }

private:
  std::string bytes_;
  std::size_t position_ = 0;
};

// Every byte text delivers, read in pieces of pieceSize. Errors of the decoder go on.
inline std::string ReadToEnd(DecodedFile& text, std::size_t pieceSize) {
  std::string bytes;
  std::vector<char> piece(pieceSize);
  for (std::size_t n = text.Read(piece.data(), piece.size()); n > 0;
       n = text.Read(piece.data(), piece.size())) {
    bytes.append(piece.data(), n);
  }
  return bytes;
}

}  // namespace orvane::test

#pragma once
// The data of a Unix compress file (".Z": LZW with codes of 9 up to 16 bits, the block
// mode's clear code), decompressed as it is read, in constant memory (a table of at most
// 65,536 codes).
//
// The codes are read as compress writes them: in groups of eight codes of one width;
// when the width grows or the table is cleared, the rest of the group is padding.
//
// Errors throw orvane::Error naming the file and the byte where the fault was found: no
// or a wrong header, a code that names no table entry yet (corrupt data). The format has
// no check and no end marker: a file cut off at a code boundary reads as a shorter one.

#include "core/DecodedFile.h"
#include "rinex/compressed/ByteSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class UnixCompressFile final : public DecodedFile {
public:
  // source: the compressed bytes from their first (the magic 1F 9D); path: for messages.
  UnixCompressFile(std::unique_ptr<ByteSource> source, std::wstring_view path);

  std::size_t Read(char* data, std::size_t size) override;
  std::uint64_t Position() const override { return source_->Position(); }
  std::uint64_t Length() const override { return source_->Length(); }
  bool FileGrew() const override { return source_->FileGrew(); }

private:
  [[noreturn]] void Fail(std::wstring_view what) const;
  // The next code, or -1 at the end of the data.
  std::int32_t NextCode();
  // Skips the rest of the current group of codes.
  void EndGroup();
  // Decodes the next code into pending_; false at the end of the data.
  bool DecodeNext();

  std::unique_ptr<ByteSource> source_;
  std::wstring path_;
  std::uint64_t taken_ = 0;  // bytes taken from the source
  unsigned maxBits_ = 16;
  bool blockMode_ = true;
  unsigned bits_ = 9;            // the current code width
  std::uint32_t maxCode_ = 511;  // the largest code of this width
  std::uint32_t nextFree_ = 256;
  std::int32_t previous_ = -1;  // the code before, -1 after a start or a clear
  std::uint8_t firstByte_ = 0;  // the first byte of previous_'s string
  std::uint64_t bitBuffer_ = 0;
  unsigned bitCount_ = 0;
  std::uint64_t groupBits_ = 0;  // bits read since the current group run began
  // The table: an entry for each code below nextFree_ as far as it has ever reached (a
  // clear starts over without shrinking it).
  std::vector<std::uint16_t> prefix_;
  std::vector<std::uint8_t> suffix_;
  std::vector<std::uint8_t> pending_;  // a decoded string, last byte first
  bool ended_ = false;
};

}  // namespace orvane

#pragma once
// The data of a gzip file (RFC 1952), decompressed as it is read, in constant memory
// (zlib's inflate, a 32 KiB window). Members that follow one another are read as one
// stream, as gzip -d does; zero bytes after the last member are ignored.
//
// Errors throw orvane::Error naming the file and the byte of the compressed data where
// the fault was found: data that is not gzip, corrupt data, a failed CRC-32 or length
// check, a file that ends before its gzip data does (cut off), anything after the data.

#include "core/DecodedFile.h"
#include "rinex/compressed/ByteSource.h"

#include <memory>
#include <string>
#include <string_view>

namespace orvane {

class GzipFile final : public DecodedFile {
public:
  // source: the compressed bytes, from their first; path: the file, for messages.
  GzipFile(std::unique_ptr<ByteSource> source, std::wstring_view path);
  ~GzipFile() override;
  GzipFile(const GzipFile&) = delete;
  GzipFile& operator=(const GzipFile&) = delete;

  std::size_t Read(char* data, std::size_t size) override;
  std::uint64_t Position() const override { return source_->Position(); }
  std::uint64_t Length() const override { return source_->Length(); }
  bool FileGrew() const override { return source_->FileGrew(); }

private:
  struct Stream;  // zlib's state, kept out of this header
  [[noreturn]] void Fail(std::wstring_view what) const;
  // After a member's end: true when another member follows, false at the end.
  bool NextMember();

  std::unique_ptr<ByteSource> source_;
  std::wstring path_;
  std::unique_ptr<Stream> stream_;
  std::uint64_t taken_ = 0;  // compressed bytes handed to zlib
  bool ended_ = false;
};

}  // namespace orvane

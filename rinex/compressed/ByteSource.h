#pragma once
// The bytes a decoder reads, buffered: a file on disk as far as its length at opening,
// or the output of another decoder. The decoders take them a buffer at a time, and the
// start of a file can be looked at (Peek) before it is known how to read it.
//
// A ByteSource is itself a decoded file (core/DecodedFile.h) that delivers its bytes as
// they are, so that a plain file and a decoder's output reach the line reader alike; when
// nothing is buffered, Read passes the caller's buffer straight down.
//
// Errors: a read error of the file on disk throws orvane::FileError (platform layer), a
// decoder below throws its own orvane::Error.

#include "core/DecodedFile.h"
#include "core/platform/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace orvane {

class ByteSource final : public DecodedFile {
public:
  static constexpr std::size_t kBufferSize = 64 * 1024;

  // A file on disk, read only as far as its length now.
  explicit ByteSource(std::unique_ptr<platform::ReadableFile> file);
  // A decoder's output, read to its end.
  explicit ByteSource(std::unique_ptr<DecodedFile> decoded);

  // The first count bytes not yet taken (fewer at the end), without taking them;
  // count at most kBufferSize.
  std::string_view Peek(std::size_t count);
  // The bytes buffered and not yet taken: refilled when none are left, so empty only at
  // the end.
  std::string_view Available();
  // Takes the first count bytes of Available().
  void Take(std::size_t count) noexcept { begin_ += count; }

  std::size_t Read(char* data, std::size_t size) override;
  std::uint64_t Position() const override;
  std::uint64_t Length() const override { return length_; }
  bool FileGrew() const override { return grew_; }
  bool IsPlain() const override { return decoded_ == nullptr; }

private:
  // Reads from below into data; 0 at the end.
  std::size_t ReadBelow(char* data, std::size_t size);

  std::unique_ptr<platform::ReadableFile> file_;
  DecodedFile* decoded_ = nullptr;  // file_, when it is a decoder's output
  std::uint64_t length_ = 0;
  std::uint64_t position_ = 0;  // bytes read from the file on disk (not for a decoder)
  bool grew_ = false;
  bool ended_ = false;
  // kBufferSize bytes, not cleared: only those read into it are looked at.
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

}  // namespace orvane

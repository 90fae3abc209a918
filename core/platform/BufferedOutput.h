#pragma once
// A new file written through a buffer, so that the many short lines of a RINEX file
// reach the OS in large writes.

#include "core/platform/FileSystem.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>

namespace orvane::platform {

class BufferedOutput {
public:
  // The fuzz build writes through a small buffer (ORVANE_WRITE_BUFFER_SIZE), so that short
  // outputs reach its edges and the sanitizer's allocator is not asked for 256 KiB a run.
#ifdef ORVANE_WRITE_BUFFER_SIZE
  static constexpr std::size_t kBufferSize = ORVANE_WRITE_BUFFER_SIZE;
#else
  static constexpr std::size_t kBufferSize = 256 * 1024;
#endif

  BufferedOutput() = default;
  // Writes out what is buffered and closes; every failure is swallowed (the caller's
  // error is on its way, or Close already reported them).
  ~BufferedOutput() noexcept;
  BufferedOutput(const BufferedOutput&) = delete;
  BufferedOutput& operator=(const BufferedOutput&) = delete;

  // Creates name in folder (see Folder::CreateNew for the errors).
  std::error_code CreateNew(Folder& folder, std::wstring_view name);

  void Write(std::string_view bytes) {
    if (bytes.size() <= kBufferSize - buffered_) {
      std::memcpy(buffer_.get() + buffered_, bytes.data(), bytes.size());
      buffered_ += bytes.size();
    } else {
      WriteLarge(bytes);
    }
  }
  // Writes out what is buffered, then bytes at offset from the file's start over what
  // is there (the next Write still goes to the end); throws FileError as Write does.
  void WriteAt(std::uint64_t offset, std::string_view bytes);
  // Writes out what is buffered; throws FileError when the OS refuses it.
  void Flush();
  // Flushes, makes the bytes durable (fsync), closes and frees the buffer; throws when
  // any of it fails. The file stays as far as written.
  void Close();
  // Closes without writing out what is buffered: for a file about to be removed.
  void Abandon() noexcept;

private:
  // Write for bytes that do not fit in what is left of the buffer.
  void WriteLarge(std::string_view bytes);

  std::unique_ptr<WritableFile> file_;
  // Allocated, not cleared, at creation: only the bytes written into it are ever read.
  std::unique_ptr<char[]> buffer_;
  std::size_t buffered_ = 0;
};

}  // namespace orvane::platform

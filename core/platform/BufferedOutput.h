#pragma once
// A new file written through a buffer, so that the many short lines of a RINEX file
// reach the OS in large writes. A long file is written in the background: while one
// buffer goes to the OS on a thread of its own (BackgroundWriter.h), the next fills. A
// failed write then surfaces at the next Write that hands over a buffer, or at WriteAt,
// Flush or Close; a file that stays short never starts the thread, and a closed or
// abandoned one holds none, so that a run writing many files one after the other has at
// most one such thread. Where the OS gives no thread, the file is written in the
// caller's thread.

#include "core/platform/BackgroundWriter.h"
#include "core/platform/FileSystem.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>

namespace orvane::platform {

class BufferedOutput {
public:
  // The size of each of the two buffers. The fuzz build writes through small ones
  // (ORVANE_WRITE_BUFFER_SIZE), so that short outputs reach their edges and the
  // sanitizer's allocator is not asked for 256 KiB a run.
#ifdef ORVANE_WRITE_BUFFER_SIZE
  static constexpr std::size_t kBufferSize = ORVANE_WRITE_BUFFER_SIZE;
#else
  static constexpr std::size_t kBufferSize = 128 * 1024;
#endif
  // Bytes written in the caller's thread before the background takes over: a thread is
  // not worth it for a short file.
  static constexpr std::uint64_t kBackgroundAfter = 8 * kBufferSize;
  // In the background, the OS is asked to start writing to the device every so many
  // bytes, so that the Sync of Close finds most of a long file already there.
  static constexpr std::uint64_t kWriteBackStep = 8 * 1024 * 1024;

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
      std::memcpy(filling_ + buffered_, bytes.data(), bytes.size());
      buffered_ += bytes.size();
    } else {
      WriteLarge(bytes);
    }
  }
  // Writes out what is buffered, then bytes at offset from the file's start over what
  // is there (the next Write still goes to the end); throws FileError as Write does.
  void WriteAt(std::uint64_t offset, std::string_view bytes);
  // Writes out what is buffered and waits for the background; throws FileError when the
  // OS refuses a write.
  void Flush();
  // Flushes, makes the bytes durable (fsync), closes and frees the buffer; throws when
  // any of it fails. The file stays as far as written.
  void Close();
  // Closes without writing out what is buffered: for a file about to be removed.
  void Abandon() noexcept;

private:
  // Write for bytes that do not fit in what is left of the buffer.
  void WriteLarge(std::string_view bytes);
  // Hands what is buffered to the OS, in the background once the file is long, and
  // makes the other buffer the one that fills.
  void HandOver();

  std::unique_ptr<WritableFile> file_;
  // Both buffers in one block, allocated, not cleared, at creation: only the bytes
  // written into them are ever read.
  std::unique_ptr<char[]> buffers_;
  char* filling_ = nullptr;
  std::size_t buffered_ = 0;
  std::uint64_t handedOver_ = 0;
  std::uint64_t writeBackFrom_ = 0;  // where the bytes not yet hinted for write-back start
  BackgroundWriter background_;
};

}  // namespace orvane::platform

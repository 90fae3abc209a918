#pragma once
// Writes blocks to a WritableFile on a thread of its own, so that the caller fills its
// next block while the OS copies the last one: in a marked copy the kernel's work on the
// output is about a third of the whole.
//
// At most one block is in flight: Submit waits for the one before. The thread is started
// by the first Submit and ends with Stop or the object. When the OS gives no thread (a
// memory or process limit), Submit writes the block in the caller's thread instead, and
// so does every later Submit of the object. A write's exception (FileError from the
// file) is thrown out of the next Submit or Wait, once; the block it came from is not
// written again (a block written in the caller's thread throws out of that Submit). The
// file and the block's bytes must stay as they are until Wait has returned or the next
// Submit has been called. Not for use from more than one thread.

#include "core/platform/FileSystem.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>

namespace orvane::platform {

class BackgroundWriter {
public:
  BackgroundWriter() = default;
  // Waits for the block in flight (its error is lost) and ends the thread.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Bytes of the file whose write-back to the device is to start (see
  // WritableFile::StartWriteBack); none when length is 0.
  struct WriteBack {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
  };

  // Waits for the block before (throwing its error, if any), then hands block to the
  // thread for file.WriteAll, and after it writeBack to file.StartWriteBack, and
  // returns at once.
  void Submit(WritableFile& file, std::string_view block, WriteBack writeBack);
  // Returns once the block in flight is written; throws its error.
  void Wait();
  // Wait for a file about to be given up: the error, if any, is dropped.
  void WaitQuietly() noexcept;
  // WaitQuietly, then ends the thread: a finished file holds none (a run writes many
  // files one after the other). The next Submit starts one again.
  void Stop() noexcept;

private:
  void Run();
  // Starts the thread unless it runs or the OS gave none before; false when there is none.
  bool HasThread() noexcept;
  // With the mutex held: waits until no block is in flight.
  void WaitIdle(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable changed_;
  WritableFile* file_ = nullptr;
  std::string_view block_;
  WriteBack writeBack_;
  bool busy_ = false;
  bool stopping_ = false;
  bool noThread_ = false;  // the OS refused a thread: blocks are written in the caller's
  std::exception_ptr error_;
  std::thread thread_;  // last: it starts after the members it uses
};

}  // namespace orvane::platform

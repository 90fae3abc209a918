#include "core/platform/BackgroundWriter.h"

#include <utility>

namespace orvane::platform {

BackgroundWriter::~BackgroundWriter() { Stop(); }

void BackgroundWriter::Stop() noexcept {
  if (!thread_.joinable()) {
    return;
  }
  {
    std::unique_lock lock(mutex_);
    WaitIdle(lock);
    error_ = nullptr;
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
  stopping_ = false;
}

bool BackgroundWriter::HasThread() noexcept {
  if (!thread_.joinable() && !noThread_) {
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::exception&) {
      // std::system_error when the OS refuses, std::bad_alloc for the thread's state.
      noThread_ = true;
    }
  }
  return thread_.joinable();
}

void BackgroundWriter::Submit(WritableFile& file, std::string_view block, WriteBack writeBack) {
  Wait();
  if (!HasThread()) {
    file.WriteAll(block);
    if (writeBack.length > 0) {
      file.StartWriteBack(writeBack.offset, writeBack.length);
    }
    return;
  }
  {
    std::lock_guard lock(mutex_);
    file_ = &file;
    block_ = block;
    writeBack_ = writeBack;
    busy_ = true;
  }
  changed_.notify_all();
}

void BackgroundWriter::Wait() {
  std::unique_lock lock(mutex_);
  WaitIdle(lock);
  if (error_) {
    std::rethrow_exception(std::exchange(error_, nullptr));
  }
}

void BackgroundWriter::WaitQuietly() noexcept {
  std::unique_lock lock(mutex_);
  WaitIdle(lock);
  error_ = nullptr;
}

void BackgroundWriter::WaitIdle(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return !busy_; });
}

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || stopping_; });
    if (!busy_) {
      return;
    }
    WritableFile& file = *file_;
    const std::string_view block = block_;
    const WriteBack writeBack = writeBack_;
    lock.unlock();
    std::exception_ptr error;
    try {
      file.WriteAll(block);
      if (writeBack.length > 0) {
        file.StartWriteBack(writeBack.offset, writeBack.length);
      }
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    error_ = error;
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace orvane::platform

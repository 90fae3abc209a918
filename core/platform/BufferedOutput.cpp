#include "core/platform/BufferedOutput.h"

namespace orvane::platform {

BufferedOutput::~BufferedOutput() noexcept {
  if (file_) {
    try {
      Flush();
      file_->Close();
    } catch (...) {
      // A destructor must not throw; whoever needs to know closes with Close().
    }
  }
  // The background may still be writing from the buffers after a failed Flush.
  background_.WaitQuietly();
}

std::error_code BufferedOutput::CreateNew(Folder& folder, std::wstring_view name) {
  // A file created before on this object is given up: nothing may still write to it.
  background_.WaitQuietly();
  std::error_code error;
  file_ = folder.CreateNew(name, error);
  if (!error) {
    if (!buffers_) {
      buffers_ = std::make_unique_for_overwrite<char[]>(2 * kBufferSize);
    }
    filling_ = buffers_.get();
    buffered_ = 0;
    handedOver_ = 0;
    writeBackFrom_ = 0;
  }
  return error;
}

void BufferedOutput::WriteLarge(std::string_view bytes) {
  HandOver();
  if (bytes.size() >= kBufferSize) {
    // Straight from the caller's bytes, which do not outlive this call.
    background_.Wait();
    file_->WriteAll(bytes);
    handedOver_ += bytes.size();
    return;
  }
  std::memcpy(filling_ + buffered_, bytes.data(), bytes.size());
  buffered_ += bytes.size();
}

void BufferedOutput::HandOver() {
  const std::string_view pending(filling_, buffered_);
  buffered_ = 0;  // a failed write is not tried again
  if (pending.empty()) {
    return;
  }
  const bool inBackground = handedOver_ >= kBackgroundAfter;
  handedOver_ += pending.size();
  if (!inBackground) {
    file_->WriteAll(pending);
    return;
  }
  BackgroundWriter::WriteBack writeBack;
  if (handedOver_ - writeBackFrom_ >= kWriteBackStep) {
    writeBack = {writeBackFrom_, handedOver_ - writeBackFrom_};
    writeBackFrom_ = handedOver_;
  }
  background_.Submit(*file_, pending, writeBack);
  filling_ = filling_ == buffers_.get() ? buffers_.get() + kBufferSize : buffers_.get();
}

void BufferedOutput::WriteAt(std::uint64_t offset, std::string_view bytes) {
  Flush();
  file_->WriteAt(offset, bytes);
}

void BufferedOutput::Flush() {
  HandOver();
  background_.Wait();
}

void BufferedOutput::Close() {
  if (!file_) {
    return;
  }
  Flush();
  buffers_.reset();  // a closed output holds no memory
  filling_ = nullptr;
  background_.Stop();
  const std::unique_ptr<WritableFile> file = std::move(file_);
  file->Sync();
  file->Close();
}

void BufferedOutput::Abandon() noexcept {
  background_.Stop();
  buffered_ = 0;
  file_.reset();
}

}  // namespace orvane::platform

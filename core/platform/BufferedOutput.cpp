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
}

std::error_code BufferedOutput::CreateNew(Folder& folder, std::wstring_view name) {
  std::error_code error;
  file_ = folder.CreateNew(name, error);
  if (!error) {
    if (!buffer_) {
      buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
    }
    buffered_ = 0;
  }
  return error;
}

void BufferedOutput::WriteLarge(std::string_view bytes) {
  Flush();
  if (bytes.size() >= kBufferSize) {
    file_->WriteAll(bytes);
    return;
  }
  std::memcpy(buffer_.get() + buffered_, bytes.data(), bytes.size());
  buffered_ += bytes.size();
}

void BufferedOutput::WriteAt(std::uint64_t offset, std::string_view bytes) {
  Flush();
  file_->WriteAt(offset, bytes);
}

void BufferedOutput::Flush() {
  const std::size_t pending = buffered_;
  buffered_ = 0;  // a failed write is not tried again
  if (pending > 0) {
    file_->WriteAll({buffer_.get(), pending});
  }
}

void BufferedOutput::Close() {
  if (!file_) {
    return;
  }
  Flush();
  buffer_.reset();  // a closed output holds no memory
  const std::unique_ptr<WritableFile> file = std::move(file_);
  file->Sync();
  file->Close();
}

void BufferedOutput::Abandon() noexcept {
  buffered_ = 0;
  file_.reset();
}

}  // namespace orvane::platform

#include "core/platform/BufferedOutput.h"

#include "core/Error.h"

namespace orvane::platform {

BufferedOutput::~BufferedOutput() {
  if (file_) {
    try {
      Flush();
      file_->Close();
    } catch (const FileError&) {
    }
  }
}

std::error_code BufferedOutput::CreateNew(FileSystem& fileSystem, std::wstring_view path) {
  std::error_code error;
  file_ = fileSystem.CreateNew(path, error);
  if (!error) {
    buffer_.resize(kBufferSize);
    buffered_ = 0;
  }
  return error;
}

std::error_code BufferedOutput::CreateNew(Folder& folder, std::wstring_view name) {
  std::error_code error;
  file_ = folder.CreateNew(name, error);
  if (!error) {
    buffer_.resize(kBufferSize);
    buffered_ = 0;
  }
  return error;
}

void BufferedOutput::WriteLarge(std::string_view bytes) {
  Flush();
  if (bytes.size() >= buffer_.size()) {
    file_->WriteAll(bytes);
    return;
  }
  std::memcpy(buffer_.data() + buffered_, bytes.data(), bytes.size());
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
    file_->WriteAll({buffer_.data(), pending});
  }
}

void BufferedOutput::Close() {
  if (!file_) {
    return;
  }
  Flush();
  const std::unique_ptr<WritableFile> file = std::move(file_);
  file->Close();
}

void BufferedOutput::Abandon() noexcept {
  buffered_ = 0;
  file_.reset();
}

}  // namespace orvane::platform

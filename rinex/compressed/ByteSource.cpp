#include "rinex/compressed/ByteSource.h"

#include <algorithm>
#include <cstring>

namespace orvane {

ByteSource::ByteSource(std::unique_ptr<platform::ReadableFile> file)
    : file_(std::move(file)), length_(file_->Length()), buffer_(new char[kBufferSize]) {}

ByteSource::ByteSource(std::unique_ptr<DecodedFile> decoded)
    : decoded_(decoded.get()), length_(decoded->Length()), buffer_(new char[kBufferSize]) {
  file_ = std::move(decoded);
}

std::size_t ByteSource::ReadBelow(char* data, std::size_t size) {
  if (ended_) {
    return 0;
  }
  std::size_t count = 0;
  if (decoded_ != nullptr) {
    count = decoded_->Read(data, size);
  } else if (position_ < length_) {
    count =
        file_->Read(data,
                    static_cast<std::size_t>(std::min<std::uint64_t>(size, length_ - position_)));
    position_ += count;
  } else {
    // One byte more tells a file that grew since it was opened from one that did not.
    char probe = 0;
    grew_ = file_->Read(&probe, 1) > 0;
  }
  if (count == 0) {
    ended_ = true;
    if (decoded_ != nullptr) {
      grew_ = decoded_->FileGrew();
    }
  }
  return count;
}

std::string_view ByteSource::Peek(std::size_t count) {
  count = std::min(count, kBufferSize);
  if (end_ - begin_ < count) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    while (end_ < count) {
      const std::size_t read = ReadBelow(buffer_.get() + end_, kBufferSize - end_);
      if (read == 0) {
        break;
      }
      end_ += read;
    }
  }
  return {buffer_.get() + begin_, std::min(count, end_ - begin_)};
}

std::string_view ByteSource::Available() {
  if (begin_ == end_) {
    begin_ = 0;
    end_ = ReadBelow(buffer_.get(), kBufferSize);
  }
  return {buffer_.get() + begin_, end_ - begin_};
}

std::size_t ByteSource::Read(char* data, std::size_t size) {
  if (begin_ == end_) {
    return ReadBelow(data, size);
  }
  const std::size_t count = std::min(size, end_ - begin_);
  std::memcpy(data, buffer_.get() + begin_, count);
  begin_ += count;
  return count;
}

std::uint64_t ByteSource::Position() const {
  // Of a file on disk, the bytes delivered; of a decoder, how far it has read the file.
  return decoded_ != nullptr ? decoded_->Position() : position_ - (end_ - begin_);
}

}  // namespace orvane

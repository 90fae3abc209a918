#include "core/platform/File.h"

#include "core/Error.h"
#include "core/platform/Path.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvane::platform {
namespace {

constexpr std::size_t kOutputBufferSize = 256 * 1024;

std::error_code LastError() { return {errno, std::generic_category()}; }

// Takes the exclusive lock that keeps a second instance away; never waits.
std::error_code LockExclusively(int descriptor) {
  while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      return std::make_error_code(std::errc::device_or_resource_busy);
    }
    if (errno != EINTR) {
      return LastError();
    }
  }
  return {};
}

}  // namespace

InputFile::~InputFile() { Close(); }

std::error_code InputFile::Open(std::wstring_view path) {
  Close();
  // O_NONBLOCK keeps a FIFO from blocking the open; regular files ignore it.
  const int descriptor =
      ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descriptor < 0) {
    return LastError();
  }
  struct stat status {};
  std::error_code error;
  if (::fstat(descriptor, &status) != 0) {
    error = LastError();
  } else if (S_ISDIR(status.st_mode)) {
    error = std::make_error_code(std::errc::is_a_directory);
  } else if (!S_ISREG(status.st_mode)) {
    error = std::make_error_code(std::errc::invalid_argument);
  } else {
    error = LockExclusively(descriptor);
  }
  if (error) {
    ::close(descriptor);
    return error;
  }
  descriptor_ = descriptor;
  path_ = path;
  position_ = 0;
  length_ = static_cast<std::uint64_t>(status.st_size);
  return {};
}

std::size_t InputFile::Read(char* data, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(descriptor_, data, size);
    if (count >= 0) {
      position_ += static_cast<std::uint64_t>(count);
      return static_cast<std::size_t>(count);
    }
    if (errno != EINTR) {
      throw FileError(L"Cannot read", path_, LastError());
    }
  }
}

void InputFile::Close() noexcept {
  if (descriptor_ >= 0) {
    ::close(descriptor_);  // closing a read-only file loses nothing
    descriptor_ = -1;
  }
}

OutputFile::~OutputFile() {
  if (descriptor_ >= 0) {
    try {
      Flush();
    } catch (const FileError&) {
    }
    ::close(descriptor_);
  }
}

std::error_code OutputFile::CreateNew(std::wstring_view path) {
  const int descriptor = ::open(NativePath(path).c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  if (descriptor < 0) {
    return LastError();
  }
  if (const std::error_code error = LockExclusively(descriptor)) {
    ::close(descriptor);
    return error;
  }
  descriptor_ = descriptor;
  path_ = path;
  buffer_.resize(kOutputBufferSize);
  buffered_ = 0;
  return {};
}

void OutputFile::WriteLarge(std::string_view bytes) {
  Flush();
  if (bytes.size() >= buffer_.size()) {
    WriteThrough(bytes);
    return;
  }
  std::memcpy(buffer_.data() + buffered_, bytes.data(), bytes.size());
  buffered_ += bytes.size();
}

void OutputFile::Flush() {
  const std::size_t pending = buffered_;
  buffered_ = 0;
  WriteThrough({buffer_.data(), pending});
}

void OutputFile::WriteThrough(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      throw FileError(L"Cannot write", path_, LastError());
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

void OutputFile::Close() {
  if (descriptor_ < 0) {
    return;
  }
  Flush();
  const int descriptor = descriptor_;
  descriptor_ = -1;
  if (::close(descriptor) != 0) {
    throw FileError(L"Cannot write", path_, LastError());
  }
}

void OutputFile::Abandon() noexcept {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
    buffered_ = 0;
  }
}

}  // namespace orvane::platform

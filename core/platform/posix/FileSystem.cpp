#include "core/platform/FileSystem.h"

#include "core/Error.h"
#include "core/platform/Path.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace orvane::platform {
namespace {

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

class PosixReadableFile final : public ReadableFile {
public:
  PosixReadableFile(int descriptor, std::wstring_view path, std::uint64_t length)
      : descriptor_(descriptor), path_(path), length_(length) {}
  ~PosixReadableFile() override { ::close(descriptor_); }  // reading loses nothing on close
  PosixReadableFile(const PosixReadableFile&) = delete;
  PosixReadableFile& operator=(const PosixReadableFile&) = delete;

  std::size_t Read(char* data, std::size_t size) override {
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
  std::uint64_t Position() const override { return position_; }
  std::uint64_t Length() const override { return length_; }

private:
  int descriptor_;
  std::wstring path_;
  std::uint64_t length_;
  std::uint64_t position_ = 0;
};

class PosixWritableFile final : public WritableFile {
public:
  PosixWritableFile(int descriptor, std::wstring_view path) : descriptor_(descriptor), path_(path) {}
  ~PosixWritableFile() override {
    if (descriptor_ >= 0) {
      ::close(descriptor_);
    }
  }
  PosixWritableFile(const PosixWritableFile&) = delete;
  PosixWritableFile& operator=(const PosixWritableFile&) = delete;

  void WriteAll(std::string_view bytes) override {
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

  void WriteAt(std::uint64_t offset, std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t count =
          ::pwrite(descriptor_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
      if (count < 0) {
        if (errno == EINTR) {
          continue;
        }
        throw FileError(L"Cannot write", path_, LastError());
      }
      bytes.remove_prefix(static_cast<std::size_t>(count));
      offset += static_cast<std::uint64_t>(count);
    }
  }

  void Close() override {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (descriptor >= 0 && ::close(descriptor) != 0) {
      throw FileError(L"Cannot write", path_, LastError());
    }
  }

private:
  int descriptor_;
  std::wstring path_;
};

class PosixFileSystem final : public FileSystem {
public:
  std::unique_ptr<ReadableFile> OpenForReading(std::wstring_view path,
                                               std::error_code& error) override {
    // O_NONBLOCK keeps a FIFO from blocking the open; regular files ignore it.
    const int descriptor =
        ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
      error = LastError();
      return nullptr;
    }
    struct stat status {};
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
      return nullptr;
    }
    return std::make_unique<PosixReadableFile>(descriptor, path,
                                               static_cast<std::uint64_t>(status.st_size));
  }

  std::unique_ptr<WritableFile> CreateNew(std::wstring_view path,
                                          std::error_code& error) override {
    const int descriptor = ::open(NativePath(path).c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0) {
      error = LastError();
      return nullptr;
    }
    error = LockExclusively(descriptor);
    if (error) {
      ::close(descriptor);
      return nullptr;
    }
    return std::make_unique<PosixWritableFile>(descriptor, path);
  }

  bool Exists(std::wstring_view path) override {
    struct stat status {};
    return ::lstat(NativePath(path).c_str(), &status) == 0;
  }

  std::error_code Remove(std::wstring_view path) override {
    if (::unlink(NativePath(path).c_str()) != 0) {
      return LastError();
    }
    return {};
  }

  std::error_code CreateFolder(std::wstring_view path) override {
    if (::mkdir(NativePath(path).c_str(), 0777) != 0) {
      return LastError();
    }
    return {};
  }

  std::error_code RemoveFolder(std::wstring_view path) override {
    if (::rmdir(NativePath(path).c_str()) != 0) {
      return LastError();
    }
    return {};
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static PosixFileSystem fileSystem;
  return fileSystem;
}

}  // namespace orvane::platform

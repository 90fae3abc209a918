#include "core/platform/FileSystem.h"

#include "core/platform/Error.h"
#include "core/platform/Path.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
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

  void StartWriteBack(std::uint64_t offset, std::uint64_t length) override {
#ifdef SYNC_FILE_RANGE_WRITE
    // Neither waits nor takes the error that the fsync before publishing reports.
    ::sync_file_range(descriptor_, static_cast<off_t>(offset), static_cast<off_t>(length),
                      SYNC_FILE_RANGE_WRITE);
#else
    (void)offset;
    (void)length;
#endif
  }

  void Sync() override {
    while (::fsync(descriptor_) != 0) {
      if (errno != EINTR) {
        throw FileError(L"Cannot write", path_, LastError());
      }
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

// Opens name relative to folder (AT_FDCWD: the working folder) for reading, with the
// checks and the lock of FileSystem::OpenForReading; path names the file in messages.
std::unique_ptr<ReadableFile> OpenForReadingAt(int folder, std::wstring_view name,
                                               std::wstring_view path, std::error_code& error) {
  // O_NONBLOCK keeps a FIFO from blocking the open; regular files ignore it.
  const int descriptor = ::openat(folder, NativePath(name).c_str(),
                                  O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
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

// Opens name relative to folder as a folder; noFollow refuses a link as name.
int OpenFolderAt(int folder, std::wstring_view name, bool noFollow, std::error_code& error) {
  const int descriptor =
      ::openat(folder, NativePath(name).c_str(),
               O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY | (noFollow ? O_NOFOLLOW : 0));
  if (descriptor < 0) {
    // A link refused by O_NOFOLLOW reports ELOOP; for the user it is not a folder.
    error = errno == ELOOP ? std::make_error_code(std::errc::not_a_directory) : LastError();
  }
  return descriptor;
}

class PosixFolder final : public Folder {
public:
  PosixFolder(int descriptor, std::wstring_view path) : descriptor_(descriptor), path_(path) {}
  ~PosixFolder() override { ::close(descriptor_); }
  PosixFolder(const PosixFolder&) = delete;
  PosixFolder& operator=(const PosixFolder&) = delete;

  std::wstring PathOf(std::wstring_view name) const override { return JoinPath(path_, name); }

  std::optional<FolderIdentity> Identity() const override {
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) {
      return std::nullopt;
    }
    return FolderIdentity{static_cast<std::uint64_t>(status.st_dev),
                          static_cast<std::uint64_t>(status.st_ino)};
  }

  std::optional<FolderIdentity> IdentityOf(std::wstring_view name) override {
    struct stat status {};
    if (::fstatat(descriptor_, NativePath(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(status.st_mode)) {
      return std::nullopt;
    }
    return FolderIdentity{static_cast<std::uint64_t>(status.st_dev),
                          static_cast<std::uint64_t>(status.st_ino)};
  }

  std::unique_ptr<ReadableFile> OpenForReading(std::wstring_view name,
                                               std::error_code& error) override {
    return OpenForReadingAt(descriptor_, name, PathOf(name), error);
  }

  std::unique_ptr<WritableFile> CreateNew(std::wstring_view name, std::error_code& error) override {
    const int descriptor =
        ::openat(descriptor_, NativePath(name).c_str(),
                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0) {
      error = LastError();
      return nullptr;
    }
    error = LockExclusively(descriptor);
    if (error) {
      ::close(descriptor);
      return nullptr;
    }
    return std::make_unique<PosixWritableFile>(descriptor, PathOf(name));
  }

  std::error_code CreateFolder(std::wstring_view name) override {
    if (::mkdirat(descriptor_, NativePath(name).c_str(), 0777) != 0) {
      return LastError();
    }
    return {};
  }

  std::unique_ptr<Folder> OpenFolder(std::wstring_view name, std::error_code& error) override {
    const int descriptor = OpenFolderAt(descriptor_, name, true, error);
    if (descriptor < 0) {
      return nullptr;
    }
    return std::make_unique<PosixFolder>(descriptor, PathOf(name));
  }

  bool Exists(std::wstring_view name) override {
    struct stat status {};
    return ::fstatat(descriptor_, NativePath(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
  }

  std::error_code Publish(std::wstring_view from, std::wstring_view to) override {
    const std::string source = NativePath(from);
    const std::string target = NativePath(to);
    if (::renameat2(descriptor_, source.c_str(), descriptor_, target.c_str(), RENAME_NOREPLACE) ==
        0) {
      return {};
    }
    if (errno != EINVAL && errno != ENOSYS) {
      return LastError();
    }
    // A file system without RENAME_NOREPLACE: a second name for a file (linkat never
    // replaces), or for a folder the final name claimed by an empty folder of ours
    // that the rename then replaces (rename replaces only an empty folder).
    struct stat status {};
    if (::fstatat(descriptor_, source.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      return LastError();
    }
    if (S_ISDIR(status.st_mode)) {
      if (::mkdirat(descriptor_, target.c_str(), 0777) != 0) {
        return LastError();
      }
      if (::renameat(descriptor_, source.c_str(), descriptor_, target.c_str()) != 0) {
        const std::error_code error = LastError();
        ::unlinkat(descriptor_, target.c_str(), AT_REMOVEDIR);
        return error;
      }
      return {};
    }
    if (::linkat(descriptor_, source.c_str(), descriptor_, target.c_str(), 0) != 0) {
      return LastError();
    }
    ::unlinkat(descriptor_, source.c_str(), 0);
    return {};
  }

  std::error_code Remove(std::wstring_view name) override {
    if (::unlinkat(descriptor_, NativePath(name).c_str(), 0) != 0) {
      return LastError();
    }
    return {};
  }

  std::error_code RemoveFolder(std::wstring_view name) override {
    if (::unlinkat(descriptor_, NativePath(name).c_str(), AT_REMOVEDIR) != 0) {
      return LastError();
    }
    return {};
  }

  std::error_code Sync() override {
    if (::fsync(descriptor_) != 0) {
      return LastError();
    }
    return {};
  }

private:
  int descriptor_;
  std::wstring path_;
};

class PosixFileSystem final : public FileSystem {
public:
  std::unique_ptr<ReadableFile> OpenForReading(std::wstring_view path,
                                               std::error_code& error) override {
    return OpenForReadingAt(AT_FDCWD, path, path, error);
  }

  std::unique_ptr<Folder> OpenFolder(std::wstring_view path, std::error_code& error) override {
    const int descriptor = OpenFolderAt(AT_FDCWD, path, false, error);
    if (descriptor < 0) {
      return nullptr;
    }
    return std::make_unique<PosixFolder>(descriptor, path);
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static PosixFileSystem fileSystem;
  return fileSystem;
}

}  // namespace orvane::platform

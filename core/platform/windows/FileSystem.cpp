#include "core/platform/FileSystem.h"

#include "core/platform/Error.h"
#include "core/platform/Path.h"
#include "core/platform/windows/ApiPath.h"
#include "core/platform/windows/WindowsError.h"

#include <windows.h>

#include <algorithm>
#include <string>

// Windows has no opening relative to a folder handle for these calls. Its counterpart
// here: a Folder holds its folder open (FILE_FLAG_BACKUP_SEMANTICS) without
// FILE_SHARE_DELETE, so that while it is held no program can rename, move or remove the
// folder or any folder on its path; paths joined to the folder's path then keep naming
// entries of that same folder. Reparse points (links, junctions) as member names are
// neither followed when creating nor opened as folders.
namespace orvane::platform {
namespace {

// ReadFile and WriteFile take a 32-bit count; larger requests go in pieces of this size.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

DWORD AttributesOf(const std::wstring& path) {
  return ::GetFileAttributesW(ApiPath(path).c_str());
}

bool IsFolder(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

class WindowsReadableFile final : public ReadableFile {
public:
  WindowsReadableFile(HANDLE handle, std::wstring_view path, std::uint64_t length)
      : handle_(handle), path_(path), length_(length) {}
  ~WindowsReadableFile() override { ::CloseHandle(handle_); }  // reading loses nothing on close
  WindowsReadableFile(const WindowsReadableFile&) = delete;
  WindowsReadableFile& operator=(const WindowsReadableFile&) = delete;

  std::size_t Read(char* data, std::size_t size) override {
    DWORD count = 0;
    const auto request = static_cast<DWORD>(std::min(size, kLargestTransfer));
    if (!::ReadFile(handle_, data, request, &count, nullptr)) {
      throw FileError(L"Cannot read", path_, LastWindowsError());
    }
    position_ += count;
    return count;
  }
  std::uint64_t Position() const override { return position_; }
  std::uint64_t Length() const override { return length_; }

private:
  HANDLE handle_;
  std::wstring path_;
  std::uint64_t length_;
  std::uint64_t position_ = 0;
};

class WindowsWritableFile final : public WritableFile {
public:
  WindowsWritableFile(HANDLE handle, std::wstring_view path) : handle_(handle), path_(path) {}
  ~WindowsWritableFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) {
      ::CloseHandle(handle_);
    }
  }
  WindowsWritableFile(const WindowsWritableFile&) = delete;
  WindowsWritableFile& operator=(const WindowsWritableFile&) = delete;

  void WriteAll(std::string_view bytes) override {
    while (!bytes.empty()) {
      DWORD count = 0;
      const auto request = static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer));
      if (!::WriteFile(handle_, bytes.data(), request, &count, nullptr)) {
        throw FileError(L"Cannot write", path_, LastWindowsError());
      }
      bytes.remove_prefix(count);
    }
  }

  // A write with an OVERLAPPED offset on a synchronous handle moves the file pointer
  // too; it is put back so that WriteAll goes on where it was.
  void WriteAt(std::uint64_t offset, std::string_view bytes) override {
    LARGE_INTEGER position{};
    if (!::SetFilePointerEx(handle_, LARGE_INTEGER{}, &position, FILE_CURRENT)) {
      throw FileError(L"Cannot write", path_, LastWindowsError());
    }
    while (!bytes.empty()) {
      OVERLAPPED at{};
      at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
      at.OffsetHigh = static_cast<DWORD>(offset >> 32);
      DWORD count = 0;
      const auto request = static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer));
      if (!::WriteFile(handle_, bytes.data(), request, &count, &at)) {
        throw FileError(L"Cannot write", path_, LastWindowsError());
      }
      bytes.remove_prefix(count);
      offset += count;
    }
    if (!::SetFilePointerEx(handle_, position, nullptr, FILE_BEGIN)) {
      throw FileError(L"Cannot write", path_, LastWindowsError());
    }
  }

  void Sync() override {
    if (!::FlushFileBuffers(handle_)) {
      throw FileError(L"Cannot write", path_, LastWindowsError());
    }
  }

  void Close() override {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (handle != INVALID_HANDLE_VALUE && !::CloseHandle(handle)) {
      throw FileError(L"Cannot write", path_, LastWindowsError());
    }
  }

private:
  HANDLE handle_;
  std::wstring path_;
};

// Opens path for reading with the checks of FileSystem::OpenForReading. Share mode 0 is
// Windows' exclusive hold: while the file is open, no other program can open it at all,
// the same guarantee as the POSIX build's lock.
std::unique_ptr<ReadableFile> OpenPathForReading(std::wstring_view path, std::error_code& error) {
  const std::wstring apiPath = ApiPath(path);
  if (IsFolder(::GetFileAttributesW(apiPath.c_str()))) {
    error = std::make_error_code(std::errc::is_a_directory);
    return nullptr;
  }
  const HANDLE handle = ::CreateFileW(apiPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = LastWindowsError();
    return nullptr;
  }
  LARGE_INTEGER length{};
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    error = std::make_error_code(std::errc::invalid_argument);  // a device or a pipe
  } else if (!::GetFileSizeEx(handle, &length)) {
    error = LastWindowsError();
  }
  if (error) {
    ::CloseHandle(handle);
    return nullptr;
  }
  return std::make_unique<WindowsReadableFile>(handle, path,
                                               static_cast<std::uint64_t>(length.QuadPart));
}

// Opens the folder at path and holds it (see the top of this file); noFollow refuses a
// reparse point as the folder itself.
HANDLE OpenFolderHandle(std::wstring_view path, bool noFollow, std::error_code& error) {
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (noFollow ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  const HANDLE handle = ::CreateFileW(ApiPath(path).c_str(), FILE_LIST_DIRECTORY,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = LastWindowsError();
    return handle;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(handle, &information)) {
    error = LastWindowsError();
  } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
             (noFollow && (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error) {
    ::CloseHandle(handle);
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

std::optional<FolderIdentity> IdentityOfHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(handle, &information)) {
    return std::nullopt;
  }
  return FolderIdentity{information.dwVolumeSerialNumber,
                        (std::uint64_t{information.nFileIndexHigh} << 32) |
                            information.nFileIndexLow};
}

class WindowsFolder final : public Folder {
public:
  WindowsFolder(HANDLE handle, std::wstring_view path) : handle_(handle), path_(path) {}
  ~WindowsFolder() override { ::CloseHandle(handle_); }
  WindowsFolder(const WindowsFolder&) = delete;
  WindowsFolder& operator=(const WindowsFolder&) = delete;

  std::wstring PathOf(std::wstring_view name) const override { return JoinPath(path_, name); }

  std::optional<FolderIdentity> Identity() const override { return IdentityOfHandle(handle_); }

  std::optional<FolderIdentity> IdentityOf(std::wstring_view name) override {
    std::error_code error;
    const HANDLE handle = OpenFolderHandle(PathOf(name), true, error);
    if (handle == INVALID_HANDLE_VALUE) {
      return std::nullopt;
    }
    const std::optional<FolderIdentity> identity = IdentityOfHandle(handle);
    ::CloseHandle(handle);
    return identity;
  }

  std::unique_ptr<ReadableFile> OpenForReading(std::wstring_view name,
                                               std::error_code& error) override {
    return OpenPathForReading(PathOf(name), error);
  }

  std::unique_ptr<WritableFile> CreateNew(std::wstring_view name, std::error_code& error) override {
    const std::wstring path = PathOf(name);
    const HANDLE handle =
        ::CreateFileW(ApiPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      error = LastWindowsError();
      // A folder of that name refuses the creation as "access denied".
      if (Exists(name)) {
        error = std::make_error_code(std::errc::file_exists);
      }
      return nullptr;
    }
    return std::make_unique<WindowsWritableFile>(handle, path);
  }

  std::error_code CreateFolder(std::wstring_view name) override {
    if (!::CreateDirectoryW(ApiPath(PathOf(name)).c_str(), nullptr)) {
      return LastWindowsError();
    }
    return {};
  }

  std::unique_ptr<Folder> OpenFolder(std::wstring_view name, std::error_code& error) override {
    const std::wstring path = PathOf(name);
    const HANDLE handle = OpenFolderHandle(path, true, error);
    if (handle == INVALID_HANDLE_VALUE) {
      return nullptr;
    }
    return std::make_unique<WindowsFolder>(handle, path);
  }

  bool Exists(std::wstring_view name) override {
    // GetFileAttributesW describes a link itself, so a dangling one exists too.
    return AttributesOf(PathOf(name)) != INVALID_FILE_ATTRIBUTES;
  }

  // Without MOVEFILE_REPLACE_EXISTING the move fails when to names anything.
  std::error_code Publish(std::wstring_view from, std::wstring_view to) override {
    if (!::MoveFileExW(ApiPath(PathOf(from)).c_str(), ApiPath(PathOf(to)).c_str(), 0)) {
      return LastWindowsError();
    }
    return {};
  }

  std::error_code Remove(std::wstring_view name) override {
    if (!::DeleteFileW(ApiPath(PathOf(name)).c_str())) {
      return LastWindowsError();
    }
    return {};
  }

  std::error_code RemoveFolder(std::wstring_view name) override {
    if (!::RemoveDirectoryW(ApiPath(PathOf(name)).c_str())) {
      return LastWindowsError();
    }
    return {};
  }

  // Windows offers programs no flush of a folder's entries (FlushFileBuffers refuses a
  // folder handle opened for listing); NTFS writes its changes of names through its
  // journal, and each file's bytes were flushed (WritableFile::Sync) before publication.
  std::error_code Sync() override { return {}; }

private:
  HANDLE handle_;
  std::wstring path_;
};

class WindowsFileSystem final : public FileSystem {
public:
  std::unique_ptr<ReadableFile> OpenForReading(std::wstring_view path,
                                               std::error_code& error) override {
    return OpenPathForReading(path, error);
  }

  std::unique_ptr<Folder> OpenFolder(std::wstring_view path, std::error_code& error) override {
    const HANDLE handle = OpenFolderHandle(path, false, error);
    if (handle == INVALID_HANDLE_VALUE) {
      return nullptr;
    }
    return std::make_unique<WindowsFolder>(handle, path);
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static WindowsFileSystem fileSystem;
  return fileSystem;
}

}  // namespace orvane::platform

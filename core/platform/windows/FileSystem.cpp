#include "core/platform/FileSystem.h"

#include "core/Error.h"
#include "core/platform/windows/ApiPath.h"
#include "core/platform/windows/WindowsError.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace orvane::platform {
namespace {

// ReadFile and WriteFile take a 32-bit count; larger requests go in pieces of this size.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

bool IsFolder(const std::wstring& apiPath) {
  const DWORD attributes = ::GetFileAttributesW(apiPath.c_str());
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

class WindowsFileSystem final : public FileSystem {
public:
  // Share mode 0 is Windows' exclusive hold: while the file is open, no other program
  // can open it at all, the same guarantee as the POSIX build's lock.
  std::unique_ptr<ReadableFile> OpenForReading(std::wstring_view path,
                                               std::error_code& error) override {
    const std::wstring apiPath = ApiPath(path);
    if (IsFolder(apiPath)) {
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

  std::unique_ptr<WritableFile> CreateNew(std::wstring_view path,
                                          std::error_code& error) override {
    const std::wstring apiPath = ApiPath(path);
    const HANDLE handle = ::CreateFileW(apiPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      error = LastWindowsError();
      // A folder of that name refuses the creation as "access denied".
      if (Exists(path)) {
        error = std::make_error_code(std::errc::file_exists);
      }
      return nullptr;
    }
    return std::make_unique<WindowsWritableFile>(handle, path);
  }

  bool Exists(std::wstring_view path) override {
    return ::GetFileAttributesW(ApiPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  std::error_code Remove(std::wstring_view path) override {
    if (!::DeleteFileW(ApiPath(path).c_str())) {
      return LastWindowsError();
    }
    return {};
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static WindowsFileSystem fileSystem;
  return fileSystem;
}

}  // namespace orvane::platform

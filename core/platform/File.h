#pragma once
// The file layer: the few file operations the readers and the writer need.
//
// Both kinds of file are held exclusively while open: an InputFile takes an exclusive
// advisory lock without waiting, an OutputFile is created new and locked the same way,
// so that two instances of Orvane never read and write the same file at once.
// Failures to open are results (a std::error_code); failures while reading, writing or
// closing an open file throw orvane::FileError naming the file.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvane::platform {

// An existing regular file opened for reading only, bytes as they are.
class InputFile {
public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens path. Errors: the OS error; std::errc::is_a_directory for a folder,
  // std::errc::invalid_argument for anything else that is not a regular file,
  // std::errc::device_or_resource_busy when another program holds the lock.
  // On failure the file stays closed.
  std::error_code Open(std::wstring_view path);
  bool IsOpen() const noexcept { return descriptor_ >= 0; }

  // Reads up to size bytes; returns how many were read, 0 at the end of the file.
  std::size_t Read(char* data, std::size_t size);
  std::uint64_t Position() const noexcept { return position_; }
  std::uint64_t Length() const noexcept { return length_; }
  void Close() noexcept;

private:
  int descriptor_ = -1;
  std::wstring path_;
  std::uint64_t position_ = 0;
  std::uint64_t length_ = 0;
};

// A file created new for writing; writes are buffered and reach the OS at Flush,
// at Close and whenever the buffer is full.
class OutputFile {
public:
  OutputFile() = default;
  // Writes out what is buffered (errors ignored: the caller's error is on its way).
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates path, failing with std::errc::file_exists when path names anything,
  // or with the OS error.
  std::error_code CreateNew(std::wstring_view path);
  bool IsOpen() const noexcept { return descriptor_ >= 0; }

  void Write(std::string_view bytes) {
    if (bytes.size() <= buffer_.size() - buffered_) {
      std::memcpy(buffer_.data() + buffered_, bytes.data(), bytes.size());
      buffered_ += bytes.size();
    } else {
      WriteLarge(bytes);
    }
  }
  void Flush();
  // Flushes and closes; throws when either fails. The file stays as far as written.
  void Close();
  // Closes without writing out what is buffered: for a file about to be removed.
  void Abandon() noexcept;

private:
  // Write for bytes that do not fit in what is left of the buffer.
  void WriteLarge(std::string_view bytes);
  void WriteThrough(std::string_view bytes);

  int descriptor_ = -1;
  std::wstring path_;
  std::vector<char> buffer_;
  std::size_t buffered_ = 0;
};

}  // namespace orvane::platform

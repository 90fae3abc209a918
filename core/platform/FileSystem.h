#pragma once
// The file system as the readers and the writer see it: the one seam between Orvane and
// the OS's files. SystemFileSystem() is the real one (POSIX: core/platform/posix/);
// tests put a FileSystem of their own in its place to inject faults.
//
// Files are held exclusively while open: a file opened for reading takes an exclusive
// advisory lock without waiting, a new file is created and locked the same way, so that
// two instances of Orvane never read and write the same file at once.
// Failures to open are results (a std::error_code); failures while reading, writing or
// closing an open file throw orvane::FileError naming the file.

#include <cstdint>
#include <memory>
#include <string_view>
#include <system_error>

namespace orvane::platform {

// An existing regular file open for reading only, bytes as they are. Closed when the
// object ends.
class ReadableFile {
public:
  virtual ~ReadableFile() = default;
  // Reads up to size bytes; returns how many were read, 0 at the end of the file.
  virtual std::size_t Read(char* data, std::size_t size) = 0;
  // The position after the bytes read so far, and the file's length at opening.
  virtual std::uint64_t Position() const = 0;
  virtual std::uint64_t Length() const = 0;
};

// A new file open for writing; unbuffered (see BufferedOutput.h).
class WritableFile {
public:
  // Closes the file if Close was not called; errors are lost then.
  virtual ~WritableFile() = default;
  // Writes all of bytes or throws.
  virtual void WriteAll(std::string_view bytes) = 0;
  // Writes all of bytes at offset from the file's start, over what is there, or throws;
  // the position of WriteAll does not move. For a record that is known only later.
  virtual void WriteAt(std::uint64_t offset, std::string_view bytes) = 0;
  // Closes the file; throws when the OS reports that the data did not make it.
  virtual void Close() = 0;
};

class FileSystem {
public:
  virtual ~FileSystem() = default;

  // Opens path for reading. Errors: the OS error; std::errc::is_a_directory for a
  // folder, std::errc::invalid_argument for anything else that is not a regular file,
  // std::errc::device_or_resource_busy when another program holds the lock.
  virtual std::unique_ptr<ReadableFile> OpenForReading(std::wstring_view path,
                                                       std::error_code& error) = 0;

  // Creates path, failing with std::errc::file_exists when path names anything, or
  // with the OS error.
  virtual std::unique_ptr<WritableFile> CreateNew(std::wstring_view path,
                                                  std::error_code& error) = 0;

  // True when path names anything: a file, a folder, a link (even a dangling one).
  virtual bool Exists(std::wstring_view path) = 0;

  // Removes the file at path.
  virtual std::error_code Remove(std::wstring_view path) = 0;

  // Creates the folder path, failing with std::errc::file_exists when path names
  // anything, or with the OS error: a folder so created is this program's alone.
  virtual std::error_code CreateFolder(std::wstring_view path) = 0;

  // Removes the empty folder at path (the OS error when it is not empty).
  virtual std::error_code RemoveFolder(std::wstring_view path) = 0;
};

// The OS's file system.
FileSystem& SystemFileSystem();

}  // namespace orvane::platform

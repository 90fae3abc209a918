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
//
// The writer reaches its files through a Folder held open by its handle: the input and
// every output are opened relative to it, so a swap of a component of the folder's path
// (a link changed by another program) after the folder was opened cannot move a file
// into another folder. Outputs are written under a temporary name and then published
// under their final name with Folder::Publish, which never replaces anything.

#include <cstdint>
#include <memory>
#include <optional>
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
  // Asks the OS to start writing the length bytes at offset to the storage device
  // without waiting for them, so that a later Sync has less left to wait for. A hint:
  // it reports nothing (Sync reports what did not make it), and where the OS has no
  // such call it does nothing.
  virtual void StartWriteBack(std::uint64_t /*offset*/, std::uint64_t /*length*/) {}
  // Makes the bytes written so far durable on the storage device (fsync); throws
  // FileError when the OS reports that they did not make it.
  virtual void Sync() = 0;
  // Closes the file; throws when the OS reports that the data did not make it.
  virtual void Close() = 0;
};

// What tells one folder from every other on the system, whatever its name or path:
// POSIX its device and inode, Windows its volume serial number and file index.
struct FolderIdentity {
  std::uint64_t device = 0;
  std::uint64_t index = 0;
  bool operator==(const FolderIdentity&) const = default;
};

// A folder open by its handle; names are single components inside it (no separator).
// Closed when the object ends.
class Folder {
public:
  virtual ~Folder() = default;

  // This folder's identity; none where the file system cannot tell.
  virtual std::optional<FolderIdentity> Identity() const { return std::nullopt; }
  // The identity of the folder name inside this one, never through a link: none when
  // name is no folder (a link to one included), or the file system cannot tell.
  virtual std::optional<FolderIdentity> IdentityOf(std::wstring_view /*name*/) {
    return std::nullopt;
  }

  // The path of name inside this folder as the user knows it (the path the folder was
  // opened by, a separator, name): for messages only, never opened.
  virtual std::wstring PathOf(std::wstring_view name) const = 0;

  // As FileSystem::OpenForReading, for name in this folder (a link as name is followed:
  // the user named it).
  virtual std::unique_ptr<ReadableFile> OpenForReading(std::wstring_view name,
                                                       std::error_code& error) = 0;

  // Creates the file name in this folder, new and locked, never through a link:
  // std::errc::file_exists when name names anything (a dangling link included).
  virtual std::unique_ptr<WritableFile> CreateNew(std::wstring_view name,
                                                  std::error_code& error) = 0;

  // Creates the empty folder name in this folder: std::errc::file_exists when name
  // names anything.
  virtual std::error_code CreateFolder(std::wstring_view name) = 0;

  // Opens the folder name inside this one, never through a link.
  virtual std::unique_ptr<Folder> OpenFolder(std::wstring_view name, std::error_code& error) = 0;

  // True when name names anything in this folder (a dangling link included).
  virtual bool Exists(std::wstring_view name) = 0;

  // Gives the file or folder from the name to, in one step, without ever replacing
  // anything: std::errc::file_exists when to names anything, and from is unchanged.
  virtual std::error_code Publish(std::wstring_view from, std::wstring_view to) = 0;

  // Removes the file name; RemoveFolder the empty folder name.
  virtual std::error_code Remove(std::wstring_view name) = 0;
  virtual std::error_code RemoveFolder(std::wstring_view name) = 0;

  // Makes the names created, published and removed in this folder durable.
  virtual std::error_code Sync() = 0;
};

class FileSystem {
public:
  virtual ~FileSystem() = default;

  // Opens path for reading. Errors: the OS error; std::errc::is_a_directory for a
  // folder, std::errc::invalid_argument for anything else that is not a regular file,
  // std::errc::device_or_resource_busy when another program holds the lock.
  virtual std::unique_ptr<ReadableFile> OpenForReading(std::wstring_view path,
                                                       std::error_code& error) = 0;

  // Opens the folder at path (a link to a folder is followed: the user named it).
  // Errors: the OS error; std::errc::not_a_directory when path is no folder.
  virtual std::unique_ptr<Folder> OpenFolder(std::wstring_view path, std::error_code& error) = 0;
};

// The OS's file system.
FileSystem& SystemFileSystem();

}  // namespace orvane::platform

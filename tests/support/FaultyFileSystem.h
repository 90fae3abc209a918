#pragma once
// The system's file system with faults injected where a test asks for them: an opening
// the system refuses, a read or a write that fails after so many bytes (a full disk), a
// creation that fails, a name that another program takes just before the output is
// published, and a hook that runs between the opening of the input and the creation of
// an output (where a test swaps a link to show that the output cannot be moved).

#include "core/platform/FileSystem.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

namespace orvane::test {

class FaultyFileSystem : public platform::FileSystem {
public:
  struct Fault {
    std::uint64_t afterBytes = 0;  // the bytes that still go through
    std::errc error = std::errc::io_error;
  };

  std::optional<std::errc> openFault;  // for every opening for reading, the file untouched
  std::optional<Fault> readFault;      // for every file opened for reading
  std::optional<Fault> writeFault;   // for every file created
  std::optional<std::errc> createFault;  // for every file created in a folder
  std::optional<std::errc> syncFault;    // for every file's Sync
  // Runs before each creation in a folder, once (then cleared).
  std::function<void()> beforeCreation;
  // When set, the first Publish finds that another program has just made a file of
  // the final name, holding intruderBytes.
  bool nameTakenBeforePublish = false;
  std::string intruderBytes = "another program's file\n";

  std::unique_ptr<platform::ReadableFile> OpenForReading(std::wstring_view path,
                                                         std::error_code& error) override;
  std::unique_ptr<platform::Folder> OpenFolder(std::wstring_view path,
                                               std::error_code& error) override;

  // The faulty wrappers of real files (used by the folder too).
  std::unique_ptr<platform::ReadableFile> WrapReadable(std::unique_ptr<platform::ReadableFile> file,
                                                       std::wstring_view path);
  std::unique_ptr<platform::WritableFile> WrapWritable(std::unique_ptr<platform::WritableFile> file,
                                                       std::wstring_view path);
};

}  // namespace orvane::test

#pragma once
// The system's file system with faults injected where a test asks for them: a read or
// a write that fails after so many bytes, a creation that fails, a name that another
// program takes between the free-name test and the creation.

#include "core/platform/FileSystem.h"

#include <cstdint>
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

  std::optional<Fault> readFault;    // for every file opened for reading
  std::optional<Fault> writeFault;   // for every file created: the bytes of each file
  std::optional<std::errc> createFault;
  // When set, the first creation (of a file or a folder) finds that another program has
  // just made a file of that name, holding intruderBytes.
  bool nameTakenBeforeCreation = false;
  std::string intruderBytes = "another program's file\n";

  std::unique_ptr<platform::ReadableFile> OpenForReading(std::wstring_view path,
                                                         std::error_code& error) override;
  std::unique_ptr<platform::WritableFile> CreateNew(std::wstring_view path,
                                                    std::error_code& error) override;
  bool Exists(std::wstring_view path) override;
  std::error_code Remove(std::wstring_view path) override;
  std::error_code CreateFolder(std::wstring_view path) override;
  std::error_code RemoveFolder(std::wstring_view path) override;

private:
  void TakeNameIfAsked(std::wstring_view path);
};

}  // namespace orvane::test

#include "rinex/OutputNaming.h"

#include "core/Error.h"
#include "core/platform/Path.h"

namespace orvane {
namespace {

std::wstring OutputCandidate(std::wstring_view folder, std::wstring_view fileName,
                             unsigned long long number) {
  const std::size_t cut = fileName.size() >= 4 ? fileName.size() - 4 : 0;
  return platform::JoinPath(folder, fileName.substr(0, cut)) + L"_" + std::to_wstring(number) +
         std::wstring(fileName.substr(cut));
}

}  // namespace

std::wstring MakeOutputPath(std::wstring_view folder, std::wstring_view fileName,
                           platform::FileSystem& fileSystem) {
  for (unsigned long long number = 0;; ++number) {
    std::wstring path = OutputCandidate(folder, fileName, number);
    if (!fileSystem.Exists(path)) {
      return path;
    }
  }
}

std::wstring CreateFirstFreeOutputFile(std::wstring_view folder, std::wstring_view fileName,
                                       platform::FileSystem& fileSystem,
                                       platform::BufferedOutput& output) {
  for (;;) {
    std::wstring path = MakeOutputPath(folder, fileName, fileSystem);
    const std::error_code error = output.CreateNew(fileSystem, path);
    if (!error) {
      return path;
    }
    if (error != std::errc::file_exists) {
      throw FileError(L"Cannot create the output file", path, error);
    }
  }
}

}  // namespace orvane

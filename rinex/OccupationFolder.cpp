#include "rinex/OccupationFolder.h"

#include "core/Error.h"
#include "core/platform/Path.h"

namespace orvane {
namespace {

std::wstring Candidate(std::wstring_view folder, std::wstring_view fileName,
                       unsigned long long number) {
  const std::size_t cut = fileName.size() >= 4 ? fileName.size() - 4 : 0;
  return platform::JoinPath(folder, fileName.substr(0, cut)) + L"_points_" +
         std::to_wstring(number);
}

}  // namespace

OccupationFolder::OccupationFolder(std::wstring_view folder, std::wstring_view fileName,
                                   platform::FileSystem& fileSystem)
    : fileSystem_(fileSystem) {
  for (unsigned long long number = 0;; ++number) {
    std::wstring path = Candidate(folder, fileName, number);
    if (fileSystem.Exists(path)) {
      continue;
    }
    const std::error_code error = fileSystem.CreateFolder(path);
    if (!error) {
      path_ = std::move(path);
      return;
    }
    if (error != std::errc::file_exists) {
      throw FileError(L"Cannot create the folder", path, error);
    }
  }
}

void OccupationFolder::CreateFile(std::wstring_view name, platform::BufferedOutput& output) {
  std::wstring path = platform::JoinPath(path_, name);
  const std::error_code error = output.CreateNew(fileSystem_, path);
  if (error) {
    throw FileError(L"Cannot create the file", path, error);
  }
  created_.push_back(std::move(path));
}

std::error_code OccupationFolder::Discard() noexcept {
  std::error_code first;
  for (const std::wstring& file : created_) {
    const std::error_code error = fileSystem_.Remove(file);
    first = first ? first : error;
  }
  created_.clear();
  const std::error_code error = fileSystem_.RemoveFolder(path_);
  return first ? first : error;
}

}  // namespace orvane

#include "rinex/OccupationFolder.h"

#include "core/Error.h"

namespace orvane {
namespace {

constexpr std::wstring_view kTemporarySuffix = L".part";

}  // namespace

OccupationFolder::OccupationFolder(platform::Folder& parent, std::wstring_view fileName)
    : parent_(parent) {
  std::error_code error;
  const std::size_t cut = fileName.size() >= 4 ? fileName.size() - 4 : 0;
  base_ = std::wstring(fileName.substr(0, cut)) + L"_points_";
  for (unsigned long long number = 0;; ++number) {
    std::wstring name = base_ + std::to_wstring(number) + std::wstring(kTemporarySuffix);
    if (parent_.Exists(name)) {
      continue;
    }
    error = parent_.CreateFolder(name);
    if (!error) {
      temporaryName_ = std::move(name);
      break;
    }
    if (error != std::errc::file_exists) {
      throw FileError(L"Cannot create the folder", parent_.PathOf(name), error);
    }
  }
  path_ = parent_.PathOf(temporaryName_);
  folder_ = parent_.OpenFolder(temporaryName_, error);
  if (!folder_) {
    const std::wstring path = path_;
    parent_.RemoveFolder(temporaryName_);
    throw FileError(L"Cannot open the folder", path, error);
  }
}

void OccupationFolder::CreateFile(std::wstring_view name, platform::BufferedOutput& output) {
  const std::error_code error = output.CreateNew(*folder_, name);
  if (error) {
    throw FileError(L"Cannot create the file", folder_->PathOf(name), error);
  }
  created_.emplace_back(name);
}

void OccupationFolder::Complete() {
  if (const std::error_code error = folder_->Sync()) {
    throw FileError(L"Cannot write", path_, error);
  }
  for (unsigned long long number = 0;; ++number) {
    const std::wstring name = base_ + std::to_wstring(number);
    if (parent_.Exists(name)) {
      continue;
    }
    const std::error_code error = parent_.Publish(temporaryName_, name);
    if (!error) {
      path_ = parent_.PathOf(name);
      created_.clear();  // published: no longer this command's to remove
      break;
    }
    if (error != std::errc::file_exists) {
      throw FileError(L"Cannot give the folder its name", parent_.PathOf(name), error);
    }
  }
  // The folder is whole and in place now; a failure here only leaves its name less sure
  // to survive a power cut, which is no reason to take it away again.
  parent_.Sync();
}

std::error_code OccupationFolder::Discard() noexcept {
  std::error_code first;
  for (const std::wstring& name : created_) {
    const std::error_code error = folder_->Remove(name);
    first = first ? first : error;
  }
  created_.clear();
  folder_.reset();
  const std::error_code error = parent_.RemoveFolder(temporaryName_);
  return first ? first : error;
}

}  // namespace orvane

#include "solve/WorkFolder.h"

#include "core/Error.h"
#include "core/platform/BufferedOutput.h"
#include "core/platform/Path.h"
#include "core/platform/TemporaryFolder.h"
#include "solve/TransientFolder.h"

namespace orvane::solve {

WorkFolder::WorkFolder(platform::FileSystem& fileSystem) {
  std::error_code error;
  path_ = platform::CreateTemporaryFolder(L"orvane-solve-", error);
  if (error) {
    throw Error(L"Cannot create a temporary folder for the engine's files: " +
                DescribeError(error) + L". Nothing was solved.");
  }
  std::unique_ptr<platform::Folder> folder = fileSystem.OpenFolder(path_, error);
  if (!folder) {
    RemoveNow();
    throw FileError(L"Cannot open the temporary folder", path_, error);
  }
  folder_ = std::make_unique<TransientFolder>(std::move(folder));
}

WorkFolder::~WorkFolder() { RemoveNow(); }

std::wstring WorkFolder::PathOf(std::wstring_view name) const {
  return platform::JoinPath(path_, name);
}

void WorkFolder::WriteFile(std::wstring_view name, std::string_view bytes) {
  platform::BufferedOutput output;
  if (const std::error_code error = output.CreateNew(*folder_, name)) {
    throw FileError(L"Cannot create", PathOf(name), error);
  }
  output.Write(bytes);
  output.Close();
}

std::error_code WorkFolder::RemoveNow() {
  if (removed_) {
    return {};
  }
  removed_ = true;
  folder_.reset();  // Windows removes no folder that is held open
  return platform::RemoveFolderTree(path_);
}

}  // namespace orvane::solve

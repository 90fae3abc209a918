#pragma once
// The temporary folder a solve works in (occupation files, engine configurations,
// solutions, logs): created among the system's temporary files and removed with
// everything in it when the object ends, after a failure or an interrupt too. Nothing
// written in it is made durable (solve/TransientFolder.h).

#include "core/platform/FileSystem.h"

#include <memory>
#include <string>
#include <string_view>

namespace orvane::solve {

class WorkFolder {
public:
  // Errors throw orvane::Error when the folder cannot be created or opened.
  explicit WorkFolder(platform::FileSystem& fileSystem = platform::SystemFileSystem());
  // Removes the folder; a failure to remove it is lost (RemoveNow reports it).
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::wstring& Path() const noexcept { return path_; }
  std::wstring PathOf(std::wstring_view name) const;
  platform::Folder& Folder() { return *folder_; }

  // Writes the new file name with bytes. Errors throw FileError naming it.
  void WriteFile(std::wstring_view name, std::string_view bytes);

  // Removes the folder now; the error when it could not be removed (once only).
  std::error_code RemoveNow();

private:
  std::wstring path_;
  std::unique_ptr<platform::Folder> folder_;
  bool removed_ = false;
};

}  // namespace orvane::solve

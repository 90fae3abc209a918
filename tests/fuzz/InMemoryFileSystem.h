#pragma once
// A file system held in memory, for the fuzz targets: no system call per execution, so
// the time goes to the code under test, and nothing is left behind in the temporary
// folder. Paths are plain keys; a folder is known by name (every folder of a file put
// here, and every folder created). No links, permissions or locks: those belong to the
// real file system, whose own tests cover them. A file opened for reading shares the
// bytes it was opened with; a write copies them first if a reader still holds them, so
// opening costs no copy and a reader still sees the file as it was at opening.

#include "core/platform/FileSystem.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace orvane::fuzz {

class InMemoryFileSystem final : public platform::FileSystem {
public:
  // Puts bytes at path (and its folder in the listing), replacing what was there.
  void Put(std::wstring_view path, std::string_view bytes);
  // The bytes at path; null when no file is there.
  const std::string* Find(std::wstring_view path) const;
  // Forgets every file and folder.
  void Clear();

  std::unique_ptr<platform::ReadableFile> OpenForReading(std::wstring_view path,
                                                         std::error_code& error) override;
  std::unique_ptr<platform::Folder> OpenFolder(std::wstring_view path,
                                               std::error_code& error) override;

  // For the folders: what they do by full path.
  std::unique_ptr<platform::WritableFile> CreateNew(std::wstring_view path,
                                                    std::error_code& error);
  bool Exists(std::wstring_view path) const;
  std::error_code Remove(std::wstring_view path);
  std::error_code CreateFolder(std::wstring_view path);
  std::error_code RemoveFolder(std::wstring_view path);
  // Renames a file, or a folder with everything in it; never replaces anything.
  std::error_code Rename(std::wstring_view from, std::wstring_view to);

private:
  std::map<std::wstring, std::shared_ptr<std::string>, std::less<>> files_;
  std::set<std::wstring, std::less<>> folders_;
};

}  // namespace orvane::fuzz

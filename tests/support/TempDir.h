#pragma once
// A fresh folder for one test, removed with everything in it when the test ends.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace orvane::test {

class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // path()/name as the wide string the core takes.
  std::wstring Wide(std::string_view name = {}) const;

  // Writes bytes to path()/name and returns its full path.
  std::filesystem::path Write(std::string_view name, std::string_view bytes) const;
  // The bytes of path()/name.
  std::string Read(std::string_view name) const;
  // Copies file into the folder under its own name and returns the copy's path. Tests
  // hand Orvane copies of shared inputs: it holds a file it reads exclusively, and a
  // test running at the same moment may be reading the original.
  std::filesystem::path CopyIn(const std::filesystem::path& file) const;

private:
  std::filesystem::path path_;
};

// The bytes of any file.
std::string ReadFileBytes(const std::filesystem::path& path);

// The names of everything in folder.
std::set<std::string> Listing(const std::filesystem::path& folder);

}  // namespace orvane::test

#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace orvane::fuzz {

const std::string& WorkFolder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a temporary folder");
    }
    return pattern;
  }();
  return folder;
}

std::string WriteWorkFile(std::string_view name, std::string_view bytes) {
  const std::string path = WorkFolder() + "/" + std::string(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::abort();  // a broken harness must not pass for a clean run
  }
  return path;
}

void ClearWorkFolder() {
  for (const auto& entry : std::filesystem::directory_iterator(WorkFolder())) {
    std::filesystem::remove_all(entry.path());
  }
}

}  // namespace orvane::fuzz

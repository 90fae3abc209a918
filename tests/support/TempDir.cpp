#include "tests/support/TempDir.h"

#include "core/platform/TextCodec.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace orvane::test {

TempDir::TempDir() {
  // A random name that nobody holds yet: create_directory is false for a taken one.
  static std::mt19937_64 generator{std::random_device{}()};
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = temp / ("orvane-test-" + std::to_string(generator() % 1000000000000u));
    if (std::filesystem::create_directory(path_)) {
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::wstring TempDir::Wide(std::string_view name) const {
  const std::string full = name.empty() ? path_.string() : (path_ / name).string();
  return platform::DecodeText(full);
}

std::filesystem::path TempDir::Write(std::string_view name, std::string_view bytes) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + file.string());
  }
  return file;
}

std::string TempDir::Read(std::string_view name) const { return ReadFileBytes(path_ / name); }

std::filesystem::path TempDir::CopyIn(const std::filesystem::path& file) const {
  const std::filesystem::path copy = path_ / file.filename();
  std::filesystem::copy_file(file, copy);
  return copy;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + path.string());
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Listing(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace orvane::test

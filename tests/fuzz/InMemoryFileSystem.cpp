#include "tests/fuzz/InMemoryFileSystem.h"

#include "core/platform/Path.h"

#include <algorithm>
#include <cstring>

namespace orvane::fuzz {
namespace {

// Reads a file as it was at opening: the bytes are shared, and a later write to the file
// goes to a copy (MemoryWritableFile).
class MemoryReadableFile final : public platform::ReadableFile {
public:
  explicit MemoryReadableFile(std::shared_ptr<const std::string> bytes)
      : bytes_(std::move(bytes)) {}

  std::size_t Read(char* data, std::size_t size) override {
    const std::size_t count = std::min(size, bytes_->size() - position_);
    std::memcpy(data, bytes_->data() + position_, count);
    position_ += count;
    return count;
  }
  std::uint64_t Position() const override { return position_; }
  std::uint64_t Length() const override { return bytes_->size(); }

private:
  std::shared_ptr<const std::string> bytes_;
  std::size_t position_ = 0;
};

// Writes into the file system's entry of the file; bytes a reader still holds are
// copied first, so that the reader's view stays as it was.
class MemoryWritableFile final : public platform::WritableFile {
public:
  explicit MemoryWritableFile(std::shared_ptr<std::string>& entry) : entry_(entry) {}

  void WriteAll(std::string_view bytes) override { Bytes().append(bytes); }
  void WriteAt(std::uint64_t offset, std::string_view bytes) override {
    std::string& file = Bytes();
    const std::size_t start = static_cast<std::size_t>(offset);
    if (file.size() < start + bytes.size()) {
      file.resize(start + bytes.size());
    }
    file.replace(start, bytes.size(), bytes);
  }
  void Sync() override {}
  void Close() override {}

private:
  std::string& Bytes() {
    if (entry_.use_count() > 1) {
      entry_ = std::make_shared<std::string>(*entry_);
    }
    return *entry_;
  }

  std::shared_ptr<std::string>& entry_;
};

class MemoryFolder final : public platform::Folder {
public:
  MemoryFolder(InMemoryFileSystem& fileSystem, std::wstring_view path)
      : fileSystem_(fileSystem), path_(path) {}

  std::wstring PathOf(std::wstring_view name) const override {
    return platform::JoinPath(path_, name);
  }
  std::unique_ptr<platform::ReadableFile> OpenForReading(std::wstring_view name,
                                                         std::error_code& error) override {
    return fileSystem_.OpenForReading(PathOf(name), error);
  }
  std::unique_ptr<platform::WritableFile> CreateNew(std::wstring_view name,
                                                    std::error_code& error) override {
    return fileSystem_.CreateNew(PathOf(name), error);
  }
  std::error_code CreateFolder(std::wstring_view name) override {
    return fileSystem_.CreateFolder(PathOf(name));
  }
  std::unique_ptr<platform::Folder> OpenFolder(std::wstring_view name,
                                               std::error_code& error) override {
    return fileSystem_.OpenFolder(PathOf(name), error);
  }
  bool Exists(std::wstring_view name) override { return fileSystem_.Exists(PathOf(name)); }
  std::error_code Publish(std::wstring_view from, std::wstring_view to) override {
    return fileSystem_.Rename(PathOf(from), PathOf(to));
  }
  std::error_code Remove(std::wstring_view name) override {
    return fileSystem_.Remove(PathOf(name));
  }
  std::error_code RemoveFolder(std::wstring_view name) override {
    return fileSystem_.RemoveFolder(PathOf(name));
  }
  std::error_code Sync() override { return {}; }

private:
  InMemoryFileSystem& fileSystem_;
  std::wstring path_;
};

}  // namespace

void InMemoryFileSystem::Put(std::wstring_view path, std::string_view bytes) {
  folders_.insert(platform::SplitPath(path).folder);
  files_.insert_or_assign(std::wstring(path), std::make_shared<std::string>(bytes));
}

const std::string* InMemoryFileSystem::Find(std::wstring_view path) const {
  const auto file = files_.find(path);
  return file == files_.end() ? nullptr : file->second.get();
}

void InMemoryFileSystem::Clear() {
  files_.clear();
  folders_.clear();
}

std::unique_ptr<platform::ReadableFile> InMemoryFileSystem::OpenForReading(
    std::wstring_view path, std::error_code& error) {
  error.clear();
  if (const auto file = files_.find(path); file != files_.end()) {
    return std::make_unique<MemoryReadableFile>(file->second);
  }
  error = std::make_error_code(folders_.contains(path) ? std::errc::is_a_directory
                                                       : std::errc::no_such_file_or_directory);
  return nullptr;
}

std::unique_ptr<platform::WritableFile> InMemoryFileSystem::CreateNew(std::wstring_view path,
                                                                      std::error_code& error) {
  error.clear();
  if (Exists(path)) {
    error = std::make_error_code(std::errc::file_exists);
    return nullptr;
  }
  if (!folders_.contains(platform::SplitPath(path).folder)) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
    return nullptr;
  }
  std::shared_ptr<std::string>& entry = files_[std::wstring(path)];
  entry = std::make_shared<std::string>();
  return std::make_unique<MemoryWritableFile>(entry);
}

std::unique_ptr<platform::Folder> InMemoryFileSystem::OpenFolder(std::wstring_view path,
                                                                 std::error_code& error) {
  error.clear();
  if (!folders_.contains(path)) {
    error = std::make_error_code(Find(path) != nullptr ? std::errc::not_a_directory
                                                       : std::errc::no_such_file_or_directory);
    return nullptr;
  }
  return std::make_unique<MemoryFolder>(*this, path);
}

bool InMemoryFileSystem::Exists(std::wstring_view path) const {
  return Find(path) != nullptr || folders_.contains(path);
}

std::error_code InMemoryFileSystem::Remove(std::wstring_view path) {
  const auto file = files_.find(path);
  if (file == files_.end()) {
    return std::make_error_code(std::errc::no_such_file_or_directory);
  }
  files_.erase(file);
  return {};
}

std::error_code InMemoryFileSystem::CreateFolder(std::wstring_view path) {
  if (Exists(path)) {
    return std::make_error_code(std::errc::file_exists);
  }
  folders_.insert(std::wstring(path));
  return {};
}

std::error_code InMemoryFileSystem::RemoveFolder(std::wstring_view path) {
  const auto folder = folders_.find(path);
  if (folder == folders_.end()) {
    return std::make_error_code(std::errc::no_such_file_or_directory);
  }
  folders_.erase(folder);
  return {};
}

std::error_code InMemoryFileSystem::Rename(std::wstring_view from, std::wstring_view to) {
  if (Exists(to)) {
    return std::make_error_code(std::errc::file_exists);
  }
  if (const auto file = files_.find(from); file != files_.end()) {
    std::shared_ptr<std::string> bytes = std::move(file->second);
    files_.erase(file);
    files_.emplace(std::wstring(to), std::move(bytes));
    return {};
  }
  if (!folders_.erase(std::wstring(from))) {
    return std::make_error_code(std::errc::no_such_file_or_directory);
  }
  folders_.insert(std::wstring(to));
  // What the folder holds moves with it: every path under from + separator.
  const std::wstring inside = platform::JoinPath(from, L"");
  const auto renamed = [&](const std::wstring& path) {
    return platform::JoinPath(to, std::wstring_view(path).substr(inside.size()));
  };
  for (auto file = files_.lower_bound(inside);
       file != files_.end() && file->first.starts_with(inside);) {
    std::shared_ptr<std::string> bytes = std::move(file->second);
    const std::wstring path = renamed(file->first);
    file = files_.erase(file);
    files_.emplace(path, std::move(bytes));
  }
  for (auto folder = folders_.lower_bound(inside);
       folder != folders_.end() && folder->starts_with(inside);) {
    const std::wstring path = renamed(*folder);
    folder = folders_.erase(folder);
    folders_.insert(path);
  }
  return {};
}

}  // namespace orvane::fuzz

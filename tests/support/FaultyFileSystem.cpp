#include "tests/support/FaultyFileSystem.h"

#include "core/Error.h"
#include "core/platform/Path.h"

#include <algorithm>
#include <fstream>

namespace orvane::test {
namespace {

class FaultyReadableFile : public platform::ReadableFile {
public:
  FaultyReadableFile(std::unique_ptr<platform::ReadableFile> file, std::wstring_view path,
                     FaultyFileSystem::Fault fault)
      : file_(std::move(file)), path_(path), fault_(fault) {}

  std::size_t Read(char* data, std::size_t size) override {
    const std::uint64_t left = fault_.afterBytes - std::min(fault_.afterBytes, file_->Position());
    if (left == 0) {
      throw FileError(L"Cannot read", path_, std::make_error_code(fault_.error));
    }
    return file_->Read(data, static_cast<std::size_t>(std::min<std::uint64_t>(size, left)));
  }
  std::uint64_t Position() const override { return file_->Position(); }
  std::uint64_t Length() const override { return file_->Length(); }

private:
  std::unique_ptr<platform::ReadableFile> file_;
  std::wstring path_;
  FaultyFileSystem::Fault fault_;
};

class FaultyWritableFile : public platform::WritableFile {
public:
  FaultyWritableFile(std::unique_ptr<platform::WritableFile> file, std::wstring_view path,
                     std::optional<FaultyFileSystem::Fault> fault, std::optional<std::errc> syncFault)
      : file_(std::move(file)), path_(path), fault_(fault), syncFault_(syncFault) {}

  // As a full disk does: what fits is written, then the write fails.
  void WriteAll(std::string_view bytes) override {
    if (!fault_) {
      file_->WriteAll(bytes);
      return;
    }
    const std::uint64_t room = fault_->afterBytes - std::min(fault_->afterBytes, written_);
    const std::size_t fits = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), room));
    file_->WriteAll(bytes.substr(0, fits));
    written_ += fits;
    if (fits < bytes.size()) {
      throw FileError(L"Cannot write", path_, std::make_error_code(fault_->error));
    }
  }
  // Fails when the room is used up, as a write over bytes already written would on a
  // disk whose file system allocates anew (copy on write).
  void WriteAt(std::uint64_t offset, std::string_view bytes) override {
    if (fault_) {
      const std::uint64_t room = fault_->afterBytes - std::min(fault_->afterBytes, written_);
      if (bytes.size() > room) {
        throw FileError(L"Cannot write", path_, std::make_error_code(fault_->error));
      }
    }
    file_->WriteAt(offset, bytes);
  }
  void StartWriteBack(std::uint64_t offset, std::uint64_t length) override {
    file_->StartWriteBack(offset, length);
  }
  void Sync() override {
    if (syncFault_) {
      throw FileError(L"Cannot write", path_, std::make_error_code(*syncFault_));
    }
    file_->Sync();
  }
  void Close() override { file_->Close(); }

private:
  std::unique_ptr<platform::WritableFile> file_;
  std::wstring path_;
  std::optional<FaultyFileSystem::Fault> fault_;
  std::optional<std::errc> syncFault_;
  std::uint64_t written_ = 0;
};

class FaultyFolder : public platform::Folder {
public:
  FaultyFolder(std::unique_ptr<platform::Folder> folder, FaultyFileSystem& faults)
      : folder_(std::move(folder)), faults_(faults) {}

  std::wstring PathOf(std::wstring_view name) const override { return folder_->PathOf(name); }
  std::optional<platform::FolderIdentity> Identity() const override { return folder_->Identity(); }
  std::optional<platform::FolderIdentity> IdentityOf(std::wstring_view name) override {
    return folder_->IdentityOf(name);
  }

  std::unique_ptr<platform::ReadableFile> OpenForReading(std::wstring_view name,
                                                         std::error_code& error) override {
    if (faults_.openFault) {
      error = std::make_error_code(*faults_.openFault);
      return nullptr;
    }
    return faults_.WrapReadable(folder_->OpenForReading(name, error), PathOf(name));
  }

  std::unique_ptr<platform::WritableFile> CreateNew(std::wstring_view name,
                                                    std::error_code& error) override {
    RunBeforeCreation();
    if (faults_.createFault) {
      error = std::make_error_code(*faults_.createFault);
      return nullptr;
    }
    return faults_.WrapWritable(folder_->CreateNew(name, error), PathOf(name));
  }

  std::error_code CreateFolder(std::wstring_view name) override {
    RunBeforeCreation();
    if (faults_.createFault) {
      return std::make_error_code(*faults_.createFault);
    }
    return folder_->CreateFolder(name);
  }

  std::unique_ptr<platform::Folder> OpenFolder(std::wstring_view name,
                                               std::error_code& error) override {
    std::unique_ptr<platform::Folder> folder = folder_->OpenFolder(name, error);
    if (!folder) {
      return nullptr;
    }
    return std::make_unique<FaultyFolder>(std::move(folder), faults_);
  }

  bool Exists(std::wstring_view name) override { return folder_->Exists(name); }

  std::error_code Publish(std::wstring_view from, std::wstring_view to) override {
    if (faults_.nameTakenBeforePublish) {
      faults_.nameTakenBeforePublish = false;
      std::ofstream(platform::NativePath(PathOf(to)), std::ios::binary) << faults_.intruderBytes;
    }
    return folder_->Publish(from, to);
  }

  std::error_code Remove(std::wstring_view name) override { return folder_->Remove(name); }
  std::error_code RemoveFolder(std::wstring_view name) override {
    return folder_->RemoveFolder(name);
  }
  std::error_code Sync() override { return folder_->Sync(); }

private:
  void RunBeforeCreation() {
    if (faults_.beforeCreation) {
      const std::function<void()> hook = std::move(faults_.beforeCreation);
      faults_.beforeCreation = nullptr;
      hook();
    }
  }

  std::unique_ptr<platform::Folder> folder_;
  FaultyFileSystem& faults_;
};

}  // namespace

std::unique_ptr<platform::ReadableFile> FaultyFileSystem::WrapReadable(
    std::unique_ptr<platform::ReadableFile> file, std::wstring_view path) {
  if (file && readFault) {
    return std::make_unique<FaultyReadableFile>(std::move(file), path, *readFault);
  }
  return file;
}

std::unique_ptr<platform::WritableFile> FaultyFileSystem::WrapWritable(
    std::unique_ptr<platform::WritableFile> file, std::wstring_view path) {
  if (file && (writeFault || syncFault)) {
    return std::make_unique<FaultyWritableFile>(std::move(file), path, writeFault, syncFault);
  }
  return file;
}

std::unique_ptr<platform::ReadableFile> FaultyFileSystem::OpenForReading(std::wstring_view path,
                                                                         std::error_code& error) {
  if (openFault) {
    error = std::make_error_code(*openFault);
    return nullptr;
  }
  return WrapReadable(platform::SystemFileSystem().OpenForReading(path, error), path);
}

std::unique_ptr<platform::Folder> FaultyFileSystem::OpenFolder(std::wstring_view path,
                                                               std::error_code& error) {
  std::unique_ptr<platform::Folder> folder = platform::SystemFileSystem().OpenFolder(path, error);
  if (!folder) {
    return nullptr;
  }
  return std::make_unique<FaultyFolder>(std::move(folder), *this);
}

}  // namespace orvane::test

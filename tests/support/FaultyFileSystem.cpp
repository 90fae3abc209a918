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
                     FaultyFileSystem::Fault fault)
      : file_(std::move(file)), path_(path), fault_(fault) {}

  // As a full disk does: what fits is written, then the write fails.
  void WriteAll(std::string_view bytes) override {
    const std::uint64_t room = fault_.afterBytes - std::min(fault_.afterBytes, written_);
    const std::size_t fits = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), room));
    file_->WriteAll(bytes.substr(0, fits));
    written_ += fits;
    if (fits < bytes.size()) {
      throw FileError(L"Cannot write", path_, std::make_error_code(fault_.error));
    }
  }
  void WriteAt(std::uint64_t offset, std::string_view bytes) override {
    const std::uint64_t room = fault_.afterBytes - std::min(fault_.afterBytes, written_);
    if (bytes.size() > room) {
      throw FileError(L"Cannot write", path_, std::make_error_code(fault_.error));
    }
    file_->WriteAt(offset, bytes);
    written_ += bytes.size();
  }
  void Close() override { file_->Close(); }

private:
  std::unique_ptr<platform::WritableFile> file_;
  std::wstring path_;
  FaultyFileSystem::Fault fault_;
  std::uint64_t written_ = 0;
};

}  // namespace

std::unique_ptr<platform::ReadableFile> FaultyFileSystem::OpenForReading(std::wstring_view path,
                                                                         std::error_code& error) {
  auto file = platform::SystemFileSystem().OpenForReading(path, error);
  if (file && readFault) {
    return std::make_unique<FaultyReadableFile>(std::move(file), path, *readFault);
  }
  return file;
}

void FaultyFileSystem::TakeNameIfAsked(std::wstring_view path) {
  if (nameTakenBeforeCreation) {
    nameTakenBeforeCreation = false;
    std::ofstream(platform::NativePath(path), std::ios::binary) << intruderBytes;
  }
}

std::unique_ptr<platform::WritableFile> FaultyFileSystem::CreateNew(std::wstring_view path,
                                                                    std::error_code& error) {
  if (createFault) {
    error = std::make_error_code(*createFault);
    return nullptr;
  }
  TakeNameIfAsked(path);
  auto file = platform::SystemFileSystem().CreateNew(path, error);
  if (file && writeFault) {
    return std::make_unique<FaultyWritableFile>(std::move(file), path, *writeFault);
  }
  return file;
}

bool FaultyFileSystem::Exists(std::wstring_view path) {
  return platform::SystemFileSystem().Exists(path);
}

std::error_code FaultyFileSystem::Remove(std::wstring_view path) {
  return platform::SystemFileSystem().Remove(path);
}

std::error_code FaultyFileSystem::CreateFolder(std::wstring_view path) {
  if (createFault) {
    return std::make_error_code(*createFault);
  }
  TakeNameIfAsked(path);
  return platform::SystemFileSystem().CreateFolder(path);
}

std::error_code FaultyFileSystem::RemoveFolder(std::wstring_view path) {
  return platform::SystemFileSystem().RemoveFolder(path);
}

}  // namespace orvane::test

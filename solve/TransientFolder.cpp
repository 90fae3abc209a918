#include "solve/TransientFolder.h"

namespace orvane::solve {
namespace {

class TransientFile final : public platform::WritableFile {
public:
  explicit TransientFile(std::unique_ptr<platform::WritableFile> file) : file_(std::move(file)) {}

  void WriteAll(std::string_view bytes) override { file_->WriteAll(bytes); }
  void WriteAt(std::uint64_t offset, std::string_view bytes) override {
    file_->WriteAt(offset, bytes);
  }
  void Sync() override {}
  void Close() override { file_->Close(); }

private:
  std::unique_ptr<platform::WritableFile> file_;
};

}  // namespace

TransientFolder::TransientFolder(std::unique_ptr<platform::Folder> folder)
    : folder_(std::move(folder)) {}

std::wstring TransientFolder::PathOf(std::wstring_view name) const {
  return folder_->PathOf(name);
}

std::unique_ptr<platform::ReadableFile> TransientFolder::OpenForReading(std::wstring_view name,
                                                                        std::error_code& error) {
  return folder_->OpenForReading(name, error);
}

std::unique_ptr<platform::WritableFile> TransientFolder::CreateNew(std::wstring_view name,
                                                                   std::error_code& error) {
  std::unique_ptr<platform::WritableFile> file = folder_->CreateNew(name, error);
  return file ? std::make_unique<TransientFile>(std::move(file)) : nullptr;
}

std::error_code TransientFolder::CreateFolder(std::wstring_view name) {
  return folder_->CreateFolder(name);
}

std::unique_ptr<platform::Folder> TransientFolder::OpenFolder(std::wstring_view name,
                                                              std::error_code& error) {
  std::unique_ptr<platform::Folder> folder = folder_->OpenFolder(name, error);
  return folder ? std::make_unique<TransientFolder>(std::move(folder)) : nullptr;
}

bool TransientFolder::Exists(std::wstring_view name) { return folder_->Exists(name); }

std::error_code TransientFolder::Publish(std::wstring_view from, std::wstring_view to) {
  return folder_->Publish(from, to);
}

std::error_code TransientFolder::Remove(std::wstring_view name) { return folder_->Remove(name); }

std::error_code TransientFolder::RemoveFolder(std::wstring_view name) {
  return folder_->RemoveFolder(name);
}

}  // namespace orvane::solve

#pragma once
// A folder whose files need not outlive the command: the solver's work files, removed
// when it ends. It forwards everything to the folder it wraps but the requests to make
// data durable (Sync of a file or of the folder), which it skips, since waiting for the
// disk there would only slow the solve down. Folders opened through it are transient too.

#include "core/platform/FileSystem.h"

#include <memory>

namespace orvane::solve {

class TransientFolder final : public platform::Folder {
public:
  explicit TransientFolder(std::unique_ptr<platform::Folder> folder);

  std::wstring PathOf(std::wstring_view name) const override;
  std::unique_ptr<platform::ReadableFile> OpenForReading(std::wstring_view name,
                                                         std::error_code& error) override;
  std::unique_ptr<platform::WritableFile> CreateNew(std::wstring_view name,
                                                    std::error_code& error) override;
  std::error_code CreateFolder(std::wstring_view name) override;
  std::unique_ptr<platform::Folder> OpenFolder(std::wstring_view name,
                                               std::error_code& error) override;
  bool Exists(std::wstring_view name) override;
  std::error_code Publish(std::wstring_view from, std::wstring_view to) override;
  std::error_code Remove(std::wstring_view name) override;
  std::error_code RemoveFolder(std::wstring_view name) override;
  std::error_code Sync() override { return {}; }

private:
  std::unique_ptr<platform::Folder> folder_;
};

}  // namespace orvane::solve

#include "core/PublishedOutput.h"

#include "core/Error.h"

namespace orvane {
namespace {

// Enough of the stem to tell whose file it is, short enough that a stem of the longest
// name the system allows still gives a temporary name it allows.
constexpr std::size_t kTemporaryStemLength = 64;

std::wstring TemporaryName(std::wstring_view stem, unsigned long long attempt) {
  std::wstring name = L"." + std::wstring(stem.substr(0, kTemporaryStemLength));
  if (attempt > 0) {
    name += L"." + std::to_wstring(attempt);
  }
  return name + L".part";
}

}  // namespace

PublishedOutput::PublishedOutput(platform::Folder& folder, Kind kind, std::wstring_view stem)
    : folder_(folder), kind_(kind) {
  for (unsigned long long attempt = 0;; ++attempt) {
    temporaryName_ = TemporaryName(stem, attempt);
    std::error_code error;
    if (kind_ == Kind::File) {
      auto output = std::make_unique<platform::BufferedOutput>();
      error = output->CreateNew(folder_, temporaryName_);
      if (!error) {
        members_.push_back({temporaryName_, std::move(output)});
        return;
      }
    } else {
      error = folder_.CreateFolder(temporaryName_);
      if (!error) {
        contents_ = folder_.OpenFolder(temporaryName_, error);
        if (contents_) {
          return;
        }
        folder_.RemoveFolder(temporaryName_);
      }
    }
    if (error != std::errc::file_exists) {
      throw FileError(L"Cannot create the temporary output", TemporaryPath(), error);
    }
  }
}

PublishedOutput::~PublishedOutput() { Discard(); }

platform::BufferedOutput& PublishedOutput::CreateMember(std::wstring_view name) {
  return AddMember(*contents_, name);
}

platform::BufferedOutput& PublishedOutput::AddMember(platform::Folder& where,
                                                     std::wstring_view name) {
  auto output = std::make_unique<platform::BufferedOutput>();
  const std::error_code error = output->CreateNew(where, name);
  if (error) {
    throw FileError(L"Cannot create the temporary output", where.PathOf(name), error);
  }
  members_.push_back({std::wstring(name), std::move(output)});
  return *members_.back().output;
}

void PublishedOutput::Complete() {
  for (Member& member : members_) {
    member.output->Close();
  }
  if (contents_) {
    if (const std::error_code error = contents_->Sync()) {
      throw FileError(L"Cannot write", TemporaryPath(), error);
    }
    written_ = contents_->Identity();
    // Let go of the folder before it is renamed: Windows renames no folder held open.
    contents_.reset();
  }
}

void PublishedOutput::CheckTemporaryFolder() {
  // A rename goes by name: another program may have put something else there.
  if (kind_ == Kind::Folder && written_ && folder_.IdentityOf(temporaryName_) != written_) {
    throw FileError(L"Cannot publish", TemporaryPath(),
                    L"it is no longer the folder that was written (another program replaced "
                    L"it or put a link in its place); nothing was given an output name");
  }
}

std::wstring PublishedOutput::Published(std::wstring_view name) {
  settled_ = true;
  // The new name is durable once the folder is; a failure here leaves a complete
  // output under its name, which the next sync of the system finishes.
  folder_.Sync();
  return folder_.PathOf(name);
}

std::wstring PublishedOutput::Publish(const NameForNumber& nameFor) {
  Complete();
  for (unsigned long long number = 0;; ++number) {
    const std::wstring name = nameFor(number);
    if (folder_.Exists(name)) {
      continue;  // the quick test; Publish below is the one that counts
    }
    CheckTemporaryFolder();
    const std::error_code error = folder_.Publish(temporaryName_, name);
    if (error == std::errc::file_exists) {
      continue;  // taken since the test: another program's, left alone
    }
    if (error) {
      throw FileError(L"Cannot create the output", folder_.PathOf(name), error);
    }
    return Published(name);
  }
}

std::wstring PublishedOutput::PublishAs(std::wstring_view name) {
  Complete();
  CheckTemporaryFolder();
  const std::error_code error = folder_.Publish(temporaryName_, name);
  if (error == std::errc::file_exists) {
    throw FileError(L"Cannot create the output", folder_.PathOf(name), L"it exists already");
  }
  if (error) {
    throw FileError(L"Cannot create the output", folder_.PathOf(name), error);
  }
  return Published(name);
}

std::error_code PublishedOutput::Discard() noexcept {
  if (settled_) {
    return {};
  }
  settled_ = true;
  std::error_code first;
  const auto note = [&first](std::error_code error) {
    if (error && !first) {
      first = error;
    }
  };
  if (kind_ == Kind::Folder && !contents_) {
    // Publish let go of the folder and failed: take it again to empty it.
    std::error_code error;
    contents_ = folder_.OpenFolder(temporaryName_, error);
    if (!contents_) {
      return error;
    }
  }
  platform::Folder& where = contents_ ? *contents_ : folder_;
  for (Member& member : members_) {
    member.output->Abandon();
    note(where.Remove(member.name));
  }
  if (contents_) {
    contents_.reset();
    note(folder_.RemoveFolder(temporaryName_));
  }
  return first;
}

}  // namespace orvane

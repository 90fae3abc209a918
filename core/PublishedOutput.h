#pragma once
// An output that appears under its final name only when it is complete.
//
// The output (one file, or a folder of files) is made in the target folder under a
// temporary dot-name ending in ".part", created exclusively, written, made durable
// (fsync), and then published under the first free name that nameFor(0), nameFor(1), ...
// gives, in one step that never replaces anything (platform::Folder::Publish): a name
// taken meanwhile by another program is passed over. An output that is not published,
// after an error, a cancel or an interrupt, is removed by Discard or by the destructor,
// so no final name ever holds part of an output. After a crash or a power cut at most
// the ".part" entry remains.
//
// Errors throw orvane::FileError naming the file: the temporary entry cannot be created,
// a write fails (from the BufferedOutput), the publication is refused for a reason other
// than a taken name, the temporary folder's name no longer holds the folder written.

#include "core/platform/BufferedOutput.h"
#include "core/platform/FileSystem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvane {

class PublishedOutput {
public:
  enum class Kind {
    File,    // one file: File() is it
    Folder,  // a folder: CreateMember adds its files
  };
  // The final name for number n = 0, 1, ...
  using NameForNumber = std::function<std::wstring(unsigned long long number)>;

  // Creates the temporary entry "." + stem + ".part" in folder (".<stem>.<k>.part" for
  // the first k = 1, 2, ... that is free when that name is taken); a stem longer than
  // 64 characters is cut to its first 64. folder must outlive the object.
  PublishedOutput(platform::Folder& folder, Kind kind, std::wstring_view stem);
  // Discards the output unless it was published.
  ~PublishedOutput();
  PublishedOutput(const PublishedOutput&) = delete;
  PublishedOutput& operator=(const PublishedOutput&) = delete;

  // Kind::File: the temporary file, to be written through.
  platform::BufferedOutput& File() { return *members_.front().output; }
  // Kind::Folder: creates the file name inside the temporary folder, to be written
  // through the reference (valid until Publish or Discard).
  platform::BufferedOutput& CreateMember(std::wstring_view name);

  // The path of the temporary entry, for messages.
  std::wstring TemporaryPath() const { return folder_.PathOf(temporaryName_); }

  // Writes out, syncs and closes every file, then publishes the output under the first
  // free nameFor(n); returns its path (platform::Folder::PathOf). On a throw the output
  // is still temporary: Discard it.
  std::wstring Publish(const NameForNumber& nameFor);
  // Publish under name alone, for an output whose name the user chose: when name is
  // taken, throws FileError "it exists already" (nothing replaced; the output stays
  // temporary).
  std::wstring PublishAs(std::wstring_view name);

  // Removes the unpublished output: its files, then the folder for Kind::Folder. The
  // error of the first removal that failed, or none. Does nothing once published.
  std::error_code Discard() noexcept;

private:
  struct Member {
    std::wstring name;
    std::unique_ptr<platform::BufferedOutput> output;
  };
  platform::BufferedOutput& AddMember(platform::Folder& where, std::wstring_view name);
  // Writes out, syncs and closes every file (and the temporary folder).
  void Complete();
  // The path of name once the output holds it.
  std::wstring Published(std::wstring_view name);
  // Kind::Folder: throws FileError unless the temporary name still holds the folder
  // written (the same identity; a link or another folder in its place is refused).
  void CheckTemporaryFolder();

  platform::Folder& folder_;
  const Kind kind_;
  std::wstring temporaryName_;
  std::unique_ptr<platform::Folder> contents_;  // Kind::Folder: the temporary folder
  std::optional<platform::FolderIdentity> written_;  // its identity, taken before Publish
  std::vector<Member> members_;
  bool settled_ = false;  // published or discarded
};

}  // namespace orvane

#pragma once
// The folder of occupations: a new folder beside the observation file that holds one
// file per occupation and occupations.csv, and that is either complete or not there.
//
// It is built under a temporary name, "<base>_points_<n>.part" for the first n that the
// folder can be created under (base: the observation file's name without its last four
// characters), and published once complete as "<base>_points_<m>" for the first m that
// names nothing, in one step that never replaces anything (platform::Folder::Publish).
// Everything is reached through the handles of the observation file's folder and of the
// new folder, so a path swapped meanwhile cannot move a file elsewhere. Files are created
// in it only through this class, which keeps their names: Discard removes exactly them
// and then the folder, so nothing another program put there is removed with it.

#include "core/platform/BufferedOutput.h"
#include "core/platform/FileSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvane {

class OccupationFolder {
public:
  // Creates the temporary folder for fileName in parent (the observation file's folder,
  // which must outlive this object). Throws FileError naming the path when the OS
  // refuses.
  OccupationFolder(platform::Folder& parent, std::wstring_view fileName);
  OccupationFolder(const OccupationFolder&) = delete;
  OccupationFolder& operator=(const OccupationFolder&) = delete;

  // The folder's path: the temporary one until Complete, the final one after.
  const std::wstring& Path() const noexcept { return path_; }

  // Creates name, new in the folder, as output's file. Throws FileError naming the file
  // when the OS refuses it.
  void CreateFile(std::wstring_view name, platform::BufferedOutput& output);

  // Every file is written and closed: makes the names durable and publishes the folder
  // under its final name. Throws FileError when the OS refuses before the folder is
  // published (it stays temporary then; Discard removes it).
  void Complete();

  // Removes every file this object created and then the temporary folder; the first
  // error met (the rest is still tried), none when all went.
  std::error_code Discard() noexcept;

private:
  platform::Folder& parent_;
  std::unique_ptr<platform::Folder> folder_;
  std::wstring base_;           // "<base>_points_"
  std::wstring temporaryName_;  // in parent_
  std::wstring path_;
  std::vector<std::wstring> created_;  // names of the files made in it, in order
};

}  // namespace orvane

#pragma once
// The folder of occupations: a new folder beside the observation file that holds one
// file per occupation and occupations.csv, and that is either complete or not there.
//
// Its name is the observation file's name without its last four characters, then
// "_points_" and n, for the first n = 0, 1, ... that names nothing; the folder is
// created exclusively, so that a file or folder of that name, even one made between the
// test and the creation, is never used. Files are created in it only through this
// class, which keeps their names: Discard removes exactly them and then the folder, so
// that nothing another program put there is ever removed with it.
//
// Where the folder is published under its final name only once complete, this is the
// class to change: Complete is the point where it becomes whole.

#include "core/platform/BufferedOutput.h"
#include "core/platform/FileSystem.h"

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvane {

class OccupationFolder {
public:
  // Creates the folder for folder/fileName in fileSystem, which must outlive this
  // object. Throws FileError naming the path when the OS refuses the creation.
  OccupationFolder(std::wstring_view folder, std::wstring_view fileName,
                   platform::FileSystem& fileSystem);
  OccupationFolder(const OccupationFolder&) = delete;
  OccupationFolder& operator=(const OccupationFolder&) = delete;

  const std::wstring& Path() const noexcept { return path_; }

  // Creates Path()/name as output's file; the name must be new in the folder. Throws
  // FileError naming the file when the OS refuses it.
  void CreateFile(std::wstring_view name, platform::BufferedOutput& output);

  // Every file is written and closed: the folder is whole.
  void Complete() noexcept {}

  // Removes every file this object created and then the folder; the first error met
  // (the rest is still tried), none when all went.
  std::error_code Discard() noexcept;

private:
  platform::FileSystem& fileSystem_;
  std::wstring path_;
  std::vector<std::wstring> created_;  // paths of the files made in it, in order
};

}  // namespace orvane

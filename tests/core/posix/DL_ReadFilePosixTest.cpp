// Open failures of the line reader for what only a POSIX file system has: a name of
// blanks and line ends, a file used as a folder, a dangling symbolic link, a named pipe.

#include "core/DL_ReadFile.h"

#include "tests/core/ExpectOpenFails.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace orvane {
namespace {

TEST(DL_ReadFilePosix, OpenFailsForPathsThatNameNoReadableFile) {
  test::TempDir dir;
  dir.Write("file.txt", "text\n");
  std::filesystem::create_symlink(dir.path() / "gone.txt", dir.path() / "dangling.txt");
  ASSERT_EQ(0, ::mkfifo((dir.path() / "fifo").c_str(), 0600));
  const struct {
    const char* what;
    std::wstring path;
    std::errc error;
  } cases[] = {
      {"blanks and line ends only", L" \t \n ", std::errc::no_such_file_or_directory},
      {"file used as a folder", dir.Wide("file.txt") + L"/x", std::errc::not_a_directory},
      {"dangling link", dir.Wide("dangling.txt"), std::errc::no_such_file_or_directory},
      // Must fail at once rather than wait for a writer.
      {"named pipe", dir.Wide("fifo"), std::errc::invalid_argument},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::ExpectOpenFails(c.path, std::make_error_code(c.error));
  }
}

}  // namespace
}  // namespace orvane

// A folder published by name is the folder that was written: a link or another folder
// put in place of the temporary one while it is written is refused, never published.
// (Symbolic links and renaming a folder held open are POSIX matters.)

#include "core/PublishedOutput.h"

#include "core/Error.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::Listing;
using test::TempDir;

TEST(PublishedOutputPosixTest, ATemporaryFolderSwappedWhileWrittenIsNeverPublished) {
  for (const bool link : {true, false}) {
    SCOPED_TRACE(link ? "a link in its place" : "another folder in its place");
    TempDir dir;
    fs::create_directory(dir.path() / "elsewhere");
    std::error_code error;
    const std::unique_ptr<platform::Folder> folder =
        platform::SystemFileSystem().OpenFolder(dir.Wide(), error);
    ASSERT_FALSE(error) << error.message();
    PublishedOutput output(*folder, PublishedOutput::Kind::Folder, L"o_points");
    output.CreateMember(L"A.24o").Write("A\n");
    fs::rename(dir.path() / ".o_points.part", dir.path() / "moved");
    if (link) {
      fs::create_directory_symlink(dir.path() / "elsewhere", dir.path() / ".o_points.part");
    } else {
      fs::create_directory(dir.path() / ".o_points.part");
    }
    try {
      output.Publish(
          [](unsigned long long number) { return L"o_points_" + std::to_wstring(number); });
      ADD_FAILURE() << "published";
    } catch (const FileError& failure) {
      EXPECT_NE(failure.message().find(L"no longer the folder that was written"),
                std::wstring::npos);
    }
    EXPECT_FALSE(fs::exists(dir.path() / "o_points_0"));
    EXPECT_EQ(link, fs::is_symlink(dir.path() / ".o_points.part"));
    EXPECT_EQ(Listing(dir.path() / "moved"), std::set<std::string>{"A.24o"});
  }
}

}  // namespace
}  // namespace orvane

// The output that appears under its final name only when complete, for a file and for
// a folder of files: what is there before, after publishing and after discarding, and
// what happens when names are taken.

#include "core/PublishedOutput.h"

#include "core/Error.h"
#include "core/platform/FileSystem.h"
#include "core/platform/TextCodec.h"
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

std::unique_ptr<platform::Folder> OpenFolder(const TempDir& dir) {
  std::error_code error;
  std::unique_ptr<platform::Folder> folder = platform::SystemFileSystem().OpenFolder(dir.Wide(), error);
  EXPECT_FALSE(error) << error.message();
  return folder;
}

std::wstring PointsFolderName(unsigned long long number) {
  return L"day_points_" + std::to_wstring(number);
}

TEST(PublishedOutputTest, AFileIsHiddenUntilPublishedUnderTheFirstFreeName) {
  TempDir dir;
  dir.Write("day_0.24o", "an earlier copy\n");
  const std::unique_ptr<platform::Folder> folder = OpenFolder(dir);
  PublishedOutput output(*folder, PublishedOutput::Kind::File, L"day.24o");
  output.File().Write("complete\n");
  EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"day_0.24o", ".day.24o.part"}));
  const std::wstring path = output.Publish(
      [](unsigned long long n) { return L"day_" + std::to_wstring(n) + L".24o"; });
  EXPECT_EQ(path, dir.Wide("day_1.24o"));
  EXPECT_EQ(dir.Read("day_1.24o"), "complete\n");
  EXPECT_EQ(dir.Read("day_0.24o"), "an earlier copy\n");
  EXPECT_FALSE(output.Discard()) << "a published output stays";
  EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"day_0.24o", "day_1.24o"}));
}

TEST(PublishedOutputTest, AFolderOfFilesIsPublishedWhole) {
  TempDir dir;
  fs::create_directory(dir.path() / "day_points_0");  // taken: left alone
  const std::unique_ptr<platform::Folder> folder = OpenFolder(dir);
  PublishedOutput output(*folder, PublishedOutput::Kind::Folder, L"day_points");
  output.CreateMember(L"A.24o").Write("point A\n");
  output.CreateMember(L"B.24o").Write("point B\n");
  EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"day_points_0", ".day_points.part"}));
  const std::wstring path = output.Publish(PointsFolderName);
  EXPECT_EQ(path, dir.Wide("day_points_1"));
  EXPECT_EQ(Listing(dir.path() / "day_points_1"), (std::set<std::string>{"A.24o", "B.24o"}));
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "day_points_1" / "B.24o"), "point B\n");
  EXPECT_EQ(Listing(dir.path() / "day_points_0"), std::set<std::string>{});
}

TEST(PublishedOutputTest, WhatIsNotPublishedLeavesNothing) {
  for (const PublishedOutput::Kind kind : {PublishedOutput::Kind::File, PublishedOutput::Kind::Folder}) {
    SCOPED_TRACE(kind == PublishedOutput::Kind::File ? "file" : "folder");
    TempDir dir;
    const std::unique_ptr<platform::Folder> folder = OpenFolder(dir);
    {
      PublishedOutput explicitly(*folder, kind, L"day");
      (kind == PublishedOutput::Kind::File ? explicitly.File() : explicitly.CreateMember(L"A.24o"))
          .Write("part of it\n");
      EXPECT_FALSE(explicitly.Discard());
      EXPECT_EQ(Listing(dir.path()), std::set<std::string>{});
      PublishedOutput byScope(*folder, kind, L"day");
      (kind == PublishedOutput::Kind::File ? byScope.File() : byScope.CreateMember(L"B.24o"))
          .Write("part of it\n");
    }
    EXPECT_EQ(Listing(dir.path()), std::set<std::string>{});
  }
}

TEST(PublishedOutputTest, TemporaryNamesOfOthersAreNeverUsed) {
  // Another run's temporary file or folder (a killed run's leftover) keeps its name and
  // its bytes; a stem too long for a name of its own is cut.
  TempDir dir;
  dir.Write(".day.part", "another run\n");
  fs::create_directory(dir.path() / ".day.1.part");
  const std::unique_ptr<platform::Folder> folder = OpenFolder(dir);
  PublishedOutput output(*folder, PublishedOutput::Kind::File, L"day");
  EXPECT_EQ(output.TemporaryPath(), dir.Wide(".day.2.part"));
  const std::wstring longStem(300, L'n');
  PublishedOutput longOne(*folder, PublishedOutput::Kind::File, longStem);
  EXPECT_EQ(longOne.TemporaryPath(), dir.Wide("." + std::string(64, 'n') + ".part"));
  EXPECT_EQ(dir.Read(".day.part"), "another run\n");
}

}  // namespace
}  // namespace orvane

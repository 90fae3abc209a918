// Publishing on a Windows file system: names that differ only in case are one name, so a
// copy never takes a name that another file holds in another case.

#include "core/PublishedOutput.h"

#include "core/platform/FileSystem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace orvane {
namespace {

using test::Listing;
using test::TempDir;

TEST(PublishedOutputWindows, ANameTakenInAnotherCaseIsPassedOver) {
  TempDir dir;
  dir.Write("SITE0750_0.12O", "first\n");
  dir.Write("Site0750_1.12o", "second\n");
  std::error_code error;
  const std::unique_ptr<platform::Folder> folder =
      platform::SystemFileSystem().OpenFolder(dir.Wide(), error);
  ASSERT_FALSE(error) << error.message();
  PublishedOutput output(*folder, PublishedOutput::Kind::File, L"site0750.12o");
  output.File().Write("third\n");
  const std::wstring path = output.Publish(
      [](unsigned long long n) { return L"site0750_" + std::to_wstring(n) + L".12o"; });
  EXPECT_EQ(path, dir.Wide() + L"\\site0750_2.12o");
  EXPECT_EQ(dir.Read("SITE0750_0.12O"), "first\n");
  EXPECT_EQ(dir.Read("Site0750_1.12o"), "second\n");
  EXPECT_EQ(dir.Read("site0750_2.12o"), "third\n");
  EXPECT_EQ(Listing(dir.path()),
            (std::set<std::string>{"SITE0750_0.12O", "Site0750_1.12o", "site0750_2.12o"}));
}

}  // namespace
}  // namespace orvane

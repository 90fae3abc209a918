// A picture saved as every output is: whole under its name or not at all, never through
// a link, never over a file, and a message that says what became of it.

#include "timeline/PictureFile.h"

#include "core/Error.h"
#include "rinex/marking/MarkedObsWriter.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::Listing;
using test::TempDir;

// Three blocks of the write and a bit: a fault or an interrupt can fall between them.
const std::string kPicture(3 * 1024 * 1024 + 17, 'p');

// The message of the Error that save throws; empty when it throws none.
template <typename Save>
std::wstring FailureOf(const Save& save) {
  try {
    save();
  } catch (const Error& error) {
    return error.message();
  }
  return {};
}

bool EndsWith(const std::wstring& text, const std::wstring& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(PictureFileTest, APictureIsPublishedWhole) {
  TempDir dir;
  EXPECT_EQ(timeline::SavePicture(dir.Wide("day.svg"), kPicture), dir.Wide("day.svg"));
  EXPECT_TRUE(dir.Read("day.svg") == kPicture);
  EXPECT_EQ(Listing(dir.path()), std::set<std::string>{"day.svg"});
}

TEST(PictureFileTest, ATakenNameIsNeverReplacedNorWrittenThrough) {
  TempDir dir;
  fs::create_directory(dir.path() / "elsewhere");
  dir.Write("mine.png", "mine");
  std::set<std::string> names = {"mine.png"};
  std::error_code noLinks;  // a system without links of this user's has the file alone
  fs::create_symlink(dir.path() / "elsewhere" / "x.png", dir.path() / "dangling.png", noLinks);
  fs::create_symlink(dir.path() / "mine.png", dir.path() / "link.png", noLinks);
  if (!noLinks) {
    names.insert({"dangling.png", "link.png"});
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::wstring failure =
        FailureOf([&] { timeline::SavePicture(dir.Wide(name), kPicture); });
    EXPECT_NE(failure.find(L"\"" + dir.Wide(name) + L"\": it exists already"), std::wstring::npos)
        << failure;
    EXPECT_TRUE(EndsWith(failure, L"Nothing was written.")) << failure;
  }
  EXPECT_EQ(dir.Read("mine.png"), "mine");
  EXPECT_TRUE(Listing(dir.path() / "elsewhere").empty());
  names.insert("elsewhere");
  EXPECT_EQ(Listing(dir.path()), names);
}

TEST(PictureFileTest, AFailedOrInterruptedWriteLeavesNothing) {
  TempDir dir;
  for (const std::uint64_t room : {std::uint64_t{0}, std::uint64_t{1024 * 1024 + 5}}) {
    SCOPED_TRACE(room);
    test::FaultyFileSystem fileSystem;
    fileSystem.writeFault = test::FaultyFileSystem::Fault{room, std::errc::no_space_on_device};
    const std::wstring failure =
        FailureOf([&] { timeline::SavePicture(dir.Wide("full.svg"), kPicture, {}, fileSystem); });
    EXPECT_NE(failure.find(L"No space left on device"), std::wstring::npos) << failure;
    EXPECT_TRUE(EndsWith(failure, L"Nothing was written.")) << failure;
    EXPECT_TRUE(Listing(dir.path()).empty());
  }
  {
    test::FaultyFileSystem fileSystem;
    fileSystem.syncFault = std::errc::io_error;
    const std::wstring failure =
        FailureOf([&] { timeline::SavePicture(dir.Wide("sync.png"), kPicture, {}, fileSystem); });
    EXPECT_TRUE(EndsWith(failure, L"Nothing was written.")) << failure;
    EXPECT_TRUE(Listing(dir.path()).empty());
  }
  for (int asked : {1, 3, 5}) {  // before the first block, midway, before the name
    SCOPED_TRACE(asked);
    int asks = 0;
    EXPECT_THROW(timeline::SavePicture(dir.Wide("stopped.svg"), kPicture,
                                       [&] { return ++asks < asked; }),
                 MarkingCancelled);
    EXPECT_TRUE(Listing(dir.path()).empty());
  }
}

}  // namespace
}  // namespace orvane

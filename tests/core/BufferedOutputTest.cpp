// The buffered output: every byte reaches the file in order whether it went through the
// caller's thread or the background one, a write over earlier bytes lands where it
// belongs, and a failed write is reported, naming the file, with nothing after it
// written.

#include "core/platform/BufferedOutput.h"

#include "core/Error.h"
#include "core/platform/FileSystem.h"
#include "core/platform/TextCodec.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

using platform::BufferedOutput;
using test::FaultyFileSystem;
using test::TempDir;

constexpr std::size_t kBlock = BufferedOutput::kBufferSize;
// Long enough that most of it is written in the background.
constexpr std::size_t kLong = 4 * BufferedOutput::kBackgroundAfter;

std::unique_ptr<platform::Folder> OpenFolder(platform::FileSystem& fileSystem, const TempDir& dir) {
  std::error_code error;
  std::unique_ptr<platform::Folder> folder = fileSystem.OpenFolder(dir.Wide(), error);
  EXPECT_FALSE(error) << error.message();
  return folder;
}

// Bytes that show any piece out of place: each is its index in a cycle of 251.
std::string Pattern(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) {
    bytes[i] = static_cast<char>(i % 251);
  }
  return bytes;
}

// Writes bytes as a RINEX file comes: in lines of 80 bytes.
void WriteInLines(BufferedOutput& output, std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size(); done += 80) {
    output.Write(bytes.substr(done, 80));
  }
}

TEST(BufferedOutputTest, EveryPieceArrivesInOrder) {
  struct Case {
    const char* name;
    std::vector<std::size_t> pieces;  // lengths, repeated until total bytes are written
    std::size_t total;
  };
  const Case cases[] = {
      {"a short file: never in the background", {81, 1}, 3 * kBlock + 17},
      {"RINEX lines, long enough for write-back hints", {81, 81, 33, 81},
       BufferedOutput::kBackgroundAfter + BufferedOutput::kWriteBackStep + kBlock + 17},
      {"pieces that just fit or just miss", {kBlock - 1, 2, kBlock, 1}, kLong},
      {"pieces larger than a buffer, written from the caller's bytes", {100, 3 * kBlock + 5}, kLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::unique_ptr<platform::Folder> folder = OpenFolder(platform::SystemFileSystem(), dir);
    BufferedOutput output;
    ASSERT_FALSE(output.CreateNew(*folder, L"out"));
    const std::string expected = Pattern(c.total);
    for (std::size_t done = 0, i = 0; done < c.total; ++i) {
      const std::size_t length = std::min(c.pieces[i % c.pieces.size()], c.total - done);
      output.Write(std::string_view(expected).substr(done, length));
      done += length;
    }
    output.Close();
    EXPECT_TRUE(dir.Read("out") == expected) << "the file differs from what was written";
  }
}

TEST(BufferedOutputTest, AWriteAtAnOffsetLandsThereWhileTheFileGoesOn) {
  // As the one-file-per-occupation writer does: a header filled in once the file is long.
  TempDir dir;
  const std::unique_ptr<platform::Folder> folder = OpenFolder(platform::SystemFileSystem(), dir);
  BufferedOutput output;
  ASSERT_FALSE(output.CreateNew(*folder, L"out"));
  std::string expected = Pattern(kLong);
  WriteInLines(output, expected);
  output.WriteAt(0, "HEADER");
  output.WriteAt(kLong / 2, "MIDDLE");
  output.Write("END\n");
  expected.replace(0, 6, "HEADER");
  expected.replace(kLong / 2, 6, "MIDDLE");
  expected += "END\n";
  output.Close();
  EXPECT_TRUE(dir.Read("out") == expected) << "the file differs from what was written";
}

TEST(BufferedOutputTest, AFullDiskIsReportedAndNothingAfterItIsWritten) {
  // Room ends in the caller's thread, in the background, and exactly at a buffer's end.
  for (const std::uint64_t room : {std::uint64_t{1000}, std::uint64_t{kLong / 2},
                                   std::uint64_t{BufferedOutput::kBackgroundAfter + kBlock}}) {
    SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
    TempDir dir;
    FaultyFileSystem fileSystem;
    fileSystem.writeFault = FaultyFileSystem::Fault{room, std::errc::no_space_on_device};
    const std::unique_ptr<platform::Folder> folder = OpenFolder(fileSystem, dir);
    BufferedOutput output;
    ASSERT_FALSE(output.CreateNew(*folder, L"out"));
    const std::string bytes = Pattern(kLong);
    std::string message;
    try {
      WriteInLines(output, bytes);
      output.Close();
    } catch (const FileError& error) {
      message = platform::EncodeText(error.message());
    }
    EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
    EXPECT_NE(message.find((dir.path() / "out").string()), std::string::npos) << message;
    output.Abandon();
    EXPECT_TRUE(dir.Read("out") == bytes.substr(0, room)) << "more or other bytes than fit";
  }
}

TEST(BufferedOutputTest, AnOutputGivenUpOrLeftOpenEndsCleanly) {
  // Given up while a block may be in flight (the sanitizer build checks that nothing is
  // used after it ends); left open, it writes out everything as it ends.
  TempDir dir;
  const std::unique_ptr<platform::Folder> folder = OpenFolder(platform::SystemFileSystem(), dir);
  const std::string bytes = Pattern(kLong);
  {
    BufferedOutput abandoned;
    ASSERT_FALSE(abandoned.CreateNew(*folder, L"abandoned"));
    WriteInLines(abandoned, bytes);
    abandoned.Abandon();
    BufferedOutput leftOpen;
    ASSERT_FALSE(leftOpen.CreateNew(*folder, L"left-open"));
    WriteInLines(leftOpen, bytes);
  }
  const std::string abandoned = dir.Read("abandoned");
  EXPECT_TRUE(abandoned.size() <= kLong && bytes.compare(0, abandoned.size(), abandoned) == 0)
      << "what an abandoned output left is not the start of what was written";
  EXPECT_TRUE(dir.Read("left-open") == bytes) << "the file differs from what was written";
}

}  // namespace
}  // namespace orvane

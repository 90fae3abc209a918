// The buffered output's background thread on Linux, where a process's threads can be
// counted: a run that writes many long files one after the other holds at most one.

#include "core/PublishedOutput.h"
#include "core/platform/BufferedOutput.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

namespace orvane {
namespace {

using platform::BufferedOutput;

std::size_t ThreadCount() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

TEST(BufferedOutputPosixTest, AClosedFileHoldsNoThread) {
  // As a split writes its folder: one long file after the other, each closed before the
  // next opens, all kept until the folder is published.
  test::TempDir dir;
  std::error_code error;
  const std::unique_ptr<platform::Folder> folder =
      platform::SystemFileSystem().OpenFolder(dir.Wide(), error);
  ASSERT_FALSE(error) << error.message();
  PublishedOutput occupations(*folder, PublishedOutput::Kind::Folder, L"points");
  const std::string line(80, 'x');
  const std::size_t before = ThreadCount();
  for (int file = 0; file < 4; ++file) {
    BufferedOutput& output = occupations.CreateMember(L"file" + std::to_wstring(file));
    for (std::uint64_t written = 0; written < 2 * BufferedOutput::kBackgroundAfter;
         written += line.size()) {
      output.Write(line);
    }
    EXPECT_LE(ThreadCount(), before + 1) << "file " << file;
    output.Close();
    EXPECT_EQ(ThreadCount(), before) << "file " << file << " holds a thread after its close";
  }
}

}  // namespace
}  // namespace orvane

// The Windows twin of ProcessPosix and TemporaryFolderPosix: this test program does the
// writing, GetTempPath (TMP, TEMP) chooses where temporary folders go.

#include "core/platform/Path.h"
#include "core/platform/Process.h"
#include "core/platform/TemporaryFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace orvane::platform {
namespace {

namespace fs = std::filesystem;

TEST(ProcessWindows, FindsAProgramOnThePathAndSendsItsOutputIntoTheFile) {
  EXPECT_FALSE(FindProgram(L"cmd").empty());
  EXPECT_EQ(FindProgram(L"orvane-no-such-program"), L"");

  // This test program lists its own cases: a C runtime program, which splits its command
  // line as RunProgram quotes it (cmd.exe does not).
  const std::wstring self = JoinPath(ProgramFolder(), L"orvane_core_tests.exe");
  const test::TempDir dir;
  dir.Write("log.txt", "old contents that must go");
  const ProgramRun run = RunProgram(self, {L"--gtest_list_tests", L"--gtest_filter=ProcessWindows.*"},
                                    {ProgramOutput::Kind::File, dir.Wide("log.txt")});
  EXPECT_FALSE(run.startError);
  EXPECT_EQ(run.exitStatus, 0);
  const std::string log = dir.Read("log.txt");
  EXPECT_EQ(log.find("old contents"), std::string::npos);
  EXPECT_NE(log.find("FindsAProgramOnThePathAndSendsItsOutputIntoTheFile"), std::string::npos);

  const ProgramRun quiet = RunProgram(self, {L"--gtest_list_tests"}, {ProgramOutput::Kind::Discarded, {}});
  EXPECT_EQ(quiet.exitStatus, 0);
  EXPECT_TRUE(RunProgram(dir.Wide("no-such-program.exe"), {}).startError);
}

TEST(TemporaryFolderWindows, IsCreatedAndRemovedWithEverythingInIt) {
  std::error_code error;
  const std::wstring first = CreateTemporaryFolder(L"orvane-test-", error);
  ASSERT_FALSE(error);
  const std::wstring second = CreateTemporaryFolder(L"orvane-test-", error);
  ASSERT_FALSE(error);
  EXPECT_NE(first, second);
  const fs::path folder(first);
  EXPECT_EQ(folder.filename().wstring().rfind(L"orvane-test-", 0), 0u);
  fs::create_directories(folder / "inner");
  std::ofstream(folder / "inner" / "file.pos") << "x";
  EXPECT_FALSE(RemoveFolderTree(first));
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(RemoveFolderTree(second));
}

}  // namespace
}  // namespace orvane::platform

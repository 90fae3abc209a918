// Running a program with its output into a file or discarded, finding one on the PATH, and
// the temporary folder removed with everything in it (POSIX: /bin/sh does the writing).

#include "core/platform/Process.h"
#include "core/platform/TemporaryFolder.h"
#include "core/platform/TextCodec.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace orvane::platform {
namespace {

namespace fs = std::filesystem;

const std::wstring kShell = L"/bin/sh";

TEST(ProcessPosix, SendsStandardOutputAndErrorIntoTheFile) {
  const test::TempDir dir;
  dir.Write("log.txt", "old contents that must go");
  const ProgramRun run =
      RunProgram(kShell, {L"-c", L"echo out; echo err >&2; read line || echo no input; exit 3"},
                 {ProgramOutput::Kind::File, dir.Wide("log.txt")});
  EXPECT_FALSE(run.startError);
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_EQ(dir.Read("log.txt"), "out\nerr\nno input\n");
}

TEST(ProcessPosix, DiscardsOutputAndReportsWhatCannotStart) {
  const test::TempDir dir;
  const ProgramRun quiet =
      RunProgram(kShell, {L"-c", L"echo lost; exit 0"}, {ProgramOutput::Kind::Discarded, {}});
  EXPECT_FALSE(quiet.startError);
  EXPECT_EQ(quiet.exitStatus, 0);

  const ProgramRun missing = RunProgram(dir.Wide("no-such-program"), {});
  EXPECT_EQ(missing.startError, std::errc::no_such_file_or_directory);

  const ProgramRun noFolder =
      RunProgram(kShell, {L"-c", L"exit 0"}, {ProgramOutput::Kind::File, dir.Wide("no/log.txt")});
  EXPECT_TRUE(noFolder.startError) << "an output file that cannot be created";

  const ProgramRun killed = RunProgram(kShell, {L"-c", L"kill -TERM $$"});
  EXPECT_FALSE(killed.startError);
  EXPECT_EQ(killed.exitStatus, -1);
}

TEST(ProcessPosix, AStopRequestEndsTheProgramAndAProgramLeftAloneRunsToItsEnd) {
  int asked = 0;
  const ProgramRun stopped = RunProgram(kShell, {L"-c", L"exec sleep 600"},
                                        {ProgramOutput::Kind::Discarded, {}},
                                        [&asked] { return ++asked == 3; });
  EXPECT_FALSE(stopped.startError);
  EXPECT_TRUE(stopped.stopped);
  EXPECT_EQ(stopped.exitStatus, -1);
  EXPECT_EQ(asked, 3);

  const ProgramRun finished = RunProgram(kShell, {L"-c", L"sleep 0.2; exit 4"},
                                         {ProgramOutput::Kind::Discarded, {}},
                                         [] { return false; });
  EXPECT_FALSE(finished.stopped);
  EXPECT_EQ(finished.exitStatus, 4);
}

TEST(ProcessPosix, FindsAProgramInTheFoldersOfThePath) {
  EXPECT_EQ(FindProgram(L"sh").empty(), false);
  EXPECT_EQ(FindProgram(L"orvane-no-such-program"), L"");
  EXPECT_EQ(FindProgram(L""), L"");

  // The first folder that has it as an executable file wins; a plain file or a folder of
  // that name does not count.
  const test::TempDir dir;
  fs::create_directories(dir.path() / "a" / "tool");
  fs::create_directories(dir.path() / "b");
  dir.Write("b/tool", "not executable");
  fs::create_directories(dir.path() / "c");
  dir.Write("c/tool", "#!/bin/sh\n");
  fs::permissions(dir.path() / "c" / "tool", fs::perms::owner_all);
  const std::string saved = std::getenv("PATH");
  const std::string folders = (dir.path() / "a").string() + ":" + (dir.path() / "b").string() +
                              ":" + (dir.path() / "c").string();
  ::setenv("PATH", folders.c_str(), 1);
  const std::wstring found = FindProgram(L"tool");
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(found, DecodeText((dir.path() / "c" / "tool").string()));
}

TEST(TemporaryFolderPosix, IsCreatedUnderTmpdirAndRemovedWithEverythingInIt) {
  const test::TempDir dir;
  const char* saved = std::getenv("TMPDIR");
  const std::string savedValue = saved != nullptr ? saved : "";
  ::setenv("TMPDIR", dir.path().c_str(), 1);
  std::error_code error;
  const std::wstring first = CreateTemporaryFolder(L"orvane-test-", error);
  const std::wstring second = CreateTemporaryFolder(L"orvane-test-", error);
  saved != nullptr ? ::setenv("TMPDIR", savedValue.c_str(), 1) : ::unsetenv("TMPDIR");
  ASSERT_FALSE(error);
  EXPECT_NE(first, second);
  const fs::path folder = EncodeText(first);
  EXPECT_EQ(folder.parent_path(), dir.path());
  EXPECT_EQ(folder.filename().string().rfind("orvane-test-", 0), 0u);
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

  fs::create_directories(folder / "inner" / "deeper");
  std::ofstream(folder / "inner" / "deeper" / "file.pos") << "x";
  std::ofstream(folder / "top.conf") << "y";
  fs::create_symlink(dir.path(), folder / "link-out");  // removed, not followed
  EXPECT_FALSE(RemoveFolderTree(first));
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(EncodeText(second))) << "the link's target was not emptied";
}

}  // namespace
}  // namespace orvane::platform

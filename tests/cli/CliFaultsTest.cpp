// orvane-cli when the system gets in the way: a disk that fills up, a folder it may not
// write to, a second instance on the same files. Real faults of the OS, not injected.

#include "tests/cli/RunProgram.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::ProgramResult;
using test::Listing;
using test::TempDir;

const std::string kCli = ORVANE_CLI_PATH;
const fs::path kSamples = ORVANE_SAMPLES_DIR;
const std::string kObsName = "survey-day.24o";

// The sample day copied into dir/samples: a test running at the same time may hold the
// samples themselves locked while it reads them.
fs::path CopyOfSamples(const TempDir& dir) {
  const fs::path folder = dir.path() / "samples";
  fs::create_directory(folder);
  for (const char* name : {"survey-day.rw5", "survey-day.24o"}) {
    fs::copy_file(kSamples / name, folder / name);
  }
  return folder;
}

// orvane-cli's command (mark or split) on the sample day on a disk that fills up: a
// tmpfs of sizeKiB in a mount namespace of its own (so nothing stays mounted), holding
// the input and room for part of the output. Its standard output and error, the disk's
// listing and the input as it was left are kept in dir/kept before the namespace goes.
// Empty when this system cannot make such a disk, with the reason in whyNot.
std::optional<ProgramResult> RunOnSmallDisk(const TempDir& dir, int sizeKiB,
                                            const std::string& command, std::string& whyNot) {
  const std::string unshare = test::FindOnPath("unshare");
  if (unshare.empty() || test::RunProgram(unshare, {"--mount", "true"}).exitCode != 0) {
    whyNot = "no mount namespace here (needs root)";
    return std::nullopt;
  }
  fs::create_directory(dir.path() / "disk");
  fs::create_directory(dir.path() / "kept");
  const std::string script =
      "mount -t tmpfs -o size=" + std::to_string(sizeKiB) + "k tmpfs \"$1/disk\" || exit 99\n"
      "cp \"$2/survey-day.24o\" \"$1/disk/\"\n"
      "\"$3\" " + command +
      " \"$2/survey-day.rw5\" \"$1/disk/survey-day.24o\" >\"$1/kept/out\" 2>\"$1/kept/err\"\n"
      "status=$?\n"
      "ls -A \"$1/disk\" >\"$1/kept/listing\"\n"
      "cp \"$1/disk/survey-day.24o\" \"$1/kept/\"\n"
      "exit $status\n";
  const ProgramResult result =
      test::RunProgram(unshare, {"--mount", "--propagation", "private", "sh", "-c", script, "sh",
                                 dir.path().string(), CopyOfSamples(dir).string(), kCli},
                       {"LC_ALL=C.UTF-8"});
  if (result.exitCode == 99) {
    whyNot = "tmpfs cannot be mounted here: " + result.err;
    return std::nullopt;
  }
  return result;
}

TEST(CliFaultsTest, FullDiskFailsAndLeavesNothingButTheInput) {
  TempDir dir;
  std::string whyNot;
  const std::optional<ProgramResult> result = RunOnSmallDisk(dir, 512, "mark", whyNot);
  if (!result) {
    GTEST_SKIP() << whyNot;
  }
  const std::string err = dir.Read("kept/err");
  EXPECT_EQ(result->exitCode, 1) << err;
  EXPECT_EQ(dir.Read("kept/out"), "") << "no output path is printed for a failure";
  EXPECT_NE(err.find("/disk/"), std::string::npos) << err;
  EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
  EXPECT_NE(err.find("Nothing was written."), std::string::npos) << err;
  // No part of a copy under any name: the temporary file is gone too.
  EXPECT_EQ(dir.Read("kept/listing"), "survey-day.24o\n");
  EXPECT_EQ(dir.Read("kept/survey-day.24o"), test::ReadFileBytes(kSamples / kObsName))
      << "the input is only read";
}

// The same full disk under split: the folder of occupations is either complete or not
// there, so the incomplete one is removed and the message says so.
TEST(CliFaultsTest, FullDiskUnderSplitRemovesTheIncompleteFolder) {
  TempDir dir;
  std::string whyNot;
  // 400 KiB: the input (338 KiB) and part of the four occupation files (about 150 KiB).
  const std::optional<ProgramResult> result = RunOnSmallDisk(dir, 400, "split", whyNot);
  if (!result) {
    GTEST_SKIP() << whyNot;
  }
  const std::string err = dir.Read("kept/err");
  EXPECT_EQ(result->exitCode, 1) << err;
  EXPECT_EQ(dir.Read("kept/out"), "");
  EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
  EXPECT_NE(err.find("/disk/.survey-day_points.part\" was removed with everything in it."),
            std::string::npos)
      << err;
  EXPECT_EQ(dir.Read("kept/listing"), "survey-day.24o\n");
}

TEST(CliFaultsTest, ReadOnlyOutputFolderFailsAndCreatesNothing) {
  TempDir dir;
  const fs::path folder = dir.path() / "read-only";
  fs::create_directory(folder);
  fs::copy_file(kSamples / kObsName, folder / kObsName);
  fs::copy_file(kSamples / "survey-day.rw5", folder / "survey-day.rw5");
  // Others (and so "nobody") may read and enter, nobody may write.
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(dir.path(), readOnly | fs::perms::owner_write);
  fs::permissions(folder, readOnly);
  const std::set<std::string> before = Listing(folder);

  const ProgramResult result = test::RunUnprivileged(
      kCli, {"mark", (folder / "survey-day.rw5").string(), (folder / kObsName).string()},
      {"LC_ALL=C.UTF-8"});
  if (result.exitCode == -1) {
    GTEST_SKIP() << result.err;
  }
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find((folder / ".survey-day.24o.part").string()), std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("Permission denied"), std::string::npos) << result.err;
  EXPECT_EQ(Listing(folder), before);
  fs::permissions(folder, fs::perms::owner_all);
}

// Two instances on the same files at once: each one either writes a complete marked
// file of its own or says that an input (field book or observation file) is in use;
// no file is shared or replaced.
TEST(CliFaultsTest, SecondInstanceOnTheSameFilesAtTheSameTime) {
  TempDir dir;
  std::string big;
  const std::string sample = test::ReadFileBytes(kSamples / kObsName);
  const std::size_t headerEnd = sample.find("END OF HEADER");
  const std::size_t dataStart = sample.find('\n', headerEnd) + 1;
  big = sample;
  for (int copy = 0; copy < 30; ++copy) {  // about 10 MB, so that the two runs overlap
    big += sample.substr(dataStart);
  }
  dir.Write(kObsName, big);
  fs::copy_file(kSamples / "survey-day.rw5", dir.path() / "survey-day.rw5");
  const std::string book = (dir.path() / "survey-day.rw5").string();
  const std::string obs = (dir.path() / kObsName).string();

  const std::string script =
      "\"$1\" mark \"$2\" \"$3\" >\"$4/out1\" 2>\"$4/err1\" & first=$!\n"
      "\"$1\" mark \"$2\" \"$3\" >\"$4/out2\" 2>\"$4/err2\"; second=$?\n"
      "wait $first; echo \"$? $second\"\n";
  const ProgramResult result = test::RunProgram(
      "/bin/sh", {"-c", script, "sh", kCli, book, obs, dir.path().string()}, {"LC_ALL=C.UTF-8"});
  ASSERT_EQ(result.exitCode, 0) << result.err;

  std::set<std::string> outputs;
  int succeeded = 0;
  for (const std::string run : {"1", "2"}) {
    const std::string out = dir.Read("out" + run);
    const std::string err = dir.Read("err" + run);
    if (!out.empty()) {
      ++succeeded;
      outputs.insert(out.substr(0, out.find('\n')));
    } else {
      // Either input can be the one found locked, depending on which step overlaps.
      EXPECT_NE(err.find("in use by another program"), std::string::npos) << err;
      EXPECT_TRUE(err.find(obs) != std::string::npos || err.find(book) != std::string::npos)
          << err;
    }
  }
  EXPECT_GE(succeeded, 1);
  EXPECT_EQ(outputs.size(), static_cast<std::size_t>(succeeded)) << "two runs, one output";
  EXPECT_EQ(dir.Read(kObsName), big) << "the input is only read";
  std::string first;
  for (const std::string& path : outputs) {
    const std::string marked = test::ReadFileBytes(path);
    EXPECT_GT(marked.size(), big.size());
    if (first.empty()) {
      first = marked;
    }
    EXPECT_EQ(marked, first) << "both complete copies are the same";
  }
}

}  // namespace
}  // namespace orvane

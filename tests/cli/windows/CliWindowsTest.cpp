// orvane-cli on Windows: names outside the ANSI code page on the wide command line, the
// exclusive hold of share mode 0 between two programs, and two instances at once.

#include "core/platform/TextCodec.h"
#include "tests/cli/RunProgram.h"
#include "tests/cli/windows/RunProgramWide.h"
#include "tests/support/ForeignHold.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::ProgramResult;
using test::TempDir;

const std::wstring kCli = platform::DecodeText(ORVANE_CLI_PATH);
const fs::path kSamples = ORVANE_SAMPLES_DIR;

TEST(CliWindowsTest, FilesWithNamesInAndOutsideTheCodePageAreMarkedAlike) {
  TempDir dir;
  fs::copy_file(kSamples / "survey-day.rw5", dir.path() / "survey-day.rw5");
  fs::copy_file(kSamples / "survey-day.24o", dir.path() / "survey-day.24o");
  const ProgramResult plain = test::RunProgramWide(
      kCli, {L"mark", L"survey-day.rw5", L"survey-day.24o"}, {}, dir.path().wstring());
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  const std::string expected = test::ReadFileBytes(dir.path() / "survey-day_0.24o");

  const struct {
    const char* what;
    std::wstring fieldBook, observations, marked;
  } cases[] = {
      {"Latin-1, in code page 1252", L"M\u00fcller-\u00e9t\u00e9.rw5", L"Stra\u00dfe.24o",
       L"Stra\u00dfe_0.24o"},
      {"Japanese, outside code page 1252", L"\u6e2c\u91cf.rw5", L"\u89b3\u6e2c.24o",
       L"\u89b3\u6e2c_0.24o"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::copy_file(kSamples / "survey-day.rw5", dir.path() / c.fieldBook);
    fs::copy_file(kSamples / "survey-day.24o", dir.path() / c.observations);
    const std::wstring folder = dir.path().wstring();
    const ProgramResult result = test::RunProgramWide(
        kCli, {L"mark", folder + L"\\" + c.fieldBook, folder + L"\\" + c.observations});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.substr(result.out.find('\n')), plain.out.substr(plain.out.find('\n')));
    ASSERT_TRUE(fs::is_regular_file(dir.path() / c.marked));
    EXPECT_TRUE(test::ReadFileBytes(dir.path() / c.marked) == expected);
  }
}

TEST(CliWindowsTest, AnObservationFileHeldByAnotherProgramCreatesNothing) {
  // The Windows counterpart of an unreadable file: share mode 0 keeps everyone out.
  TempDir dir;
  fs::copy_file(kSamples / "survey-day.rw5", dir.path() / "survey-day.rw5");
  fs::copy_file(kSamples / "survey-day.24o", dir.path() / "survey-day.24o");
  const std::set<std::string> before = test::Listing(dir.path());
  test::ForeignHold hold(dir.path() / "survey-day.24o");
  const std::wstring folder = dir.path().wstring();
  const ProgramResult result = test::RunProgramWide(
      kCli, {L"mark", folder + L"\\survey-day.rw5", folder + L"\\survey-day.24o"});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("survey-day.24o"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("in use by another program"), std::string::npos) << result.err;
  EXPECT_EQ(test::Listing(dir.path()), before);
}

TEST(CliWindowsTest, SecondInstanceOnTheSameFilesAtTheSameTime) {
  // Each instance writes a file of its own or says that an input is in use.
  TempDir dir;
  const std::string sample = test::ReadFileBytes(kSamples / "survey-day.24o");
  const std::size_t dataStart = sample.find('\n', sample.find("END OF HEADER")) + 1;
  std::string big = sample;
  for (int copy = 0; copy < 30; ++copy) {  // about 10 MB, so that the two runs overlap
    big += sample.substr(dataStart);
  }
  dir.Write("survey-day.24o", big);
  fs::copy_file(kSamples / "survey-day.rw5", dir.path() / "survey-day.rw5");
  const std::wstring folder = dir.path().wstring();
  const std::vector<std::wstring> args = {L"mark", folder + L"\\survey-day.rw5",
                                          folder + L"\\survey-day.24o"};
  ProgramResult first;
  ProgramResult second;
  std::thread other([&] { first = test::RunProgramWide(kCli, args); });
  second = test::RunProgramWide(kCli, args);
  other.join();

  std::set<std::string> outputs;
  for (const ProgramResult* run : {&first, &second}) {
    if (run->exitCode == 0) {
      outputs.insert(run->out.substr(0, run->out.find('\n')));
    } else {
      EXPECT_EQ(run->exitCode, 1);
      EXPECT_NE(run->err.find("in use by another program"), std::string::npos) << run->err;
    }
  }
  EXPECT_FALSE(outputs.empty());
  // Every file there is an input or the complete output of a run that succeeded.
  for (const std::string& name : test::Listing(dir.path())) {
    if (name == "survey-day.rw5" || name == "survey-day.24o") {
      continue;
    }
    EXPECT_EQ(outputs.count(platform::EncodeText((dir.path() / name).wstring())), 1u) << name;
  }
}

}  // namespace
}  // namespace orvane

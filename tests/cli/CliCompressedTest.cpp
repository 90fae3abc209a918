// orvane-cli on compressed observation files (Compact RINEX, gzip, Unix compress):
// mark, mark --only-point, split, check and timeline give exactly what they give on the
// plain twin, the outputs named after the decompressed name; a corrupt one fails with the
// file named and nothing created.

#include "tests/cli/RunProgram.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::ProgramResult;
using test::TempDir;

const std::string kCli = ORVANE_CLI_PATH;
const fs::path kCrinex = fs::path(ORVANE_TEST_DATA_DIR) / "crinex";
const fs::path kCompressedCopies = ORVANE_COMPRESSED_DATA_DIR;

// One occupation in the first minutes of each day of the files (GPS week and
// milliseconds of the week): 2021-01-01, 2021-12-21 and 2022-01-01.
const std::string kFieldBook =
    "JB,NMCRX,DT01-01-2021,TM00:00:00\n"
    "LS,HR1.5000\n"
    "GPS,PNA,LA52.0000,LN4.0000,EL50.0000\n"
    "--GS,PNA,N 0.0000,E 0.0000,EL0.0000\n"
    "--GT,PNA,SW2138,ST432060000,EW2138,ET432180000\n"
    "GPS,PNB,LA39.0000,LN-8.0000,EL60.0000\n"
    "--GS,PNB,N 0.0000,E 0.0000,EL0.0000\n"
    "--GT,PNB,SW2189,ST172860000,EW2189,ET172980000\n"
    "GPS,PNC,LA54.0000,LN25.0000,EL120.0000\n"
    "--GS,PNC,N 0.0000,E 0.0000,EL0.0000\n"
    "--GT,PNC,SW2190,ST518415000,EW2190,ET518445000\n";

ProgramResult Cli(const std::vector<std::string>& args, const fs::path& folder) {
  return test::RunProgram(kCli, args, {"LC_ALL=C.UTF-8"}, folder.string());
}

// Every file under folder (in subfolders too) by its relative path, with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      contents[fs::relative(entry.path(), folder).generic_string()] =
          test::ReadFileBytes(entry.path());
    }
  }
  return contents;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

struct CompressedCase {
  fs::path file;      // the compressed file
  std::string plain;  // its plain twin in tests/data/crinex
};

void PrintTo(const CompressedCase& c, std::ostream* os) { *os << c.file.filename().string(); }

class CliCompressedTest : public ::testing::TestWithParam<CompressedCase> {};

TEST_P(CliCompressedTest, EveryCommandGivesWhatItGivesOnThePlainTwin) {
  const CompressedCase& c = GetParam();
  const std::string name = c.file.filename().string();
  TempDir compressedDir;
  TempDir plainDir;
  for (const TempDir* dir : {&compressedDir, &plainDir}) {
    dir->Write("day.rw5", kFieldBook);
  }
  fs::copy_file(c.file, compressedDir.path() / name);
  fs::copy_file(kCrinex / c.plain, plainDir.path() / c.plain);
  const std::vector<std::vector<std::string>> commands = {
      {"mark", "day.rw5", "OBS"},
      {"mark", "day.rw5", "OBS", "--only-point"},
      {"split", "day.rw5", "OBS"},
      {"check", "day.rw5", "OBS"},
      {"timeline", "day.rw5", "OBS", "timeline.svg"},
  };
  for (std::vector<std::string> command : commands) {
    std::vector<std::string> plainCommand = command;
    for (std::size_t i = 0; i < command.size(); ++i) {
      if (command[i] == "OBS") {
        command[i] = name;
        plainCommand[i] = c.plain;
      }
    }
    const ProgramResult compressed = Cli(command, compressedDir.path());
    const ProgramResult plain = Cli(plainCommand, plainDir.path());
    EXPECT_EQ(compressed.exitCode, 0) << command[0] << ": " << compressed.err;
    EXPECT_EQ(compressed.exitCode, plain.exitCode) << command[0];
    // check names the file it read; everything else is the same.
    EXPECT_EQ(Replaced(compressed.out, name, c.plain), plain.out) << command[0];
    EXPECT_EQ(compressed.err, plain.err) << command[0];
  }
  std::map<std::string, std::string> outputs = Contents(compressedDir.path());
  outputs.erase(name);
  std::map<std::string, std::string> plainOutputs = Contents(plainDir.path());
  plainOutputs.erase(c.plain);
  // The book, two marked copies, a CSV, an occupation file and the picture.
  EXPECT_EQ(outputs.size(), 6u);
  ASSERT_EQ(outputs.size(), plainOutputs.size());
  for (const auto& [path, bytes] : plainOutputs) {
    ASSERT_EQ(outputs.count(path), 1u) << path;
    // The picture names the file it shows.
    EXPECT_TRUE(Replaced(outputs[path], name, c.plain) == bytes) << path;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, CliCompressedTest,
    ::testing::Values(
        CompressedCase{kCompressedCopies / "wsra0010.21d.gz", "wsra0010.21o"},
        CompressedCase{kCompressedCopies / "ACOR00ESP_R_20213550000_01D_30S_MO.crx.gz", "ACOR00ESP_R_20213550000_01D_30S_MO.rnx"},
        CompressedCase{kCompressedCopies / "VLNS0010.22D.Z", "VLNS0010.22O"},
        CompressedCase{kCrinex / "flrs0010.12d", "flrs0010.12o"},
        CompressedCase{kCompressedCopies / "delf0010.21o.gz", "delf0010.21o"}),
    [](const ::testing::TestParamInfo<CompressedCase>& param) {
      std::string name = param.param.file.filename().string();
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
          ch = '_';
        }
      }
      return name;
    });

TEST(CliCompressed, ACorruptFileFailsWithItsNameAndLineAndCreatesNothing) {
  TempDir dir;
  dir.Write("day.rw5", kFieldBook);
  std::string compact = test::ReadFileBytes(kCrinex / "wsra0010.21d");
  compact.resize(compact.size() - 20);  // inside the last satellite's line
  dir.Write("wsra0010.21d", compact);
  const std::set<std::string> before = test::Listing(dir.path());
  for (const char* command : {"mark", "split", "check"}) {
    const ProgramResult result = Cli({command, "day.rw5", "wsra0010.21d"}, dir.path());
    EXPECT_EQ(result.exitCode, 1) << command;
    EXPECT_NE(result.err.find("wsra0010.21d\", line "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("cut off"), std::string::npos) << result.err;
    EXPECT_EQ(test::Listing(dir.path()), before) << command;
  }
}

}  // namespace
}  // namespace orvane

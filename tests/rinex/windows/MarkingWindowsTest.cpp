// The marked copy on a Windows file system, where the POSIX cases do not hold: share mode
// 0 keeps the input and its folder as they were at opening, and Windows reads names its
// own way (blanks dropped at the end, no line ends inside).

#include "core/Error.h"
#include "core/RW5PointReader.h"
#include "core/platform/TextCodec.h"
#include "rinex/marking/MarkedObsWriter.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::FaultyFileSystem;
using test::Listing;
using test::TempDir;

const fs::path kSamples = ORVANE_SAMPLES_DIR;
const std::string kObsName = "survey-day.24o";
const std::string kOutputName = "survey-day_0.24o";

MarkerPointArray SamplePoints(double& antennaHeight) {
  const TempDir bookFolder;
  fs::copy_file(kSamples / "survey-day.rw5", bookFolder.path() / "survey-day.rw5");
  RW5PointReader reader;
  reader.Load(bookFolder.Wide("survey-day.rw5"));
  EXPECT_FALSE(reader.m_points.empty());
  antennaHeight = reader.m_antennaHeight;
  return reader.m_points;
}

// The sample marked where nothing interferes.
std::string ReferenceOutput() {
  TempDir dir;
  fs::copy_file(kSamples / kObsName, dir.path() / kObsName);
  double antennaHeight = 0;
  const MarkerPointArray points = SamplePoints(antennaHeight);
  CreateMarkedObsFile(dir.Wide(), platform::DecodeText(kObsName), points, antennaHeight, false);
  return dir.Read(kOutputName);
}

TEST(WriterFaultsWindows, TheInputFolderCannotBeMovedWhileTheCopyIsMade) {
  // Where POSIX swaps a link to the folder, Windows refuses to move a folder that is
  // open: the copy goes beside the input.
  TempDir root;
  fs::create_directory(root.path() / "input-folder");
  fs::copy_file(kSamples / kObsName, root.path() / "input-folder" / kObsName);
  double antennaHeight = 0;
  const MarkerPointArray points = SamplePoints(antennaHeight);
  FaultyFileSystem fileSystem;
  std::error_code moveError;
  fileSystem.beforeCreation = [&root, &moveError] {
    fs::rename(root.path() / "input-folder", root.path() / "moved", moveError);
  };
  const MarkedObsFile marked =
      CreateMarkedObsFile(root.Wide("input-folder"), platform::DecodeText(kObsName), points,
                          antennaHeight, false, {}, fileSystem);
  EXPECT_TRUE(moveError) << "the open folder was moved";
  EXPECT_EQ(Listing(root.path() / "input-folder"), (std::set<std::string>{kObsName, kOutputName}));
  EXPECT_EQ(root.Read("input-folder/" + kOutputName), ReferenceOutput());
  EXPECT_EQ(marked.path, root.Wide("input-folder") + L"\\" + platform::DecodeText(kOutputName));
}

TEST(HostileInputWindows, NoProgramCanAppendToTheInputWhileTheCopyIsMade) {
  TempDir dir;
  fs::copy_file(kSamples / kObsName, dir.path() / kObsName);
  double antennaHeight = 0;
  const MarkerPointArray points = SamplePoints(antennaHeight);
  FaultyFileSystem fileSystem;
  bool appendOpened = true;
  fileSystem.beforeCreation = [&dir, &appendOpened] {
    std::ofstream append(dir.path() / kObsName, std::ios::binary | std::ios::app);
    appendOpened = static_cast<bool>(append);
  };
  const MarkedObsFile marked = CreateMarkedObsFile(
      dir.Wide(), platform::DecodeText(kObsName), points, antennaHeight, false, {}, fileSystem);
  EXPECT_FALSE(appendOpened);
  EXPECT_FALSE(marked.inputGrew);
  EXPECT_EQ(dir.Read(kOutputName), ReferenceOutput());
}

TEST(HostileInputWindows, TheNameIsUsedAsWindowsReadsIt) {
  TempDir dir;
  fs::copy_file(kSamples / kObsName, dir.path() / kObsName);
  double antennaHeight = 0;
  const MarkerPointArray points = SamplePoints(antennaHeight);
  // A CR or LF at the end of a name (a CR LF list read by a shell loop) is refused by
  // Windows itself; the message names the file and says so in Windows' words.
  for (const char* name : {"survey-day.24o\r", "survey-day.24o\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(name)));
    try {
      CreateMarkedObsFile(dir.Wide(), platform::DecodeText(name), points, antennaHeight, false);
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      const std::wstring message = error.message();
      EXPECT_NE(message.find(dir.Wide(name)), std::wstring::npos) << error.what();
      EXPECT_EQ(message.find(L"not a regular file"), std::wstring::npos) << error.what();
    }
  }
  EXPECT_EQ(Listing(dir.path()), std::set<std::string>{kObsName});
  // A blank at the end is dropped by Windows: the name given opens the file without it.
  const MarkedObsFile marked = CreateMarkedObsFile(
      dir.Wide(), platform::DecodeText(kObsName + " "), points, antennaHeight, false);
  EXPECT_EQ(fs::path(marked.path).parent_path(), fs::path(dir.Wide()));
  EXPECT_EQ(test::ReadFileBytes(fs::path(marked.path)), ReferenceOutput());
  EXPECT_EQ(Listing(dir.path()).size(), 2u);
}

}  // namespace
}  // namespace orvane

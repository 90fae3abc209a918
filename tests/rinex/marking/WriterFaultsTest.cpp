// The writer when the file layer fails under it: a full disk, a failed sync, a read
// error, a creation the system refuses, a name taken at the last moment, a link of the
// folder's path swapped. What the user must get each time: an error naming the file and
// the reason, no file under an output name unless it is complete, the input untouched,
// and never a replaced file.

#include "core/Error.h"
#include "core/RW5PointReader.h"
#include "core/platform/TextCodec.h"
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
using test::FaultyFileSystem;
using test::TempDir;

const fs::path kSamples = ORVANE_SAMPLES_DIR;
const std::string kObsName = "survey-day.24o";

// The sample day copied into a fresh folder, with its points loaded.
struct SampleDay {
  TempDir dir;
  RW5PointReader reader;
  std::string input;

  SampleDay() {
    fs::copy_file(kSamples / kObsName, dir.path() / kObsName);
    input = dir.Read(kObsName);
    // Loaded from a copy: tests running at the same time may hold the sample locked.
    const TempDir bookFolder;
    fs::copy_file(kSamples / "survey-day.rw5", bookFolder.path() / "survey-day.rw5");
    reader.Load(bookFolder.Wide("survey-day.rw5"));
    EXPECT_FALSE(reader.m_points.empty());
  }

  MarkedObsFile Mark(platform::FileSystem& fileSystem) {
    return CreateMarkedObsFile(dir.Wide(), platform::DecodeText(kObsName), reader.m_points,
                               reader.m_antennaHeight, false, {}, fileSystem);
  }

  std::string Output(const std::string& name = "survey-day_0.24o") const { return dir.Read(name); }
};

// The marked file as the writer makes it when nothing fails.
const std::string& ReferenceOutput() {
  static const std::string output = [] {
    SampleDay day;
    day.Mark(platform::SystemFileSystem());
    return day.Output();
  }();
  return output;
}

std::string Narrow(const std::wstring& text) { return platform::EncodeText(text); }

// Runs the sample marking through fileSystem, which must fail; returns the message.
std::string FailedMarking(SampleDay& day, platform::FileSystem& fileSystem) {
  try {
    day.Mark(fileSystem);
  } catch (const Error& error) {
    return Narrow(error.message());
  }
  ADD_FAILURE() << "a failure was reported as success";
  return {};
}

// After a failure the folder holds the input, unchanged, and nothing else: no output
// name and no temporary file.
void ExpectNothingWritten(const SampleDay& day, const std::string& message) {
  EXPECT_NE(message.find("Nothing was written."), std::string::npos) << message;
  EXPECT_EQ(test::Listing(day.dir.path()), std::set<std::string>{kObsName});
  EXPECT_EQ(day.dir.Read(kObsName), day.input);
}

TEST(WriterFaultsTest, FullDiskMidwayLeavesNothingAndSaysSo) {
  ASSERT_GT(ReferenceOutput().size(), 300'000u);
  for (const std::uint64_t room : {0ull, 100ull, 70'000ull, 300'000ull}) {
    SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
    SampleDay day;
    FaultyFileSystem fileSystem;
    fileSystem.writeFault = FaultyFileSystem::Fault{room, std::errc::no_space_on_device};
    const std::string message = FailedMarking(day, fileSystem);
    EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
    EXPECT_NE(message.find(day.dir.path().string()), std::string::npos) << message;
    ExpectNothingWritten(day, message);
  }
}

TEST(WriterFaultsTest, SyncFailureLeavesNothing) {
  // The last bytes may not have reached the disk: the copy is not complete.
  SampleDay day;
  FaultyFileSystem fileSystem;
  fileSystem.syncFault = std::errc::io_error;
  const std::string message = FailedMarking(day, fileSystem);
  EXPECT_NE(message.find("Input/output error"), std::string::npos) << message;
  ExpectNothingWritten(day, message);
}

TEST(WriterFaultsTest, ReadErrorMidwayNamesTheInputAndLeavesNothing) {
  SampleDay day;
  FaultyFileSystem fileSystem;
  fileSystem.readFault = FaultyFileSystem::Fault{100'000, std::errc::io_error};
  const std::string message = FailedMarking(day, fileSystem);
  EXPECT_NE(message.find((day.dir.path() / kObsName).string()), std::string::npos) << message;
  EXPECT_NE(message.find("Input/output error"), std::string::npos) << message;
  ExpectNothingWritten(day, message);
}

TEST(WriterFaultsTest, CreationRefusedNamesTheTemporaryFileAndCreatesNothing) {
  for (const std::errc refusal : {std::errc::permission_denied, std::errc::read_only_file_system,
                                  std::errc::filename_too_long}) {
    SampleDay day;
    FaultyFileSystem fileSystem;
    fileSystem.createFault = refusal;
    const std::string message = FailedMarking(day, fileSystem);
    EXPECT_NE(message.find((day.dir.path() / ".survey-day.24o.part").string()), std::string::npos)
        << message;
    EXPECT_NE(message.find(std::make_error_code(refusal).message()), std::string::npos)
        << message;
    EXPECT_EQ(test::Listing(day.dir.path()), std::set<std::string>{kObsName});
  }
}

TEST(WriterFaultsTest, NameTakenJustBeforePublishingMovesOnToTheNextNumber) {
  SampleDay day;
  FaultyFileSystem fileSystem;
  fileSystem.nameTakenBeforePublish = true;
  const MarkedObsFile marked = day.Mark(fileSystem);
  EXPECT_EQ(Narrow(marked.path), (day.dir.path() / "survey-day_1.24o").string());
  EXPECT_EQ(day.Output("survey-day_0.24o"), fileSystem.intruderBytes);
  EXPECT_EQ(day.Output("survey-day_1.24o"), ReferenceOutput());
  EXPECT_EQ(test::Listing(day.dir.path()),
            (std::set<std::string>{kObsName, "survey-day_0.24o", "survey-day_1.24o"}));
}

TEST(WriterFaultsTest, TemporaryNameTakenByALeftoverMovesOnToTheNext) {
  // A run killed before it could clean up leaves its ".part" file; it is never reused.
  SampleDay day;
  day.dir.Write(".survey-day.24o.part", "left by a killed run\n");
  day.Mark(platform::SystemFileSystem());
  EXPECT_EQ(day.Output(".survey-day.24o.part"), "left by a killed run\n");
  EXPECT_EQ(day.Output(), ReferenceOutput());
  EXPECT_EQ(test::Listing(day.dir.path()),
            (std::set<std::string>{kObsName, ".survey-day.24o.part", "survey-day_0.24o"}));
}

TEST(WriterFaultsTest, LinkSwappedAfterTheInputIsOpenedCannotMoveTheOutput) {
  // "shared" points to the folder of the input when the input is opened; another
  // program points it to a second folder before the output is created. The output
  // must still go beside the input: the folder was opened once, by its handle.
  TempDir root;
  fs::create_directory(root.path() / "input-folder");
  fs::create_directory(root.path() / "elsewhere");
  fs::copy_file(kSamples / kObsName, root.path() / "input-folder" / kObsName);
  fs::create_directory_symlink("input-folder", root.path() / "shared");
  fs::copy_file(kSamples / "survey-day.rw5", root.path() / "survey-day.rw5");
  RW5PointReader reader;
  reader.Load(root.Wide("survey-day.rw5"));
  ASSERT_FALSE(reader.m_points.empty());

  FaultyFileSystem fileSystem;
  bool swapped = false;
  fileSystem.beforeCreation = [&root, &swapped] {
    fs::remove(root.path() / "shared");
    fs::create_directory_symlink("elsewhere", root.path() / "shared");
    swapped = true;
  };
  const MarkedObsFile marked =
      CreateMarkedObsFile(root.Wide("shared"), platform::DecodeText(kObsName), reader.m_points,
                          reader.m_antennaHeight, false, {}, fileSystem);
  ASSERT_TRUE(swapped);
  EXPECT_EQ(test::Listing(root.path() / "elsewhere"), std::set<std::string>{});
  EXPECT_EQ(test::Listing(root.path() / "input-folder"),
            (std::set<std::string>{kObsName, "survey-day_0.24o"}));
  EXPECT_EQ(test::ReadFileBytes(root.path() / "input-folder" / "survey-day_0.24o"),
            ReferenceOutput());
  EXPECT_EQ(Narrow(marked.path), (root.path() / "shared" / "survey-day_0.24o").string());
}

TEST(WriterFaultsTest, ThousandsOfExistingOutputNames) {
  SampleDay day;
  constexpr int kTaken = 3000;
  for (int n = 0; n < kTaken; ++n) {
    day.dir.Write("survey-day_" + std::to_string(n) + ".24o", "");
  }
  const MarkedObsFile marked = day.Mark(platform::SystemFileSystem());
  EXPECT_EQ(Narrow(marked.path),
            (day.dir.path() / ("survey-day_" + std::to_string(kTaken) + ".24o")).string());
  EXPECT_EQ(day.Output("survey-day_" + std::to_string(kTaken) + ".24o"), ReferenceOutput());
  EXPECT_EQ(day.Output("survey-day_0.24o"), "");
  EXPECT_EQ(day.Output("survey-day_2999.24o"), "");
}

}  // namespace
}  // namespace orvane

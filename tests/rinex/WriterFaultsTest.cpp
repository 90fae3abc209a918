// The writer when the file layer fails under it: a full disk, a read error, a creation
// the system refuses, a name taken at the last moment. What the user must get each
// time: an error naming the file and the reason, what was written kept, the input
// untouched, and never a replaced file.

#include "core/Error.h"
#include "core/RW5PointReader.h"
#include "core/platform/TextCodec.h"
#include "rinex/MarkedObsWriter.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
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
    reader.Load(platform::DecodeText((kSamples / "survey-day.rw5").string()));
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

TEST(WriterFaultsTest, FullDiskMidwayKeepsWhatWasWrittenAndNamesTheOutput) {
  ASSERT_GT(ReferenceOutput().size(), 300'000u);
  for (const std::uint64_t room : {0ull, 100ull, 70'000ull, 300'000ull}) {
    SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
    SampleDay day;
    FaultyFileSystem fileSystem;
    fileSystem.writeFault = FaultyFileSystem::Fault{room, std::errc::no_space_on_device};
    try {
      day.Mark(fileSystem);
      ADD_FAILURE() << "a full disk was reported as success";
    } catch (const FileError& error) {
      const std::string message = Narrow(error.message());
      EXPECT_NE(message.find((day.dir.path() / "survey-day_0.24o").string()), std::string::npos)
          << message;
      EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
    }
    EXPECT_EQ(day.Output(), ReferenceOutput().substr(0, room));
    EXPECT_EQ(day.dir.Read(kObsName), day.input);
  }
}

TEST(WriterFaultsTest, ReadErrorMidwayNamesTheInputAndKeepsTheLinesHandled) {
  SampleDay day;
  FaultyFileSystem fileSystem;
  fileSystem.readFault = FaultyFileSystem::Fault{100'000, std::errc::io_error};
  try {
    day.Mark(fileSystem);
    ADD_FAILURE() << "a read error was reported as success";
  } catch (const FileError& error) {
    const std::string message = Narrow(error.message());
    EXPECT_NE(message.find((day.dir.path() / kObsName).string()), std::string::npos) << message;
    EXPECT_NE(message.find("Input/output error"), std::string::npos) << message;
  }
  const std::string output = day.Output();
  // Everything before the failed read went out, whole lines only, as the full run has it.
  EXPECT_GT(output.size(), 90'000u);
  EXPECT_EQ(output, ReferenceOutput().substr(0, output.size()));
  EXPECT_EQ(output.back(), '\n');
  EXPECT_EQ(day.dir.Read(kObsName), day.input);
}

TEST(WriterFaultsTest, CreationRefusedNamesTheOutputAndCreatesNothing) {
  for (const std::errc refusal : {std::errc::permission_denied, std::errc::read_only_file_system,
                                  std::errc::filename_too_long}) {
    SampleDay day;
    FaultyFileSystem fileSystem;
    fileSystem.createFault = refusal;
    try {
      day.Mark(fileSystem);
      ADD_FAILURE() << "a refused creation was reported as success";
    } catch (const FileError& error) {
      const std::string message = Narrow(error.message());
      EXPECT_NE(message.find("survey-day_0.24o"), std::string::npos) << message;
      EXPECT_NE(message.find(std::make_error_code(refusal).message()), std::string::npos)
          << message;
    }
    EXPECT_FALSE(fs::exists(day.dir.path() / "survey-day_0.24o"));
  }
}

TEST(WriterFaultsTest, NameTakenBetweenTestAndCreationMovesOnToTheNextNumber) {
  SampleDay day;
  FaultyFileSystem fileSystem;
  fileSystem.nameTakenBeforeCreation = true;
  const MarkedObsFile marked = day.Mark(fileSystem);
  EXPECT_EQ(Narrow(marked.path), (day.dir.path() / "survey-day_1.24o").string());
  EXPECT_EQ(day.Output("survey-day_0.24o"), fileSystem.intruderBytes);
  EXPECT_EQ(day.Output("survey-day_1.24o"), ReferenceOutput());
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

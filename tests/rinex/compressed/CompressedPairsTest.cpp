// The five Compact RINEX files against the text of the format's reference decompressor,
// plain and inside gzip and Unix compress, and their plain twins inside gzip and Unix
// compress: decoded byte for byte, and marked exactly as their plain twin is marked.

#include "rinex/compressed/ObservationText.h"

#include "core/platform/FileSystem.h"
#include "core/platform/Path.h"
#include "core/platform/TextCodec.h"
#include "rinex/marking/MarkedObsWriter.h"
#include "rinex/occupations/OccupationFilesWriter.h"
#include "tests/rinex/compressed/DecodingSupport.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/Points.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WindowPoint;

const fs::path kCrinex = fs::path(ORVANE_TEST_DATA_DIR) / "crinex";
const fs::path kCompressedCopies = ORVANE_COMPRESSED_DATA_DIR;

enum class Wrapping { None, Gzip, UnixCompress };

struct Pair {
  const char* compact;  // in tests/data/crinex
  const char* plain;    // the reference decompressor's text of it
  // A window around the file's second epoch (30 s after its first).
  EpochTime start;
  EpochTime end;
};

const Pair kPairs[] = {
    {"delf0010.21d", "delf0010.21o", {21, 1, 1, 0, 0, 15.0}, {21, 1, 1, 0, 0, 45.0}},
    {"wsra0010.21d", "wsra0010.21o", {21, 1, 1, 0, 0, 15.0}, {21, 1, 1, 0, 0, 45.0}},
    {"flrs0010.12d", "flrs0010.12o", {21, 1, 1, 0, 0, 15.0}, {21, 1, 1, 0, 0, 45.0}},
    {"VLNS0010.22D", "VLNS0010.22O", {22, 1, 1, 0, 0, 15.0}, {22, 1, 1, 0, 0, 45.0}},
    {"ACOR00ESP_R_20213550000_01D_30S_MO.crx", "ACOR00ESP_R_20213550000_01D_30S_MO.rnx", {21, 12, 21, 0, 0, 15.0}, {21, 12, 21, 0, 0, 45.0}},
};

// The file name and folder of name wrapped as asked.
fs::path Wrapped(const std::string& name, Wrapping wrapping) {
  switch (wrapping) {
    case Wrapping::None:
      return kCrinex / name;
    case Wrapping::Gzip:
      return kCompressedCopies / (name + ".gz");
    case Wrapping::UnixCompress:
      return kCompressedCopies / (name + ".Z");
  }
  return {};
}

std::string Decoded(const fs::path& path, ObservationLayers& layers) {
  const std::wstring wide = platform::DecodeText(path.string());
  std::error_code error;
  std::unique_ptr<platform::ReadableFile> file =
      platform::SystemFileSystem().OpenForReading(wide, error);
  EXPECT_FALSE(error) << path;
  std::unique_ptr<DecodedFile> text = OpenObservationText(std::move(file), wide, layers);
  const std::string bytes = test::ReadToEnd(*text, 7000);  // no divisor of the decoders' sizes
  EXPECT_FALSE(text->FileGrew());
  EXPECT_EQ(text->Position(), fs::file_size(path));
  return bytes;
}

struct PairCase {
  Pair pair;
  Wrapping wrapping;
  bool compact;  // the Compact RINEX file, or its plain twin (then always wrapped)
};

std::string NameOf(const PairCase& c) { return c.compact ? c.pair.compact : c.pair.plain; }

void PrintTo(const PairCase& c, std::ostream* os) {
  *os << Wrapped(NameOf(c), c.wrapping).filename().string();
}

std::vector<PairCase> AllCases() {
  std::vector<PairCase> cases;
  for (const Pair& pair : kPairs) {
    for (const Wrapping wrapping : {Wrapping::None, Wrapping::Gzip, Wrapping::UnixCompress}) {
      cases.push_back({pair, wrapping, true});
      if (wrapping != Wrapping::None) {
        cases.push_back({pair, wrapping, false});
      }
    }
  }
  return cases;
}

class CompressedPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(CompressedPairTest, DecodesToTheReferenceTextByteForByte) {
  const PairCase& c = GetParam();
  ObservationLayers layers;
  const std::string decoded = Decoded(Wrapped(NameOf(c), c.wrapping), layers);
  EXPECT_EQ(layers.compactRinex, c.compact);
  EXPECT_EQ(layers.gzip, c.wrapping == Wrapping::Gzip);
  EXPECT_EQ(layers.unixCompress, c.wrapping == Wrapping::UnixCompress);
  const std::string expected = test::ReadFileBytes(kCrinex / c.pair.plain);
  ASSERT_EQ(decoded.size(), expected.size());
  EXPECT_TRUE(decoded == expected);
}

// The marked copy and the folder of occupations of the compressed file: the same names
// and bytes as those of its plain twin.
TEST_P(CompressedPairTest, IsMarkedAndSplitAsItsPlainTwin) {
  const PairCase& c = GetParam();
  const fs::path input = Wrapped(NameOf(c), c.wrapping);
  const MarkerPointArray points = {WindowPoint(L"A", c.pair.start, c.pair.end)};
  TempDir compressedDir;
  TempDir plainDir;
  fs::copy_file(input, compressedDir.path() / input.filename());
  fs::copy_file(kCrinex / c.pair.plain, plainDir.path() / c.pair.plain);
  // Progress counts the bytes of the file on disk, compressed ones for a compressed file.
  const std::uint64_t fileSize = fs::file_size(input);
  std::uint64_t lastDone = 0;
  const MarkingProgress progress = [&](std::uint64_t done, std::uint64_t total) {
    EXPECT_EQ(total, fileSize);
    EXPECT_LE(done, total);
    EXPECT_GE(done, lastDone);
    lastDone = done;
    return true;
  };
  for (const bool onlyPoint : {false, true}) {
    lastDone = 0;
    const MarkedObsFile fromCompressed =
        CreateMarkedObsFile(compressedDir.Wide(), platform::DecodeText(input.filename().string()),
                            points, 1.5, onlyPoint, progress);
    EXPECT_EQ(lastDone, fileSize);
    EXPECT_EQ(fromCompressed.inputLengthAtOpen, fileSize);
    EXPECT_FALSE(fromCompressed.inputGrew);
    const MarkedObsFile fromPlain =
        CreateMarkedObsFile(plainDir.Wide(), platform::DecodeText(c.pair.plain), points, 1.5,
                            onlyPoint);
    ASSERT_EQ(fromCompressed.points.size(), 1u);
    EXPECT_EQ(fromCompressed.points[0].outcome, MarkingOutcome::Marked);
    EXPECT_EQ(fromCompressed.points[0].outcome, fromPlain.points[0].outcome);
    EXPECT_EQ(fs::path(platform::EncodeText(fromCompressed.path)).filename(),
              fs::path(platform::EncodeText(fromPlain.path)).filename());
    EXPECT_TRUE(test::ReadFileBytes(platform::EncodeText(fromCompressed.path)) ==
                test::ReadFileBytes(platform::EncodeText(fromPlain.path)));
  }
  const OccupationFolderResult splitCompressed =
      CreateOccupationFiles(compressedDir.Wide(), platform::DecodeText(input.filename().string()),
                            points);
  const OccupationFolderResult splitPlain =
      CreateOccupationFiles(plainDir.Wide(), platform::DecodeText(c.pair.plain), points);
  const fs::path folderCompressed = platform::EncodeText(splitCompressed.path);
  const fs::path folderPlain = platform::EncodeText(splitPlain.path);
  EXPECT_EQ(folderCompressed.filename(), folderPlain.filename());
  const std::set<std::string> files = test::Listing(folderPlain);
  EXPECT_EQ(test::Listing(folderCompressed), files);
  for (const std::string& file : files) {
    EXPECT_TRUE(test::ReadFileBytes(folderCompressed / file) ==
                test::ReadFileBytes(folderPlain / file))
        << file;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, CompressedPairTest, ::testing::ValuesIn(AllCases()),
    [](const ::testing::TestParamInfo<PairCase>& param) {
      std::string name = Wrapped(NameOf(param.param), param.param.wrapping).filename().string();
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
          ch = '_';
        }
      }
      return name;
    });

// A compressed file that grows while it is read (a receiver still logging) is read to
// its length at opening: what follows is not taken for more gzip data, and the result
// says that the file grew, when it grew before the decoders reached that length (a
// file much longer than what they read ahead).
TEST(CompressedGrowth, AGzipFileIsReadToItsLengthAtOpening) {
  TempDir dir;
  const fs::path input = kCompressedCopies / "delf0010.21o.gz";
  const fs::path path = dir.path() / input.filename();
  fs::copy_file(input, path);
  test::FaultyFileSystem fileSystem;
  fileSystem.beforeCreation = [&path] {
    std::ofstream(path, std::ios::binary | std::ios::app) << "appended while read";
  };
  const MarkedObsFile marked =
      CreateMarkedObsFile(dir.Wide(), L"delf0010.21o.gz",
                          {WindowPoint(L"A", EpochTime{21, 1, 1, 0, 0, 15.0},
                                       EpochTime{21, 1, 1, 0, 0, 45.0})},
                          1.5, false, {}, fileSystem);
  EXPECT_TRUE(marked.inputGrew);
  EXPECT_EQ(marked.inputLengthAtOpen, fs::file_size(input));
  EXPECT_EQ(fs::path(platform::EncodeText(marked.path)).filename(), "delf0010_0.21o");
}

}  // namespace
}  // namespace orvane

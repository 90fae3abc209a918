// Corrupt and cut-off compressed observation files: a clear error naming the file and
// where (the line of the Compact RINEX text, the byte of the compressed data), and
// nothing written, no temporary file left.

#include "rinex/compressed/ObservationText.h"

#include "core/Error.h"
#include "core/platform/Path.h"
#include "core/platform/TextCodec.h"
#include "rinex/marking/MarkedObsWriter.h"
#include "rinex/occupations/OccupationFilesWriter.h"
#include "tests/rinex/compressed/DecodingSupport.h"
#include "tests/support/Points.h"
#include "tests/support/RinexLines.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WindowPoint;

const fs::path kCrinex = fs::path(ORVANE_TEST_DATA_DIR) / "crinex";
const fs::path kCompressedCopies = ORVANE_COMPRESSED_DATA_DIR;

// wsra0010.21d: lines 1-17 the header, 18 the first epoch line, 19 its (empty) clock
// line, 20-40 its 21 satellites, 41 the second epoch line.
const std::string kCompact = test::ReadFileBytes(kCrinex / "wsra0010.21d");
const std::string kPlain = test::ReadFileBytes(kCrinex / "wsra0010.21o");

// The offset of the first byte of line number (from 1) in text.
std::size_t LineStart(const std::string& text, int number) {
  std::size_t offset = 0;
  for (int line = 1; line < number; ++line) {
    offset = text.find('\n', offset) + 1;
  }
  return offset;
}

// text with line number replaced by replacement (no line end).
std::string WithLine(const std::string& text, int number, const std::string& replacement) {
  const std::size_t start = LineStart(text, number);
  return text.substr(0, start) + replacement + text.substr(text.find('\n', start));
}

std::string WithoutLine(const std::string& text, int number) {
  const std::size_t start = LineStart(text, number);
  return text.substr(0, start) + text.substr(text.find('\n', start) + 1);
}

std::string Line(const std::string& text, int number) {
  const std::size_t start = LineStart(text, number);
  return text.substr(start, text.find('\n', start) - start);
}

std::string Gzipped() { return test::ReadFileBytes(kCompressedCopies / "wsra0010.21d.gz"); }

// The gzip copy with one byte changed at offset from its end.
std::string GzipChangedFromEnd(std::size_t offset) {
  std::string bytes = Gzipped();
  bytes[bytes.size() - offset] = static_cast<char>(bytes[bytes.size() - offset] ^ 0x5a);
  return bytes;
}

struct ErrorCase {
  const char* what;
  std::string fileName;
  std::string bytes;
  std::vector<std::wstring> says;  // each part of the message after the file's name
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }

class CompressedErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CompressedErrorTest, NamesTheFileAndWhereAndWritesNothing) {
  const ErrorCase& c = GetParam();
  TempDir dir;
  dir.Write(c.fileName, c.bytes);
  const std::set<std::string> before = test::Listing(dir.path());
  const std::wstring path = platform::JoinPath(dir.Wide(), platform::DecodeText(c.fileName));
  const MarkerPointArray points = {
      WindowPoint(L"A", EpochTime{21, 1, 1, 0, 0, 15.0}, EpochTime{21, 1, 1, 0, 0, 45.0})};
  for (const bool split : {false, true}) {
    try {
      if (split) {
        CreateOccupationFiles(dir.Wide(), platform::DecodeText(c.fileName), points);
      } else {
        CreateMarkedObsFile(dir.Wide(), platform::DecodeText(c.fileName), points, 1.5, false);
      }
      ADD_FAILURE() << c.what << ": no error";
    } catch (const Error& error) {
      const std::wstring& message = error.message();
      EXPECT_NE(message.find(L"\"" + path + L"\""), std::wstring::npos)
          << platform::EncodeText(message);
      for (const std::wstring& part : c.says) {
        EXPECT_NE(message.find(part), std::wstring::npos) << platform::EncodeText(message);
      }
    }
    EXPECT_EQ(test::Listing(dir.path()), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CompressedErrorTest,
    ::testing::Values(
        ErrorCase{"cut inside a satellite's line", "wsra0010.21d", kCompact.substr(0, LineStart(kCompact, 25) + 10), {L"line 25 ", L"cut off"}},
        ErrorCase{"cut after an epoch's clock line", "wsra0010.21d", kCompact.substr(0, LineStart(kCompact, 20)), {L"line 20 ", L"before the observations", L"cut off"}},
        ErrorCase{"cut before an epoch's clock line", "wsra0010.21d", kCompact.substr(0, LineStart(kCompact, 19)), {L"line 19 ", L"clock line", L"cut off"}},
        ErrorCase{"cut inside the header", "wsra0010.21d", kCompact.substr(0, LineStart(kCompact, 11)), {L"line 11 ", L"END OF HEADER", L"cut off"}},
        ErrorCase{"an arc order of 0", "wsra0010.21d", WithLine(kCompact, 20, "0&120726836675"), {L"line 20 ", L"order \"0\""}},
        ErrorCase{"an arc order that is no digit", "wsra0010.21d", WithLine(kCompact, 22, "x&127366301846"), {L"line 22 ", L"order \"x\""}},
        ErrorCase{"a difference before its arc", "wsra0010.21d", WithLine(kCompact, 20, "120726836675"), {L"line 20 ", L"never started"}},
        ErrorCase{"a value that is no number", "wsra0010.21d", WithLine(kCompact, 21, "3&1141202934x0"), {L"line 21 ", L"\"1141202934x0\""}},
        ErrorCase{"a first epoch that is a difference", "wsra0010.21d", WithLine(kCompact, 18, " " + Line(kCompact, 18).substr(1)), {L"line 18 ", L"differs from no epoch line"}},
        ErrorCase{"a satellite's line missing", "wsra0010.21d", WithoutLine(kCompact, 20), {L"line 42 ", L"clock"}},
        ErrorCase{"an epoch's clock line missing", "wsra0010.21d", WithoutLine(kCompact, 19), {L"line 19 ", L"clock line"}},
        ErrorCase{"fewer satellites than the count", "wsra0010.21d", WithLine(kCompact, 18, Line(kCompact, 18).substr(0, 60)), {L"line 18 ", L"fewer satellites"}},
        ErrorCase{"more flags than observables", "wsra0010.21d", WithLine(kCompact, 20, Line(kCompact, 20) + "77777777777"), {L"line 20 ", L"more flags"}},
        ErrorCase{"Compact RINEX 2.0", "wsra0010.21d", "2.0" + kCompact.substr(3), {L"line 1 ", L"version \"2.0\""}},
        ErrorCase{"gzip with a bad CRC-32", "wsra0010.21d.gz", GzipChangedFromEnd(8), {L"at byte ", L"incorrect data check"}},
        ErrorCase{"gzip with a bad length", "wsra0010.21d.gz", GzipChangedFromEnd(2), {L"at byte ", L"incorrect length check"}},
        ErrorCase{"gzip cut off", "wsra0010.21d.gz", Gzipped().substr(0, Gzipped().size() / 2), {L"at byte ", L"cut off"}},
        ErrorCase{"gzip with garbage after its data", "wsra0010.21d.gz", Gzipped() + "garbage", {L"at byte ", L"after its gzip data"}},
        ErrorCase{"Unix compress cut inside a line", "wsra0010.21d.Z", test::ReadFileBytes(kCompressedCopies / "wsra0010.21d.Z").substr(0, 3000), {L"line ", L"cut off"}}),
    [](const ::testing::TestParamInfo<ErrorCase>& param) {
      std::string name = param.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
          ch = '_';
        }
      }
      return name;
    });

// The text of bytes, or the error's message.
std::string DecodeAll(std::string_view bytes, std::wstring& message) {
  ObservationLayers layers;
  try {
    std::unique_ptr<DecodedFile> decoded =
        OpenObservationText(std::make_unique<test::MemoryFile>(std::string(bytes)), L"cut", layers);
    return test::ReadToEnd(*decoded, 4096);
  } catch (const Error& error) {
    message = error.message();
  }
  return {};
}

// Every epoch of the plain text ends before the offset of one of these lines.
std::set<std::size_t> EpochEnds(const std::string& plain) {
  std::set<std::size_t> ends;
  std::size_t offset = LineStart(plain, 16);  // after END OF HEADER
  ends.insert(offset);
  for (const std::string& line : test::SplitLines(plain.substr(offset))) {
    if (line.size() > 3 && line[0] == ' ' && line[3] == ' ' && line.size() > 26 && line[18] == '.') {
      ends.insert(offset);
    }
    offset += line.size();
  }
  ends.insert(plain.size());
  return ends;
}

// Cut off after any byte: an error that says so, or, cut between two epochs, exactly the
// epochs before the cut.
TEST(CompressedCutOff, AnywhereIsAnErrorOrTheWholeEpochsBefore) {
  const std::set<std::size_t> epochEnds = EpochEnds(kPlain);
  std::size_t cleanCuts = 0;
  // Shorter than its first line's label, the text is no Compact RINEX: read as it is.
  const std::size_t labelEnd = LineStart(kCompact, 2) - 1;
  for (std::size_t cut = labelEnd; cut < kCompact.size(); ++cut) {
    std::wstring message;
    const std::string text = DecodeAll(std::string_view(kCompact).substr(0, cut), message);
    if (!message.empty()) {
      EXPECT_NE(message.find(L"cut off"), std::wstring::npos) << cut << platform::EncodeText(message);
      continue;
    }
    ++cleanCuts;
    EXPECT_TRUE(epochEnds.count(text.size()) == 1) << "cut at " << cut;
    EXPECT_TRUE(kPlain.compare(0, text.size(), text) == 0) << "cut at " << cut;
  }
  // A cut at each epoch's end, nowhere else.
  EXPECT_EQ(cleanCuts, epochEnds.size() - 1);
}

TEST(CompressedCutOff, AnywhereInsideGzipDataIsAnError) {
  const std::string gzip = Gzipped();
  for (std::size_t cut = 2; cut < gzip.size(); ++cut) {
    std::wstring message;
    DecodeAll(std::string_view(gzip).substr(0, cut), message);
    EXPECT_NE(message.find(L"cut off"), std::wstring::npos)
        << cut << ": " << platform::EncodeText(message);
  }
}

}  // namespace
}  // namespace orvane

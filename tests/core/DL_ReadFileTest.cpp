// The line reader that both file readers use. Byte layouts are generated so that lines
// fall on the edges that matter: the 1,024-byte piece, the 38,560-byte read, a zero
// byte inside a chunk. The expected pieces come from a few-line model of the rules
// (split the delivered bytes after every line feed and every 1,024 bytes), which knows
// nothing about chunks.

#include "core/DL_ReadFile.h"

#include "core/platform/FileSystem.h"
#include "tests/support/ForeignHold.h"
#include "tests/support/Locale.h"
#include "tests/core/ExpectOpenFails.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvane {
namespace {

using test::TempDir;

constexpr std::size_t kPiece = DL_ReadFile::kLinePieceSize;
constexpr std::size_t kRead = DL_ReadFile::kReadSize;

static_assert(kPiece == 1024 && kRead == 38560, "the sizes the file formats were tuned to");

// The model: pieces end after a line feed or after 1,024 bytes, whichever comes first.
std::vector<std::string> ExpectedPieces(std::string_view delivered) {
  std::vector<std::string> pieces;
  while (!delivered.empty()) {
    const std::size_t lineFeed = delivered.find('\n');
    std::size_t length = lineFeed == std::string_view::npos ? delivered.size() : lineFeed + 1;
    length = std::min(length, kPiece);
    pieces.emplace_back(delivered.substr(0, length));
    delivered.remove_prefix(length);
  }
  return pieces;
}

// Lines whose lengths (line feed included) come from lengthOf(line number), until total
// bytes; every line's text is one letter that changes from line to line, so a piece out
// of place shows. The last line is cut short at total and may have no line feed.
std::string MakeLines(std::size_t total, const std::function<std::size_t(std::size_t)>& lengthOf) {
  std::string bytes;
  bytes.reserve(total);
  for (std::size_t line = 0; bytes.size() < total; ++line) {
    const std::size_t length = std::max<std::size_t>(1, lengthOf(line));
    bytes.append(length - 1, static_cast<char>('a' + line % 26));
    bytes.push_back('\n');
  }
  bytes.resize(total);
  return bytes;
}

std::string Repeat(std::size_t count, char c) { return std::string(count, c); }

std::size_t Lines100(std::size_t) { return 100; }

// True when the first kPiece bytes of buffer are all zero.
bool PieceAreaIsClear(const DL_ReadFile::LineBuffer& buffer) {
  return std::all_of(buffer.begin(), buffer.begin() + kPiece, [](char c) { return c == '\0'; });
}

std::vector<std::string> ReadAllWithReadLine(DL_ReadFile& reader) {
  std::vector<std::string> pieces;
  DL_ReadFile::LineBuffer buffer{};
  for (std::size_t length; (length = reader.ReadLine(buffer.data())) != 0;) {
    pieces.emplace_back(buffer.data(), length);
  }
  return pieces;
}

std::vector<std::string> ReadAllWithNextPiece(DL_ReadFile& reader) {
  std::vector<std::string> pieces;
  for (std::string_view piece = reader.NextPiece(); !piece.empty(); piece = reader.NextPiece()) {
    pieces.emplace_back(piece);
  }
  return pieces;
}

// Compares piece lists without printing megabytes on a mismatch.
void ExpectSamePieces(const std::vector<std::string>& expected,
                      const std::vector<std::string>& actual) {
  const std::size_t common = std::min(expected.size(), actual.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (expected[i] != actual[i]) {
      ADD_FAILURE() << "piece " << i << " differs: expected " << expected[i].size()
                    << " bytes starting \"" << expected[i].substr(0, 20) << "\", got "
                    << actual[i].size() << " bytes starting \"" << actual[i].substr(0, 20)
                    << "\"";
      return;
    }
  }
  EXPECT_EQ(expected.size(), actual.size()) << "number of pieces";
}

struct Layout {
  const char* name;
  std::string file;  // every byte of it reaches the caller
};

Layout Plain(const char* name, std::string file) { return {name, std::move(file)}; }

// file with zero bytes at the positions given: ordinary bytes, delivered where they stand.
Layout WithZeroBytes(const char* name, std::string file,
                     std::initializer_list<std::size_t> positions) {
  for (const std::size_t position : positions) {
    file[position] = '\0';
  }
  return {name, std::move(file)};
}

std::vector<Layout> Layouts() {
  // 385 lines of 100 bytes end at 38,500; the next line of 200 bytes runs past 38,560.
  std::string crossing = MakeLines(38500, Lines100) + Repeat(199, 'X') + "\n" + "tail\n";
  return {
      Plain("empty file", ""),
      Plain("A CR LF B", "A\r\nB"),
      Plain("lone CR does not end a line", "A\rB\n"),
      Plain("empty lines", "\n\n\r\n"),
      Plain("last line without line feed", "one\ntwo"),
      Plain("1023 bytes and a line feed", Repeat(1023, 'x') + "\n"),
      Plain("1024 bytes without line feed", Repeat(1024, 'x')),
      Plain("1024 bytes and a line feed", Repeat(1024, 'x') + "\n"),
      Plain("2048 bytes without line feed", Repeat(2048, 'x')),
      Plain("2500 bytes and a line feed", Repeat(2500, 'x') + "\n"),
      Plain("line from 38500 past 38560", crossing),
      Plain("exactly 38560 bytes", MakeLines(kRead, Lines100)),
      Plain("exactly 38560 bytes, no final line feed", MakeLines(kRead - 1, Lines100) + "z"),
      Plain("38561 bytes", MakeLines(kRead + 1, Lines100)),
      // Long lines that cross both piece and chunk edges everywhere.
      Plain("200000 bytes of lines up to 3000 bytes",
            MakeLines(200000, [](std::size_t line) { return (line * 7919) % 3001; })),
      // Lines of 100 bytes: the zero byte sits where a line starts.
      WithZeroBytes("zero byte at 100 of 50000, at a line start", MakeLines(50000, Lines100),
                    {100}),
      WithZeroBytes("zero byte at 100 of 50000, inside a line",
                    MakeLines(50000, [](std::size_t) -> std::size_t { return 130; }), {100}),
      WithZeroBytes("zero byte first", MakeLines(40000, Lines100), {0}),
      WithZeroBytes("zero bytes on both sides of a chunk edge", MakeLines(90000, Lines100),
                    {kRead - 1, kRead, 2 * kRead - 1}),
      WithZeroBytes("zero bytes on both sides of a piece edge", Repeat(2500, 'x') + "\n",
                    {1023, 1024}),
      WithZeroBytes("zero byte last in the file", MakeLines(40000, Lines100), {39999}),
      Plain("zero bytes only", std::string(kRead + 10, '\0')),
  };
}

TEST(DL_ReadFile, DeliversEachLayoutAsTheExpectedPieces) {
  TempDir dir;
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.name);
    dir.Write("file.txt", layout.file);
    const std::vector<std::string> expected = ExpectedPieces(layout.file);
    {
      SCOPED_TRACE("ReadLine");
      DL_ReadFile reader;
      ASSERT_EQ(1, reader.Open(dir.Wide("file.txt")));
      ExpectSamePieces(expected, ReadAllWithReadLine(reader));
    }
    {
      SCOPED_TRACE("NextPiece");
      DL_ReadFile reader;
      ASSERT_EQ(1, reader.Open(dir.Wide("file.txt")));
      ExpectSamePieces(expected, ReadAllWithNextPiece(reader));
    }
    {
      // A piece continues a line exactly when the piece before it had no line feed.
      SCOPED_TRACE("PieceContinuesLine");
      DL_ReadFile reader;
      ASSERT_EQ(1, reader.Open(dir.Wide("file.txt")));
      for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_FALSE(reader.NextPiece().empty()) << "piece " << i;
        const bool continues = i > 0 && expected[i - 1].back() != '\n';
        ASSERT_EQ(continues, reader.PieceContinuesLine()) << "piece " << i;
      }
      EXPECT_TRUE(reader.NextPiece().empty());
      EXPECT_FALSE(reader.GrewWhileRead());
    }
  }
}

TEST(DL_ReadFile, SplitsA2500ByteLineInto1024And1024And453) {
  // The model above is checked here against numbers worked out by hand.
  TempDir dir;
  dir.Write("long.txt", Repeat(2500, 'x') + "\n");
  DL_ReadFile reader;
  ASSERT_EQ(1, reader.Open(dir.Wide("long.txt")));
  DL_ReadFile::LineBuffer buffer{};
  EXPECT_EQ(1024u, reader.ReadLine(buffer.data()));
  EXPECT_EQ(1024u, reader.ReadLine(buffer.data()));
  EXPECT_EQ(453u, reader.ReadLine(buffer.data()));
  EXPECT_EQ('\n', buffer[452]);
  EXPECT_EQ(0u, reader.ReadLine(buffer.data()));
}

TEST(DL_ReadFile, AZeroByteStaysInsideItsLine) {
  // Lines of 130 bytes with a zero byte at 100: the first line comes whole, zero byte
  // and all, through both calls; the lines after it follow unchanged.
  TempDir dir;
  std::string file = MakeLines(50000, [](std::size_t) -> std::size_t { return 130; });
  file[100] = '\0';
  dir.Write("zero.txt", file);
  {
    DL_ReadFile reader;
    ASSERT_EQ(1, reader.Open(dir.Wide("zero.txt")));
    EXPECT_EQ(file.substr(0, 130), reader.NextPiece());
    EXPECT_EQ(file.substr(130, 130), reader.NextPiece());
  }
  DL_ReadFile reader;
  ASSERT_EQ(1, reader.Open(dir.Wide("zero.txt")));
  DL_ReadFile::LineBuffer buffer{};
  ASSERT_EQ(130u, reader.ReadLine(buffer.data()));
  EXPECT_EQ(file.substr(0, 130), std::string_view(buffer.data(), 130));
  EXPECT_FALSE(reader.PieceContinuesLine());
}

TEST(DL_ReadFile, ReadLineClearsThePieceSizeAndNeverWritesBeyondIt) {
  TempDir dir;
  dir.Write("file.txt", "A\r\nB" + std::string("\n") + Repeat(1023, 'y') + "\nlast");
  DL_ReadFile reader;
  ASSERT_EQ(1, reader.Open(dir.Wide("file.txt")));

  const std::vector<std::string> expected = {"A\r\n", "B\n", Repeat(1023, 'y') + "\n", "last"};
  DL_ReadFile::LineBuffer buffer;
  for (const std::string& piece : expected) {
    SCOPED_TRACE(piece.substr(0, 10));
    buffer.fill('#');
    ASSERT_EQ(piece.size(), reader.ReadLine(buffer.data()));
    EXPECT_EQ(piece, std::string_view(buffer.data(), piece.size()));
    EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(piece.size()),
                            buffer.begin() + kPiece, [](char c) { return c == '\0'; }))
        << "the rest of the piece size must be zero";
    EXPECT_EQ('#', buffer[kPiece]) << "byte after the piece size must stay untouched";
  }
  // At the end: nothing delivered and the piece size all zero, on every call.
  for (int call = 0; call < 3; ++call) {
    buffer.fill('#');
    EXPECT_EQ(0u, reader.ReadLine(buffer.data()));
    EXPECT_TRUE(PieceAreaIsClear(buffer));
    EXPECT_EQ('#', buffer[kPiece]);
    EXPECT_TRUE(reader.NextPiece().empty());
  }
}

TEST(DL_ReadFile, NullBufferConsumesNothing) {
  TempDir dir;
  dir.Write("file.txt", "first\nsecond\n");
  DL_ReadFile reader;
  ASSERT_EQ(1, reader.Open(dir.Wide("file.txt")));
  EXPECT_EQ(0u, reader.ReadLine(nullptr));
  DL_ReadFile::LineBuffer buffer{};
  ASSERT_EQ(6u, reader.ReadLine(buffer.data()));
  EXPECT_STREQ("first\n", buffer.data());
  EXPECT_EQ(0u, reader.ReadLine(nullptr));
  ASSERT_EQ(7u, reader.ReadLine(buffer.data()));
  EXPECT_STREQ("second\n", buffer.data());
}

TEST(DL_ReadFile, AReaderThatIsNotOpenReadsAsAnEmptyFile) {
  TempDir dir;
  DL_ReadFile neverOpened;
  DL_ReadFile failedOpen;
  ASSERT_EQ(0, failedOpen.Open(dir.Wide("missing.txt")));
  for (DL_ReadFile* reader : {&neverOpened, &failedOpen}) {
    for (int call = 0; call < 3; ++call) {
      DL_ReadFile::LineBuffer buffer;
      buffer.fill('#');
      EXPECT_EQ(0u, reader->ReadLine(buffer.data()));
      EXPECT_TRUE(PieceAreaIsClear(buffer));
      EXPECT_TRUE(reader->NextPiece().empty());
    }
  }
}

// The cases that differ between the systems: tests/core/<platform>/DL_ReadFile*Test.cpp.
TEST(DL_ReadFile, OpenFailsForPathsThatNameNoReadableFile) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "folder");
  const struct {
    const char* what;
    std::wstring path;
    std::errc error;
  } cases[] = {
      {"empty path", L"", std::errc::no_such_file_or_directory},
      {"missing file", dir.Wide("missing.txt"), std::errc::no_such_file_or_directory},
      {"missing folder", dir.Wide("nowhere/file.txt"), std::errc::no_such_file_or_directory},
      {"folder", dir.Wide("folder"), std::errc::is_a_directory},
      {"folder with trailing separator", dir.Wide("folder") + L"/", std::errc::is_a_directory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::ExpectOpenFails(c.path, std::make_error_code(c.error));
  }
}

TEST(DL_ReadFile, OpensThePathExactlyAsGiven) {
  // Names may end in a blank or hold a CR here: trimming would open another file than
  // the one named.
  TempDir dir;
  dir.Write("a.24o", "without blank\n");
  dir.Write("a.24o ", "with blank\n");
  dir.Write("fb2.rw5", "plain\n");
  const struct {
    const char* what;
    std::wstring path;
    std::string firstLine;  // empty: the open must fail with "no such file"
  } cases[] = {
      {"trailing blank names its own file", dir.Wide("a.24o "), "with blank\n"},
      {"without the blank", dir.Wide("a.24o"), "without blank\n"},
      {"trailing CR of a CR LF list", dir.Wide("a.24o\r"), ""},
      {"leading blank", dir.Wide(" fb2.rw5"), ""},
      {"trailing line feed", dir.Wide("fb2.rw5\n"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DL_ReadFile reader;
    if (c.firstLine.empty()) {
      EXPECT_EQ(0, reader.Open(c.path));
      EXPECT_EQ(std::make_error_code(std::errc::no_such_file_or_directory), reader.OpenError());
    } else {
      ASSERT_EQ(1, reader.Open(c.path));
      EXPECT_EQ(c.firstLine, reader.NextPiece());
    }
  }
}

TEST(DL_ReadFile, AFileThatGrowsWhileReadEndsAtItsLengthAtOpen) {
  // A receiver still logging appends to the file; the copy must stop where the file
  // ended when it was opened, and the reader must say that more was there.
  const std::string appended = MakeLines(46600, Lines100) + "last line without line feed";
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"short file", "abc\ndef\n"},
      {"ends inside a line", "abc\nde"},
      {"exactly one read", MakeLines(kRead, Lines100)},
      {"several reads", MakeLines(3 * kRead + 17, Lines100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::filesystem::path file = dir.Write("growing.24o", c.file);
    DL_ReadFile reader;
    ASSERT_EQ(1, reader.Open(dir.Wide("growing.24o")));
    std::ofstream(file, std::ios::binary | std::ios::app) << appended;
    ExpectSamePieces(ExpectedPieces(c.file), ReadAllWithNextPiece(reader));
    EXPECT_TRUE(reader.GrewWhileRead());
  }
}

TEST(DL_ReadFile, OpensAFileWhoseNameIsNotValidText) {
  // A name taken from a folder listing must reach the OS as the same bytes, even when
  // it is not text in the locale's character set.
  for (const char* localeName : {"C", "C.UTF-8"}) {
    SCOPED_TRACE(localeName);
    test::ScopedCtypeLocale locale(localeName);
    TempDir dir;
    dir.Write("N45\xB0-\xC3\xA9.rw5", "text\n");
    DL_ReadFile reader;
    ASSERT_EQ(1, reader.Open(dir.Wide("N45\xB0-\xC3\xA9.rw5")));
    EXPECT_EQ("text\n", reader.NextPiece());
  }
}

TEST(DL_ReadFile, HoldsTheFileExclusivelyUntilItsEnd) {
  TempDir dir;
  dir.Write("file.txt", "one\ntwo\n");
  const std::wstring path = dir.Wide("file.txt");
  const auto busy = std::make_error_code(std::errc::device_or_resource_busy);

  DL_ReadFile reader;
  ASSERT_EQ(1, reader.Open(path));
  {
    DL_ReadFile second;
    EXPECT_EQ(0, second.Open(path));
    EXPECT_EQ(busy, second.OpenError());
    std::error_code error;
    EXPECT_EQ(nullptr, platform::SystemFileSystem().OpenForReading(path, error));
    EXPECT_EQ(busy, error);
  }
  EXPECT_EQ("one\n", reader.NextPiece());
  EXPECT_EQ("two\n", reader.NextPiece());
  EXPECT_TRUE(reader.NextPiece().empty());
  // The call that found the end closed the file.
  DL_ReadFile after;
  EXPECT_EQ(1, after.Open(path));
}

TEST(DL_ReadFile, TheCallThatDeliversALastLineWithoutLineFeedClosesTheFile) {
  TempDir dir;
  const struct {
    const char* what;
    std::string file;
    std::size_t pieces;
  } cases[] = {
      {"short file", "A\r\nB", 2},
      {"exactly one read of 38560 bytes", MakeLines(kRead - 1, Lines100) + "z", 386},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("file.txt", c.file);
    DL_ReadFile reader;
    ASSERT_EQ(1, reader.Open(dir.Wide("file.txt")));
    std::string_view piece;
    for (std::size_t i = 0; i < c.pieces; ++i) {
      piece = reader.NextPiece();
      ASSERT_FALSE(piece.empty()) << "piece " << i;
    }
    EXPECT_EQ(c.file.back(), piece.back());
    EXPECT_NE('\n', piece.back());
    DL_ReadFile second;
    EXPECT_EQ(1, second.Open(dir.Wide("file.txt"))) << "the reader still holds the file";
    EXPECT_TRUE(reader.NextPiece().empty());
  }
}

TEST(DL_ReadFile, ReleasesTheFileWhenDestroyedBeforeItsEnd) {
  TempDir dir;
  dir.Write("file.txt", "one\ntwo\n");
  {
    DL_ReadFile reader;
    ASSERT_EQ(1, reader.Open(dir.Wide("file.txt")));
    EXPECT_EQ("one\n", reader.NextPiece());
  }
  DL_ReadFile again;
  EXPECT_EQ(1, again.Open(dir.Wide("file.txt")));
}

TEST(DL_ReadFile, AnEmptyFileOpensAndIsClosedByTheFirstRead) {
  TempDir dir;
  dir.Write("empty.txt", "");
  DL_ReadFile reader;
  ASSERT_EQ(1, reader.Open(dir.Wide("empty.txt")));
  DL_ReadFile::LineBuffer buffer;
  buffer.fill('#');
  EXPECT_EQ(0u, reader.ReadLine(buffer.data()));
  EXPECT_TRUE(PieceAreaIsClear(buffer));
  DL_ReadFile second;
  EXPECT_EQ(1, second.Open(dir.Wide("empty.txt")));
}

TEST(DL_ReadFile, OpenFailsWhileAnotherProgramHoldsTheLock) {
  TempDir dir;
  const std::filesystem::path file = dir.Write("file.txt", "text\n");
  test::ForeignHold hold(file);
  {
    DL_ReadFile reader;
    EXPECT_EQ(0, reader.Open(dir.Wide("file.txt")));
    EXPECT_EQ(std::make_error_code(std::errc::device_or_resource_busy), reader.OpenError());
  }
  hold.Release();
  {
    DL_ReadFile reader;
    EXPECT_EQ(1, reader.Open(dir.Wide("file.txt")));
    EXPECT_EQ("text\n", reader.NextPiece());
  }
}

TEST(DL_ReadFile, AFileShortenedAfterOpenEndsWhereItsBytesEnd) {
  // The exclusive lock is advisory: a program that ignores it can cut the file. The
  // length taken at Open is then never reached; the reader must stop all the same.
  TempDir dir;
  const std::filesystem::path file = dir.Write("file.txt", "abc\ndef\n" + Repeat(100000, 'z'));
  DL_ReadFile reader;
  ASSERT_EQ(1, reader.Open(dir.Wide("file.txt")));
  std::filesystem::resize_file(file, 6);
  const std::vector<std::string> expected = {"abc\n", "de"};
  ExpectSamePieces(expected, ReadAllWithNextPiece(reader));
  EXPECT_TRUE(reader.NextPiece().empty());
}

// A decoder's output: many more bytes than the file on disk holds, as a compressed
// file gives. Its position counts the bytes of the file on disk it has taken.
class FakeDecodedFile : public DecodedFile {
public:
  FakeDecodedFile(std::string text, std::uint64_t fileLength, bool fileGrew)
      : text_(std::move(text)), fileLength_(fileLength), fileGrew_(fileGrew) {}
  std::size_t Read(char* data, std::size_t size) override {
    const std::size_t count = std::min<std::size_t>({size, text_.size() - delivered_, 5000});
    std::copy_n(text_.data() + delivered_, count, data);
    delivered_ += count;
    return count;
  }
  // The file on disk taken in proportion to the text delivered.
  std::uint64_t Position() const override { return fileLength_ * delivered_ / text_.size(); }
  std::uint64_t Length() const override { return fileLength_; }
  bool FileGrew() const override { return fileGrew_; }

private:
  std::string text_;
  std::uint64_t fileLength_;
  bool fileGrew_;
  std::size_t delivered_ = 0;
};

// Read to the decoder's end whatever the file on disk's length; how far it has come and
// whether the file grew are the decoder's.
TEST(DL_ReadFileDecoded, ReadsToTheDecodersEndAndTakesItsProgressAndGrowth) {
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    text += "line " + std::to_string(i) + "\n";
  }
  for (const bool grew : {false, true}) {
    DL_ReadFile reader;
    ASSERT_EQ(reader.Open(std::make_unique<FakeDecodedFile>(text, 1000, grew)), 1);
    EXPECT_EQ(reader.FileLength(), 1000u);
    std::string read;
    std::uint64_t lastDone = 0;
    for (std::string_view piece = reader.NextPiece(); !piece.empty();
         piece = reader.NextPiece()) {
      read += piece;
      EXPECT_GE(reader.BytesDone(), lastDone);
      EXPECT_LE(reader.BytesDone(), 1000u);
      lastDone = reader.BytesDone();
    }
    EXPECT_TRUE(read == text);
    EXPECT_EQ(reader.BytesDone(), 1000u);
    EXPECT_EQ(reader.GrewWhileRead(), grew);
  }
  DL_ReadFile none;
  EXPECT_EQ(none.Open(std::unique_ptr<DecodedFile>()), 0);
  EXPECT_EQ(none.OpenError(), std::errc::invalid_argument);
}

}  // namespace
}  // namespace orvane

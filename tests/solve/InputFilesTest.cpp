// Compressed files never reach the engine: RTKLIB decompresses them beside the input and
// deletes files there afterwards. They are decoded into the work folder instead, and the
// engine reads that copy.

#include "solve/InputFiles.h"

#include "core/Error.h"
#include "core/platform/TextCodec.h"
#include "solve/SolveCancelled.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace orvane::solve {
namespace {

namespace fs = std::filesystem;

const fs::path kCrinex = fs::path(ORVANE_TEST_DATA_DIR) / "crinex";
const fs::path kCompressedCopies = ORVANE_COMPRESSED_DATA_DIR;
const std::string kPlain = test::ReadFileBytes(kCrinex / "wsra0010.21o");

std::wstring Wide(const fs::path& path) { return platform::DecodeText(path.string()); }

const auto kNeverStop = [] { return false; };

TEST(InputFiles, TellsCompressedFilesByName) {
  struct Case {
    const wchar_t* name;
    bool compressed;
  };
  const Case cases[] = {
      {L"30400920.05o", false},
      {L"07590920.05n", false},
      {L"BASE00USA_R_20241350000_01D_30S_MO.rnx", false},
      {L"30400920.05o.gz", true},
      {L"30400920.05O.GZ", true},
      {L"30400920.05o.Z", true},
      {L"30400920.05o.z", false},  // .z is pack, not compress
      {L"30400920.05d", true},
      {L"30400920.05D", true},
      {L"30400920.5d", false},
      {L"BASE00USA_R_20241350000_01D_30S_MO.crx", true},
      {L"day.zip", true},
      {L"d", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + std::wcslen(c.name)));
    EXPECT_EQ(HasCompressedName(c.name), c.compressed);
  }
}

TEST(InputFiles, TheEngineReadsAPlainFileItselfAndADecodedCopyOfAnyOther) {
  const test::TempDir dir;
  dir.Write("wsra0010.21o.gz", kPlain);  // plain text, but RTKLIB would gunzip it by name
  dir.Write("wsra0010.21d", kPlain);     // and this one through CRX2RNX
  struct Case {
    fs::path input;
    const wchar_t* copyName;  // none: the engine reads the input itself
  };
  const Case cases[] = {
      {kCrinex / "wsra0010.21o", nullptr},
      {kCrinex / "wsra0010.21d", L"base-wsra0010.21o"},
      {kCompressedCopies / "wsra0010.21d.gz", L"base-wsra0010.21o"},
      {kCompressedCopies / "wsra0010.21o.Z", L"base-wsra0010.21o"},
      {dir.path() / "wsra0010.21o.gz", L"base.rnx"},
      {dir.path() / "wsra0010.21d", L"base.rnx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.string());
    WorkFolder work;
    const std::wstring given =
        PrepareEngineInput(Wide(c.input), L"base observation file", L"base", work, kNeverStop);
    if (c.copyName == nullptr) {
      EXPECT_EQ(given, Wide(c.input));
      EXPECT_TRUE(test::Listing(fs::path(work.Path())).empty());
    } else {
      EXPECT_EQ(given, work.PathOf(c.copyName));
      EXPECT_EQ(test::ReadFileBytes(fs::path(given)), kPlain);
    }
  }
}

TEST(InputFiles, RefusesWhatItCannotDecodeNamingTheFile) {
  const test::TempDir dir;
  std::string corrupt = test::ReadFileBytes(kCompressedCopies / "wsra0010.21o.gz");
  corrupt.resize(corrupt.size() / 2);
  struct Case {
    const char* name;
    std::string bytes;
    const wchar_t* said;
  };
  const Case cases[] = {
      {"base.05o", std::string("PK\x03\x04", 4) + "rest", L"is a zip archive"},
      {"cut.21o.gz", corrupt, L"cut.21o.gz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = Wide(dir.Write(c.name, c.bytes));
    WorkFolder work;
    try {
      PrepareEngineInput(path, L"base observation file", L"base", work, kNeverStop);
      ADD_FAILURE() << "accepted";
    } catch (const Error& error) {
      EXPECT_NE(error.message().find(path), std::wstring::npos)
          << platform::EncodeText(error.message());
      EXPECT_NE(error.message().find(c.said), std::wstring::npos)
          << platform::EncodeText(error.message());
    }
  }
  WorkFolder work;
  EXPECT_THROW(PrepareEngineInput(dir.Wide("missing.05n"), L"navigation file", L"nav1", work,
                                  kNeverStop),
               FileError);
}

TEST(InputFiles, AStopRequestEndsTheDecoding) {
  WorkFolder work;
  EXPECT_THROW(PrepareEngineInput(Wide(kCrinex / "wsra0010.21d"), L"rover observation file",
                                  L"rover", work, [] { return true; }),
               SolveCancelled);
}

}  // namespace
}  // namespace orvane::solve

// Compressed files never reach the engine: RTKLIB decompresses them beside the input and
// deletes files there afterwards.

#include "solve/InputFiles.h"

#include "core/Error.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::solve {
namespace {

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

TEST(InputFiles, RefusesCompressedContentUnderAnInnocentName) {
  const test::TempDir dir;
  struct Case {
    const char* what;
    std::string bytes;
    const wchar_t* said;
  };
  const Case cases[] = {
      {"gzip", std::string("\x1f\x8b\x08\x00", 4) + "rest", L"gzip data"},
      {"compress", std::string("\x1f\x9d\x90", 3), L"Unix compress"},
      {"zip", std::string("PK\x03\x04", 4), L"a zip archive"},
      {"Compact RINEX",
       "1.0                 COMPACT RINEX FORMAT                    CRINEX VERS   / TYPE\n",
       L"Compact RINEX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("base.05o", c.bytes);
    try {
      CheckEngineInput(dir.Wide("base.05o"), L"base observation file");
      ADD_FAILURE() << "accepted";
    } catch (const Error& error) {
      EXPECT_NE(error.message().find(L"The base observation file \"" + dir.Wide("base.05o") +
                                     L"\" is " + c.said),
                std::wstring::npos);
      EXPECT_NE(error.message().find(L"decompress it first"), std::wstring::npos);
    }
    std::filesystem::remove(dir.path() / "base.05o");
  }
}

TEST(InputFiles, AcceptsPlainRinexAndRefusesAMissingFile) {
  const test::TempDir dir;
  dir.Write("nav.05n",
            "     2.10           N: GPS NAV DATA                         RINEX VERSION / TYPE\n");
  EXPECT_NO_THROW(CheckEngineInput(dir.Wide("nav.05n"), L"navigation file"));
  EXPECT_THROW(CheckEngineInput(dir.Wide("missing.05n"), L"navigation file"), FileError);
  dir.Write("base.05o.gz", "plain text");  // the name alone refuses it
  EXPECT_THROW(CheckEngineInput(dir.Wide("base.05o.gz"), L"base observation file"), Error);
}

}  // namespace
}  // namespace orvane::solve

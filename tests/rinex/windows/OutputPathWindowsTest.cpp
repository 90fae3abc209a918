// The output name on a Windows file system: names that differ only in case are one name,
// and a folder may end in either separator.

#include "rinex/MarkedObsWriter.h"

#include "core/platform/TextCodec.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

TEST(OutputPathWindows, ANameInAnotherCaseIsTaken) {
  TempDir dir;
  dir.Write("SITE0750_0.12O", "x");
  dir.Write("Site0750_1.12o", "x");
  EXPECT_EQ(MakeOutputPath(dir.Wide(), L"site0750.12o"), dir.Wide() + L"\\site0750_2.12o");
}

TEST(OutputPathWindows, AFolderEndingInASeparatorTakesNoSecondOne) {
  TempDir dir;
  for (const wchar_t* separator : {L"\\", L"/"}) {
    EXPECT_EQ(MakeOutputPath(dir.Wide() + separator, L"site0750.12o"),
              dir.Wide() + separator + L"site0750_0.12o");
  }
  // A folder given with "/" gets "\" before the name.
  std::wstring forward = dir.Wide();
  for (wchar_t& unit : forward) {
    unit = unit == L'\\' ? L'/' : unit;
  }
  EXPECT_EQ(MakeOutputPath(forward, L"a.12o"), forward + L"\\a_0.12o");
}

}  // namespace
}  // namespace orvane

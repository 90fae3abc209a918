// Folder and name of a Windows path: drive letters, both separators, roots.

#include "core/platform/Path.h"

#include <gtest/gtest.h>

namespace orvane::platform {
namespace {

TEST(PathWindows, SplitKnowsDrivesAndBothSeparators) {
  const struct {
    const wchar_t* path;
    const wchar_t* folder;
    const wchar_t* name;
  } cases[] = {
      {L"day.24o", L".", L"day.24o"},
      {L"C:\\jobs\\day.24o", L"C:\\jobs", L"day.24o"},
      {L"C:/jobs/day.24o", L"C:/jobs", L"day.24o"},
      {L"C:\\jobs/sub\\day.24o", L"C:\\jobs/sub", L"day.24o"},
      {L"C:\\day.24o", L"C:\\", L"day.24o"},
      {L"C:/day.24o", L"C:/", L"day.24o"},
      {L"C:day.24o", L"C:.", L"day.24o"},
      {L"\\day.24o", L"\\", L"day.24o"},
      {L"\\\\server\\share\\day.24o", L"\\\\server\\share", L"day.24o"},
      {L"jobs\\day.24o", L"jobs", L"day.24o"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
    const auto [folder, name] = SplitPath(c.path);
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(name, c.name);
  }
}

TEST(PathWindows, JoinUsesBackslashesAndKeepsRoots) {
  EXPECT_EQ(JoinPath(L"C:\\jobs", L"day_0.24o"), L"C:\\jobs\\day_0.24o");
  EXPECT_EQ(JoinPath(L"C:\\", L"day_0.24o"), L"C:\\day_0.24o");
  EXPECT_EQ(JoinPath(L"C:/", L"day_0.24o"), L"C:/day_0.24o");
  EXPECT_EQ(JoinPath(L"C:.", L"day_0.24o"), L"C:.\\day_0.24o");
}

}  // namespace
}  // namespace orvane::platform

// Cutting a path at its last separator, as the command line does to find the folder
// that the marked copy goes to.

#include "core/platform/Path.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::platform {
namespace {

TEST(SplitPath, CutsAtTheLastSeparator) {
  const struct {
    const wchar_t* path;
    const wchar_t* folder;
    const wchar_t* fileName;
  } cases[] = {
      {L"site0750.12o", L".", L"site0750.12o"},
      {L"data/site0750.12o", L"data", L"site0750.12o"},
      {L"/home/survey/day 2/site.12o", L"/home/survey/day 2", L"site.12o"},
      {L"/site.12o", L"/", L"site.12o"},
      {L"data//site.12o", L"data/", L"site.12o"},
      {L"data/", L"data", L""},
      {L"", L".", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "path \"" << std::wstring(c.path) << "\"");
    const PathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.folder, c.folder);
    EXPECT_EQ(parts.fileName, c.fileName);
  }
}

#ifndef _WIN32  // Windows' roots and drives: PathWindows.JoinUsesBackslashesAndKeepsRoots
TEST(JoinPath, PutsOneSeparatorBetweenFolderAndName) {
  // Messages show these paths: the root's file is "/name", not "//name".
  const struct {
    const wchar_t* folder;
    const wchar_t* name;
    const wchar_t* path;
  } cases[] = {
      {L"/", L"site.12o", L"/site.12o"},
      {L"data", L"site.12o", L"data/site.12o"},
      {L"data/", L"site.12o", L"data/site.12o"},
      {L".", L"--day_0.24o", L"./--day_0.24o"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JoinPath(c.folder, c.name), c.path);
  }
}
#endif

}  // namespace
}  // namespace orvane::platform

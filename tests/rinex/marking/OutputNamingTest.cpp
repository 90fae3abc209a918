// The names of the outputs beside an input: its stem, the number, its extension.

#include "rinex/marking/OutputNaming.h"
#include "rinex/occupations/OccupationFilesWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

TEST(OutputNamingTest, NumbersTheStemAndKeepsTheExtension) {
  const struct {
    std::wstring input;
    std::wstring copy;    // number 0
    std::wstring folder;  // number 3
  } cases[] = {
      {L"site0750.12o", L"site0750_0.12o", L"site0750_points_3"},
      {L"survey-day.rnx", L"survey-day_0.rnx", L"survey-day_points_3"},
      {L"a.24o", L"a_0.24o", L"a_points_3"},
      {L".12o", L"_0.12o", L"_points_3"},
      {L"abc", L"abc_0", L"abc_points_3"},  // too short to hold an extension
      {L"ab", L"ab_0", L"ab_points_3"},
      {L"x", L"x_0", L"x_points_3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OutputName(c.input, 0), c.copy);
    EXPECT_EQ(OccupationFolderName(c.input, 3), c.folder);
  }
}

}  // namespace
}  // namespace orvane

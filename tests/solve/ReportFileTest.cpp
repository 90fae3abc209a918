// A report saved as a new file: the numbered names of orvane-cli, the exact name of a save
// dialog refused when taken, and nothing left behind by a refusal.

#include "solve/ReportFile.h"

#include "core/Error.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace orvane::solve {
namespace {

TEST(NumberedReportName, PutsTheNumberBeforeTheLastExtension) {
  struct Case {
    const wchar_t* name;
    unsigned long long number;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"marks.csv", 0, L"marks.csv"},
      {L"marks.csv", 1, L"marks_1.csv"},
      {L"marks.day.geojson", 12, L"marks.day_12.geojson"},
      {L"marks", 2, L"marks_2"},
      {L".csv", 1, L".csv_1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberedReportName(c.name, c.number), c.expected) << c.number;
  }
}

TEST(PublishReport, NumbersPastATakenNameOrRefusesItAndReplacesNothing) {
  const test::TempDir dir;
  dir.Write("marks.csv", "mine");
  EXPECT_EQ(PublishReport(dir.Wide("marks.csv"), "a,b\r\n", ReportNaming::Numbered),
            dir.Wide("marks_1.csv"));
  EXPECT_EQ(dir.Read("marks_1.csv"), "a,b\r\n");

  try {
    PublishReport(dir.Wide("marks.csv"), "a,b\r\n", ReportNaming::Exact);
    ADD_FAILURE() << "a taken name was accepted";
  } catch (const Error& error) {
    EXPECT_NE(error.message().find(dir.Wide("marks.csv")), std::wstring::npos);
  }
  EXPECT_EQ(dir.Read("marks.csv"), "mine");
  EXPECT_EQ(test::Listing(dir.path()), (std::set<std::string>{"marks.csv", "marks_1.csv"}));

  EXPECT_EQ(PublishReport(dir.Wide("new.csv"), "x", ReportNaming::Exact), dir.Wide("new.csv"));
  EXPECT_EQ(dir.Read("new.csv"), "x");
}

TEST(PublishReport, AMissingFolderIsNamed) {
  const test::TempDir dir;
  const std::wstring path = dir.Wide("gone") + L"/marks.csv";
  try {
    PublishReport(path, "x", ReportNaming::Exact);
    ADD_FAILURE() << "a missing folder was accepted";
  } catch (const Error& error) {
    EXPECT_NE(error.message().find(path), std::wstring::npos);
  }
}

}  // namespace
}  // namespace orvane::solve

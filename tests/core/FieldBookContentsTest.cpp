// Why a field book gave no occupations: the kinds of record it holds.

#include "core/FieldBookContents.h"

#include "core/Error.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

using test::TempDir;

TEST(FieldBookContents, TellsWhyNoOccupationWasRead) {
  const struct {
    const char* what;
    const char* text;
    const wchar_t* reason;
  } cases[] = {
      {"empty", "", L"It is empty."},
      {"blank lines", "\r\n  \r\n", L"It is empty."},
      {"a text file", "Dear surveyor,\nhello\n",
       L"It does not look like an RW5 field book: none of its 2 lines is an RW5 record."},
      {"an observation file",
       "     3.04           OBSERVATION DATA    M                   RINEX VERSION / TYPE\n",
       L"It does not look like an RW5 field book: none of its 1 line is an RW5 record."},
      {"total station only",
       "JB,NMJOB\r\nMO,UN1\r\nOC,OP1,N 100,E 100\r\nLS,HI1.5,HR1.8\r\nbk,OP1,BP2\r\nSS,OP1,FP3\r\n",
       L"It holds only total-station work (4 records), no GPS records."},
      {"GPS without times",
       "LS,HR2\r\nGPS,PN1,LA40,LN-105,EL1600\r\n--note\r\nGPS,PN2,LA40,LN-105,EL1600\r\n",
       L"Its 2 GPS records have no time records (GT)."},
      {"one GPS record without time", "GPS,PN1,LA40,LN-105,EL1600\r\n",
       L"Its GPS record has no time record (GT)."},
      {"RW5 header alone", "JB,NMJOB\r\nMO,UN1\r\n--a comment\r\n", L"It has no GPS records."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    folder.Write("A.RW5", c.text);
    EXPECT_EQ(DescribeNoOccupations(CountFieldBookRecords(folder.Wide("A.RW5"))), c.reason);
  }
}

TEST(FieldBookContents, NamesABookItCannotOpen) {
  TempDir folder;
  try {
    CountFieldBookRecords(folder.Wide("missing.rw5"));
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_NE(error.message().find(folder.Wide("missing.rw5")), std::wstring::npos);
  }
}

}  // namespace
}  // namespace orvane

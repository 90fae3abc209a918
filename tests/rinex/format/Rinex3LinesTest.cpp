// What Orvane reads from RINEX 3 data lines: the epoch-line test on the lines a real
// file holds, and epoch times in the form marker points hold them.

#include "rinex/format/Rinex3Lines.h"

#include "core/RW5PointReader.h"
#include "core/platform/TextCodec.h"
#include "rinex/format/ObsLines.h"
#include "tests/support/Locale.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace orvane {
namespace {

// ---------------------------------------------------------------------------------------
// The epoch-line test, on bytes and on their text view

struct EpochLineCase {
  const char* what;
  std::string line;
  bool epoch;
};

void PrintTo(const EpochLineCase& c, std::ostream* os) { *os << c.what; }

class Rinex3EpochLineTest : public ::testing::TestWithParam<EpochLineCase> {};

TEST_P(Rinex3EpochLineTest, IsGreaterThanInColumn1AndADigitInTheYear) {
  const EpochLineCase& c = GetParam();
  std::wstring scratch;
  EXPECT_EQ(IsRinex3EpochPiece(c.line, scratch), c.epoch) << c.what;
  EXPECT_EQ(IsRinex3EpochLine(platform::DecodeText(c.line)), c.epoch) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Rinex3EpochLineTest,
    ::testing::Values(
        // Epoch records with a time, whatever their flag.
        EpochLineCase{"flag 0", "> 2005 04 02 00 00  0.0000000  0  8\n", true},
        EpochLineCase{"flag 0, clock offset, CR LF",
                      "> 2021 01 01 00 00 30.0000000  0 12       0.000123456789\r\n", true},
        EpochLineCase{"flag 1, power failure", "> 2005 04 02 00 00 30.0000000  1  8\n", true},
        EpochLineCase{"flag 2 with a time", "> 2005 04 02 00 01  0.0000000  2  0\n", true},
        EpochLineCase{"flag 3 with a time", "> 2005 04 02 00 01  0.0000000  3  2\n", true},
        EpochLineCase{"flag 4 with a time", "> 2005 04 02 00 01  0.0000000  4  1\n", true},
        EpochLineCase{"flag 5, external event", "> 2005 04 02 00 01 12.3456789  5  0\n", true},
        EpochLineCase{"flag 6, cycle slips", "> 2005 04 02 00 01  0.0000000  6  2\n", true},
        EpochLineCase{"no line end", "> 2005 04 02 00 00  0.0000000  0  8", true},
        EpochLineCase{"line ends after the year", "> 2005\n", true},
        EpochLineCase{"one digit in the year field", ">    5 04 02 00 00  0.0000000  0  8\n", true},
        // Events with a blank time and other lines: copied like any line.
        EpochLineCase{"flag 2, blank time", ">" + std::string(30, ' ') + "2\r\n", false},
        EpochLineCase{"flag 3, blank time", ">" + std::string(30, ' ') + "3  3\r\n", false},
        EpochLineCase{"flag 4, blank time", ">" + std::string(30, ' ') + "4  1\n", false},
        EpochLineCase{"\">\" alone", ">\n", false},
        EpochLineCase{"\">\" and a blank", "> \n", false},
        EpochLineCase{"\">\" without line end", ">", false},
        EpochLineCase{"digit only in column 7", ">     1\n", false},
        EpochLineCase{"digit only in column 2", ">1    x\n", false},
        EpochLineCase{"\"> \" followed by text, as inside an observation record's text",
                      "> end of kinematic data\n", false},
        EpochLineCase{"observation record",
                      "G01  22518941.876   118337792.983 7        45.750\n", false},
        EpochLineCase{"\">\" not in column 1", " > 2005 04 02 00 00  0.0000000  0  8\n", false},
        EpochLineCase{"RINEX 2 epoch line", " 05  4  2  0  0  0.0000000  0  8G01G02\n", false},
        EpochLineCase{"empty piece", "", false},
        EpochLineCase{"header record", std::string(60, ' ') + "END OF HEADER\n", false},
        // Not ASCII: the year field is tested on the text, not on bytes.
        EpochLineCase{"UTF-8 letter before the year", ">\xC3\xA9" "2005 04\n", true},
        EpochLineCase{"UTF-8 letters in the year field", "> \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9" "5\n",
                      false}));

TEST(Rinex3EpochLineTest, CountsColumnsInCharactersOfTheLocale) {
  // In UTF-8 the two-byte letter is one column, so the digit after three of them is in
  // column 6, the year field; in the C locale each byte is a column, and it is in 9.
  const std::string line = "> \xC3\xA9\xC3\xA9\xC3\xA9" "5\n";
  std::wstring scratch;
  {
    test::ScopedCtypeLocale scoped("C.UTF-8");
    EXPECT_TRUE(IsRinex3EpochPiece(line, scratch));
  }
  {
    test::ScopedCtypeLocale scoped("C");
    EXPECT_FALSE(IsRinex3EpochPiece(line, scratch));
  }
}

// ---------------------------------------------------------------------------------------
// Epoch times

struct ParseCase {
  const char* what;
  std::wstring line;
  EpochTime time;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.what; }

class ParseRinex3EpochLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseRinex3EpochLineTest, ReadsTheFieldsByColumn) {
  const ParseCase& c = GetParam();
  const EpochTime time = ParseRinex3EpochLine(c.line);
  EXPECT_EQ(time.year, c.time.year) << c.what;
  EXPECT_EQ(time.month, c.time.month) << c.what;
  EXPECT_EQ(time.day, c.time.day) << c.what;
  EXPECT_EQ(time.hour, c.time.hour) << c.what;
  EXPECT_EQ(time.minute, c.time.minute) << c.what;
  EXPECT_EQ(time.second, c.time.second) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseRinex3EpochLineTest,
    ::testing::Values(
        ParseCase{"2005", L"> 2005 04 02 00 00  0.0000000  0  8\n", {5, 4, 2, 0, 0, 0.0}},
        ParseCase{"every field", L"> 2024 05 14 23 59 59.9999999  0 10\r\n",
                  {24, 5, 14, 23, 59, 59.9999999}},
        ParseCase{"fraction of an unsteered clock", L"> 2005 04 02 00 00 29.9990000  0  9\n",
                  {5, 4, 2, 0, 0, 29.999}},
        ParseCase{"1999 is -1", L"> 1999 12 31 23 59 30.0000000  0  5\n",
                  {-1, 12, 31, 23, 59, 30.0}},
        ParseCase{"1980 is -20", L"> 1980 01 06 00 00  0.0000000  0  5\n", {-20, 1, 6, 0, 0, 0.0}},
        ParseCase{"2000 is 0", L"> 2000 01 01 00 00  0.0000000  0  5\n", {0, 1, 1, 0, 0, 0.0}},
        ParseCase{"2100 is 100, no two-digit wrap", L"> 2100 01 01 00 00  0.0000000  0  5\n",
                  {100, 1, 1, 0, 0, 0.0}},
        ParseCase{"fields without leading zeros", L"> 2005  4  2  0  1  5.5000000  0  8\n",
                  {5, 4, 2, 0, 1, 5.5}},
        ParseCase{"flag and count are not part of the seconds",
                  L"> 2005 04 02 00 00 10.0000000  3  2\n", {5, 4, 2, 0, 0, 10.0}},
        ParseCase{"line ends inside the minute", L"> 2005 04 02 00 3", {5, 4, 2, 0, 3, 0.0}},
        ParseCase{"line ends after the year", L"> 2005\n", {5, 0, 0, 0, 0, 0.0}}));

// The year read from a RINEX 3 line must meet the year of a point read from a field
// book, as the two-digit year of a RINEX 2 line does.
TEST(ParseRinex3EpochLineTest, MeetsTheTimesOfFieldBookPoints) {
  RW5PointReader reader;
  const test::TempDir dir;
  ASSERT_EQ(reader.Load(platform::DecodeText(
                dir.CopyIn(std::filesystem::path(ORVANE_SAMPLES_DIR) / "survey-day.rw5").string())),
            1);
  ASSERT_FALSE(reader.m_points.empty());
  const GPSMarkerPoint& first = reader.m_points.front();  // 1001: 2024-05-14 14:05:00 to 14:25:00
  const EpochTime rinex3Start = ParseRinex3EpochLine(L"> 2024 05 14 14 05  0.0000000  0 10\n");
  const EpochTime rinex2Start = ParseEpochLine(L" 24  5 14 14  5  0.0000000  0 10G04G07\n");
  EXPECT_TRUE(EpochTimeEquals(rinex3Start, first.startTime));
  EXPECT_TRUE(EpochTimeEquals(rinex3Start, rinex2Start));
  EXPECT_EQ(CompareEpochTime(ParseRinex3EpochLine(L"> 2024 05 14 14 25 30.0000000  0 10\n"),
                             first.endTime),
            1);
  EXPECT_EQ(CompareEpochTime(ParseRinex3EpochLine(L"> 2023 05 14 14 10  0.0000000  0 10\n"),
                             first.startTime),
            -1);
}

}  // namespace
}  // namespace orvane

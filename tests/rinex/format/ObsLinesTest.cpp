// What Orvane reads from RINEX 2 lines: header labels, the epoch-line test, epoch times
// and their order.

#include "rinex/format/ObsLines.h"

#include "core/platform/TextCodec.h"
#include "tests/support/Locale.h"
#include "tests/support/Points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace orvane {
namespace {

using test::SameTime;

const std::wstring k60Blanks(60, L' ');

// ---------------------------------------------------------------------------------------
// HeaderLabel

struct LabelCase {
  const char* what;
  std::wstring line;
  std::wstring label;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.what; }

class HeaderLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(HeaderLabelTest, IsColumns61To80) {
  EXPECT_EQ(HeaderLabel(GetParam().line), GetParam().label) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HeaderLabelTest,
    ::testing::Values(
        LabelCase{"empty line", L"", L""},
        LabelCase{"60 characters, no line end", k60Blanks, L""},
        LabelCase{"60 characters and LF", k60Blanks + L"\n", L"\n"},
        LabelCase{"60 characters and CR LF", k60Blanks + L"\r\n", L"\r\n"},
        LabelCase{"short line", L"     2.11\n", L""},
        LabelCase{"70 characters", k60Blanks + L"0123456789", L"0123456789"},
        LabelCase{"unpadded label keeps its line end",
                  k60Blanks + L"END OF HEADER\r\n", L"END OF HEADER\r\n"},
        LabelCase{"padded label leaves the line end out",
                  k60Blanks + L"END OF HEADER       \r\n", L"END OF HEADER       "},
        LabelCase{"text after column 80 is not part of it",
                  k60Blanks + L"ANTENNA: DELTA H/E/NXYZ\n", L"ANTENNA: DELTA H/E/N"}));

// ---------------------------------------------------------------------------------------
// LabelEquals and IsEndOfHeaderLabel, on whole lines as the writer sees them

struct LabelMatchCase {
  const char* what;
  std::wstring line;
  bool endOfHeader;
  bool antennaDelta;
};

void PrintTo(const LabelMatchCase& c, std::ostream* os) { *os << c.what; }

class LabelMatchTest : public ::testing::TestWithParam<LabelMatchCase> {};

TEST_P(LabelMatchTest, RecognisesTheTwoLabels) {
  const LabelMatchCase& c = GetParam();
  const std::wstring_view label = HeaderLabel(c.line);
  EXPECT_EQ(IsEndOfHeaderLabel(label), c.endOfHeader) << c.what;
  EXPECT_EQ(LabelEquals(label, kAntennaDeltaLabel), c.antennaDelta) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LabelMatchTest,
    ::testing::Values(
        LabelMatchCase{"padded, LF", k60Blanks + L"END OF HEADER       \n", true, false},
        LabelMatchCase{"padded, CR LF", k60Blanks + L"END OF HEADER       \r\n", true, false},
        LabelMatchCase{"padded, no line end", k60Blanks + L"END OF HEADER       ", true, false},
        LabelMatchCase{"unpadded, LF", k60Blanks + L"END OF HEADER\n", true, false},
        LabelMatchCase{"unpadded, CR LF", k60Blanks + L"END OF HEADER\r\n", true, false},
        LabelMatchCase{"unpadded, no line end", k60Blanks + L"END OF HEADER", true, false},
        LabelMatchCase{"partly padded, CR LF", k60Blanks + L"END OF HEADER   \r\n", true, false},
        LabelMatchCase{"lower case", k60Blanks + L"end of header       \n", true, false},
        LabelMatchCase{"mixed case, unpadded", k60Blanks + L"End Of Header\r\n", true, false},
        LabelMatchCase{"starts in column 62", k60Blanks + L" END OF HEADER      \n", false, false},
        LabelMatchCase{"starts in column 60", std::wstring(59, L' ') + L"END OF HEADER        \n",
                       false, false},
        LabelMatchCase{"something after the words", k60Blanks + L"END OF HEADER  x\n", false,
                       false},
        LabelMatchCase{"tab after the words", k60Blanks + L"END OF HEADER\t\n", false, false},
        LabelMatchCase{"words cut short", k60Blanks + L"END OF HEADE\n", false, false},
        LabelMatchCase{"line of 60 characters", k60Blanks + L"\n", false, false},
        LabelMatchCase{"antenna label", k60Blanks + L"ANTENNA: DELTA H/E/N\n", false, true},
        LabelMatchCase{"antenna label, CR LF", k60Blanks + L"ANTENNA: DELTA H/E/N\r\n", false,
                       true},
        LabelMatchCase{"antenna label, lower case", k60Blanks + L"antenna: delta h/e/n\n", false,
                       true},
        LabelMatchCase{"antenna label starting in column 62",
                       k60Blanks + L" ANTENNA: DELTA H/E/N\n", false, false},
        LabelMatchCase{"antenna label with another character",
                       k60Blanks + L"ANTENNA: DELTA H.E/N\n", false, false},
        LabelMatchCase{"cut antenna label", k60Blanks + L"ANTENNA: DELTA H/E\n", false,
                       false}));

TEST(LabelEqualsTest, IgnoresTheCaseOfAsciiLettersOnly) {
  EXPECT_TRUE(LabelEquals(L"Ab1:", L"aB1:"));
  EXPECT_FALSE(LabelEquals(L"\u00e9", L"\u00c9"));  // é and É differ
  EXPECT_FALSE(LabelEquals(L"abc", L"abcd"));
  EXPECT_FALSE(LabelEquals(L"a c", L"a_c"));
  EXPECT_TRUE(LabelEquals(L"", L""));
}

// ---------------------------------------------------------------------------------------
// IsEpochLine

struct EpochLineCase {
  const char* what;
  std::wstring text;
  bool epoch;
};

void PrintTo(const EpochLineCase& c, std::ostream* os) { *os << c.what; }

class IsEpochLineTest : public ::testing::TestWithParam<EpochLineCase> {};

TEST_P(IsEpochLineTest, TestsColumns3467) {
  EXPECT_EQ(IsEpochLine(GetParam().text), GetParam().epoch) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, IsEpochLineTest,
    ::testing::Values(
        EpochLineCase{"epoch line", L" 12  3 15 10 20 30.0000000  0  8G01G02G03G04G05G06G07G08\n",
                      true},
        EpochLineCase{"epoch line, two-digit month, CR LF",
                      L" 18 12 22  6 17 45.0000000  0 13E07E19G03G07G09G16G23G30R07R08R09R10\r\n",
                      true},
        EpochLineCase{"epoch line with clock offset",
                      L" 05  3 24 13 10 36.0000000  0  4G12G09G06E11                         "
                      L"-.123456789\n",
                      true},
        EpochLineCase{"event with a date", L" 05  3 24 13 11  0.0000000  2  1\n", true},
        EpochLineCase{"event with a date, no satellites", L" 05  3 24 13 13  1.2345678  5  0\n",
                      true},
        EpochLineCase{"new-site event, blank date", L"                            3  3\r\n", false},
        EpochLineCase{"start-moving event, blank date", L"                            2\r\n",
                      false},
        EpochLineCase{"satellite continuation line", L"                                R11\r\n",
                      false},
        EpochLineCase{"observation, 12-character value",
                      L"  22518941.876   118337792.983 7  92211288.532 6\n", false},
        EpochLineCase{"observation, 13-character value", L" 123456789.123 6\n", false},
        EpochLineCase{"observation, 14-character value", L"12345678901.123\n", false},
        EpochLineCase{"observation, short value", L"         .9030\n", false},
        EpochLineCase{"observation, negative value", L"   -215050.557 6\n", false},
        EpochLineCase{"observation of blanks", L"                \r\n", false},
        EpochLineCase{"tab where the blank belongs", L" 12\t 3 15 10 20 30.0000000  0  1G01\n",
                      false},
        EpochLineCase{"empty text", L"", false},
        EpochLineCase{"one character", L"a", false},
        EpochLineCase{"two characters", L"ab", false},
        EpochLineCase{"line end alone", L"\n", false},
        EpochLineCase{"CR LF alone", L"\r\n", false},
        EpochLineCase{"two characters and LF", L"ab\n", false},
        EpochLineCase{"ends just before column 4", L" 12", false},
        EpochLineCase{"ends just before column 7", L" 12  3", false},
        EpochLineCase{"ends right after column 7", L" 12  3 ", true}));

// The same test on the bytes of a line piece, as the data pass runs it: every case of the
// table above, as bytes.
TEST_P(IsEpochLineTest, OnTheBytesOfAPieceGivesTheSame) {
  std::string piece;
  for (const wchar_t c : GetParam().text) {
    piece.push_back(static_cast<char>(c));
  }
  for (std::size_t length : {piece.size(), std::size_t{1024}}) {
    // Also as the first piece of a long line.
    const std::string bytes =
        length > piece.size() ? piece + std::string(length - piece.size(), 'x') : piece;
    if (length > piece.size() && piece.find('\n') != std::string::npos) {
      continue;
    }
    std::wstring scratch;
    EXPECT_EQ(IsEpochPiece(bytes, scratch), GetParam().epoch) << GetParam().what;
  }
}

// Bytes that are not ASCII: the columns are those of the text view, which depends on the
// locale's character set (one character for a UTF-8 sequence, one for an invalid byte).
TEST(IsEpochPieceTest, CountsColumnsInCharactersOfTheLocale) {
  struct Case {
    const char* bytes;
    bool utf8;  // expected under C.UTF-8
    bool c;     // expected under C
  };
  const Case cases[] = {
      // "é" is one character in UTF-8, two (escaped bytes) in ASCII.
      {"\xC3\xA9" "12  3 15 10 20 30.0000000  0  1G01\n", true, false},
      {"\xC3\xA9" "12  3\n", false, false},
      {"\xC3\xA9" "1 23 15 10\n", false, true},
      // A Latin-1 byte is one (escaped) character in both.
      {"\xB0" "12  3 15 10 20 30.0000000\n", true, true},
      {" 12  3 \xB0" "5 10 20 30.0000000  0  1G01\n", true, true},
      {" 12  \xB0" "  15 10 20 30.0000000\n", true, true},
      {"\xB0\xB0\xB0 \xB0\xB0 \n", true, true},
      {"\xB0\xB0\xB0 \xB0\xB0\xB0 \n", false, false},
      {"\xB0\xB0\xB0\xB0", false, false},
      {"\xB0\xB0", false, false},
  };
  for (const char* locale : {"C.UTF-8", "C"}) {
    test::ScopedCtypeLocale scoped(locale);
    const bool utf8 = std::string(locale) == "C.UTF-8";
    for (const Case& c : cases) {
      std::wstring scratch;
      const bool expected = utf8 ? c.utf8 : c.c;
      EXPECT_EQ(IsEpochPiece(c.bytes, scratch), expected) << locale << ": " << c.bytes;
      // The definition: the epoch test on the text view.
      EXPECT_EQ(IsEpochLine(platform::DecodeText(c.bytes)), expected) << locale << ": " << c.bytes;
    }
  }
}

// ---------------------------------------------------------------------------------------
// ParseEpochLine

TEST(ParseEpochLineTest, ReadsTheDateAndTimeOf15March2012) {
  EXPECT_TRUE(SameTime(
      {12, 3, 15, 10, 20, 30.0},
      ParseEpochLine(L" 12  3 15 10 20 30.0000000  0  8G01G02G03G04G05G06G07G08\r\n")));
}

TEST(ParseEpochLineTest, OnlyTheFirst26ColumnsCount) {
  // A digit in column 27 would change the seconds if it were read.
  EXPECT_TRUE(SameTime(
      {12, 3, 15, 10, 20, 30.0},
      ParseEpochLine(L" 12  3 15 10 20 30.00000009 0 12G01G02G03G04G05G06G07G08G09")));
  EXPECT_TRUE(SameTime({12, 3, 15, 10, 20, 30.0},
                       ParseEpochLine(L" 12  3 15 10 20 30.0000000  4  2R01R02")));
}

TEST(ParseEpochLineTest, ReadsFractionalSeconds) {
  EXPECT_TRUE(SameTime({5, 3, 24, 13, 13, 1.2345678},
                       ParseEpochLine(L" 05  3 24 13 13  1.2345678  5  0\n")));
  EXPECT_TRUE(SameTime({5, 4, 2, 0, 29, 59.996},
                       ParseEpochLine(L" 05  4  2  0 29 59.9960000  0  8G 1G 7\n")));
}

TEST(ParseEpochLineTest, TwoDigitYears80To99Are1980To1999) {
  // Told as a point's year is: the calendar year less 2000.
  const struct {
    const wchar_t* line;
    std::int32_t year;
  } cases[] = {
      {L" 95  6  1 10 20 30.0000000  0  8G01G02G03G04G05G06G07G08\n", -5},
      {L" 80  1  6  0  0  0.0000000  0  1G01\n", -20},
      {L" 99 12 31 23 59 59.0000000  0  1G01\n", -1},
      {L" 00  1  1  0  0  0.0000000  0  1G01\n", 0},
      {L" 79  1  1  0  0  0.0000000  0  1G01\n", 79},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "year of " << c.year);
    EXPECT_EQ(c.year, ParseEpochLine(c.line).year);
  }
}

TEST(ParseEpochLineTest, ShortTextReadsMissingFieldsAsZero) {
  EXPECT_TRUE(SameTime({12, 3, 15, 10, 0, 0.0}, ParseEpochLine(L" 12  3 15 10")));
  EXPECT_TRUE(SameTime({12, 3, 15, 10, 20, 7.0}, ParseEpochLine(L" 12  3 15 10 20  7")));
  EXPECT_TRUE(SameTime({12, 3, 15, 10, 20, 30.5}, ParseEpochLine(L" 12  3 15 10 20 30.5\n")));
  EXPECT_TRUE(SameTime({12, 3, 15, 10, 20, 30.0}, ParseEpochLine(L" 12  3 15 10 20 30.0000000")));
  EXPECT_TRUE(SameTime({1, 0, 0, 0, 0, 0.0}, ParseEpochLine(L" 1")));
  EXPECT_TRUE(SameTime({0, 0, 0, 0, 0, 0.0}, ParseEpochLine(L"")));
}

// ---------------------------------------------------------------------------------------
// CompareEpochTime and EpochTimeEquals

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct CompareCase {
  const char* what;
  EpochTime a;
  EpochTime b;
  int order;    // CompareEpochTime(a, b)
  bool equals;  // EpochTimeEquals(a, b)
};

void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.what; }

class CompareEpochTimeTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareEpochTimeTest, OrdersCalendarTimes) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(CompareEpochTime(c.a, c.b), c.order) << c.what;
  EXPECT_EQ(EpochTimeEquals(c.a, c.b), c.equals) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Times, CompareEpochTimeTest,
    ::testing::Values(
        CompareCase{"16 March after 15 March", {12, 3, 16, 10, 20, 30.0}, {12, 3, 15, 10, 20, 30.0},
                    1, false},
        CompareCase{"15 March before 16 March", {12, 3, 15, 10, 20, 30.0},
                    {12, 3, 16, 10, 20, 30.0}, -1, false},
        CompareCase{"year end before new year", {12, 12, 31, 23, 59, 59.0}, {13, 1, 1, 0, 0, 0.0},
                    -1, false},
        CompareCase{"new year after year end", {13, 1, 1, 0, 0, 0.0}, {12, 12, 31, 23, 59, 59.0},
                    1, false},
        CompareCase{"equal", {12, 3, 15, 10, 20, 30.0}, {12, 3, 15, 10, 20, 30.0}, 0, true},
        CompareCase{"seconds alone later", {12, 3, 15, 10, 20, 30.5}, {12, 3, 15, 10, 20, 30.0}, 1,
                    false},
        CompareCase{"seconds alone earlier", {12, 3, 15, 10, 20, 30.0}, {12, 3, 15, 10, 20, 30.5},
                    -1, false},
        CompareCase{"minute outweighs seconds", {12, 3, 15, 10, 20, 59.9},
                    {12, 3, 15, 10, 21, 0.0}, -1, false},
        CompareCase{"hour outweighs minute", {12, 3, 15, 11, 0, 0.0}, {12, 3, 15, 10, 59, 59.0}, 1,
                    false},
        CompareCase{"month outweighs day", {12, 2, 29, 0, 0, 0.0}, {12, 3, 1, 0, 0, 0.0}, -1,
                    false},
        CompareCase{"years compare signed (1999 before 2000)", {-1, 12, 31, 0, 0, 0.0},
                    {0, 1, 1, 0, 0, 0.0}, -1, false},
        CompareCase{"no limited width: month 13", {12, 13, 1, 0, 0, 0.0}, {12, 12, 31, 0, 0, 0.0},
                    1, false},
        CompareCase{"no limited width: year 123 after 99", {123, 1, 1, 0, 0, 0.0},
                    {99, 12, 31, 23, 59, 59.0}, 1, false},
        CompareCase{"second not a number (left)", {12, 3, 15, 10, 20, kNaN},
                    {12, 3, 15, 10, 20, 30.0}, -1, false},
        CompareCase{"second not a number (right)", {12, 3, 15, 10, 20, 30.0},
                    {12, 3, 15, 10, 20, kNaN}, -1, false},
        CompareCase{"both seconds not a number", {12, 3, 15, 10, 20, kNaN},
                    {12, 3, 15, 10, 20, kNaN}, -1, false},
        CompareCase{"negative zero equals zero", {12, 3, 15, 10, 20, -0.0},
                    {12, 3, 15, 10, 20, 0.0}, 0, true}));

}  // namespace
}  // namespace orvane

// Reading numbers from field book values and formatting them for the point list and
// the output files. Halfway cases were checked with Python's Decimal (ROUND_HALF_UP on
// the exact value of the double), which is where the results differ from glibc printf.

#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

namespace orvane {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();

// --- ReadReal ---------------------------------------------------------------------

struct RealCase {
  const wchar_t* text;
  double expected;
};

TEST(ReadReal, ReadsTheNumberAtTheStartOfTheText) {
  const RealCase cases[] = {
      // Plain numbers and signs.
      {L"12.5", 12.5},
      {L"+7.25", 7.25},
      {L"-7.25", -7.25},
      {L"0", 0.0},
      {L"007.5", 7.5},
      {L"45.043907659603", 45.043907659603},
      {L"-67.024500979226", -67.024500979226},
      // Leading white space of every kind the field book may hold.
      {L"  \t12.5", 12.5},
      {L"\r\n\v\f 3", 3.0},
      // Exponents, Fortran style included.
      {L"1.5e2", 150.0},
      {L"1.5E2", 150.0},
      {L"1.5d2", 150.0},
      {L"1.5D-2", 0.015},
      {L"2e+3", 2000.0},
      {L"-4E-1", -0.4},
      // Reading stops at the first character that does not fit.
      {L"12.5abc", 12.5},
      {L"1.5\r\n", 1.5},
      {L"2.1319,--note", 2.1319},
      {L"1.2.3", 1.2},
      {L"3 4", 3.0},
      {L"1e", 1.0},
      {L"1e+", 1.0},
      {L"1e-x", 1.0},
      {L"2D", 2.0},
      {L"0x1A", 0.0},  // no hexadecimal, unlike strtod
      // Decimal point without digits on one side.
      {L"1.", 1.0},
      {L".5", 0.5},
      {L"-.5", -0.5},
      {L"5.e1", 50.0},
      // No number at the start.
      {L"", 0.0},
      {L"   ", 0.0},
      {L"abc", 0.0},
      {L".", 0.0},
      {L"-", 0.0},
      {L"+-1", 0.0},
      {L"- 1", 0.0},
      {L"e5", 0.0},
      {L".e5", 0.0},
      {L"inf", 0.0},  // strtod would read these two
      {L"nan", 0.0},
      {L"\u00a012", 0.0},  // a no-break space is not white space here
      // Beyond the double range.
      {L"1e400", kInfinity},
      {L"-1e400", -kInfinity},
      {L"1e-400", 0.0},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "text \"" << c.text << "\"");
    EXPECT_EQ(c.expected, ReadReal(c.text));
  }
}

TEST(ReadReal, TellsOverflowFromUnderflowByTheValueNotByTheExponentSign) {
  const std::wstring zeros(400, L'0');
  const struct {
    const char* what;
    std::wstring text;
    double expected;
  } cases[] = {
      {"huge exponent", L"1e99999999999999999999", kInfinity},
      {"tiny exponent", L"1e-99999999999999999999", 0.0},
      {"subnormal", L"1e-310", 1e-310},
      {"401 integer digits", L"1" + zeros, kInfinity},
      {"401 integer digits, exponent -1", L"1" + zeros + L"e-1", kInfinity},
      {"-401 integer digits, exponent -1", L"-1" + zeros + L"e-1", -kInfinity},
      {"400 zeros after the point", L"0." + zeros + L"1", 0.0},
      {"400 zeros after the point, exponent 5", L"0." + zeros + L"1e5", 0.0},
      {"400 zeros after the point, exponent 400", L"0." + zeros + L"1e400", 1e-1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, ReadReal(c.text));
  }
}

TEST(ReadReal, IgnoresTheLocaleDecimalSeparator) {
  // A comma never continues a number, so "1,5" is 1 whatever the user's settings.
  EXPECT_EQ(1.0, ReadReal(L"1,5"));
  EXPECT_EQ(1.5, ReadReal(L"1.5"));
}

// --- ReadInteger ------------------------------------------------------------------

struct IntegerCase {
  const wchar_t* text;
  std::int32_t expected;
};

TEST(ReadInteger, ReadsTheIntegerAtTheStartOfTheText) {
  const IntegerCase cases[] = {
      {L"42", 42},
      {L"+5", 5},
      {L"-17", -17},
      {L"007", 7},
      {L" \t\r\n7", 7},
      {L"495222000", 495222000},
      {L"2334,ST1", 2334},
      {L"12abc", 12},
      {L"3.9", 3},  // no decimal point in an integer
      {L"-3.9", -3},
      {L"1e5", 1},  // nor an exponent
      {L"0x10", 0},
      {L"", 0},
      {L"x1", 0},
      {L"-", 0},
      {L"+-1", 0},
      {L"- 1", 0},
      // Beyond 32 bits: the nearest limit.
      {L"2147483647", kMaxInt},
      {L"2147483648", kMaxInt},
      {L"-2147483648", kMinInt},
      {L"-2147483649", kMinInt},
      {L"4294967296", kMaxInt},
      {L"-4294967296", kMinInt},
      {L"18446744073709551616", kMaxInt},  // 2^64: must not wrap around
      {L"99999999999999999999999999", kMaxInt},
      {L"-99999999999999999999999999", kMinInt},
      {L"00000000000000000000000012", 12},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "text \"" << c.text << "\"");
    EXPECT_EQ(c.expected, ReadInteger(c.text));
  }
}

// --- ReadRealPrefix and ReadIntegerPrefix: how much of the text the number took ----

TEST(ReadRealPrefix, SaysHowManyCharactersTheNumberTook) {
  const struct {
    const wchar_t* text;
    ExponentLetters letters;
    double value;
    std::size_t length;
  } cases[] = {
      {L"1.5", ExponentLetters::EOrD, 1.5, 3},
      {L"  -2.25m", ExponentLetters::EOrD, -2.25, 7},  // white space before it counts
      {L"7.", ExponentLetters::EOrD, 7.0, 2},
      {L".5x", ExponentLetters::EOrD, 0.5, 2},
      {L"1e3,", ExponentLetters::EOrD, 1000.0, 3},
      {L"1e", ExponentLetters::EOrD, 1.0, 1},    // an incomplete exponent is not taken
      {L"1e+", ExponentLetters::EOrD, 1.0, 1},
      {L"2D2", ExponentLetters::EOrD, 200.0, 3},
      {L"2D2", ExponentLetters::E, 2.0, 1},       // scanf stops at the d
      {L"2E-1", ExponentLetters::E, 0.2, 4},
      {L".", ExponentLetters::EOrD, 0.0, 0},      // no digit: no number
      {L"-", ExponentLetters::EOrD, 0.0, 0},
      {L"  ", ExponentLetters::EOrD, 0.0, 0},
      {L"x1", ExponentLetters::EOrD, 0.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "text \"" << c.text << "\"");
    const NumberPrefix<double> read = ReadRealPrefix(c.text, c.letters);
    EXPECT_EQ(c.value, read.value);
    EXPECT_EQ(c.length, read.length);
  }
}

TEST(ReadIntegerPrefix, SaysHowManyCharactersTheNumberTook) {
  const struct {
    const wchar_t* text;
    std::int32_t value;
    std::size_t length;
  } cases[] = {
      {L"42", 42, 2},
      {L" +5,", 5, 3},
      {L"-3.9", -3, 2},
      {L"99999999999999999999x", kMaxInt, 20},  // clamped, but every digit taken
      {L"-", 0, 0},
      {L" x", 0, 0},
      {L"", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "text \"" << c.text << "\"");
    const NumberPrefix<std::int32_t> read = ReadIntegerPrefix(c.text);
    EXPECT_EQ(c.value, read.value);
    EXPECT_EQ(c.length, read.length);
  }
}

// --- FormatFixed ------------------------------------------------------------------

struct FixedCase {
  double value;
  int precision;
  int width;
  bool zeroPad;
  const wchar_t* expected;
};

void ExpectFixed(const FixedCase& c) {
  SCOPED_TRACE(::testing::Message() << "value " << c.value << " precision " << c.precision
                                    << " width " << c.width << (c.zeroPad ? " zero-padded" : ""));
  EXPECT_EQ(std::wstring(c.expected), FormatFixed(c.value, c.precision, c.width, c.zeroPad));
}

TEST(FormatFixed, RoundsExactHalvesAwayFromZero) {
  // glibc printf gives the even neighbour for most of these (6.5 -> "6", 0.03125 ->
  // "0.0312"); the point list and the output files want the half rounded up in size.
  const FixedCase cases[] = {
      {6.5, 0, 0, false, L"7"},
      {7.5, 0, 0, false, L"8"},
      {2.5, 0, 0, false, L"3"},
      {-2.5, 0, 0, false, L"-3"},
      {0.5, 0, 0, false, L"1"},
      {-0.5, 0, 0, false, L"-1"},
      {9.5, 0, 0, false, L"10"},
      {99.5, 0, 0, false, L"100"},
      {-99.5, 0, 0, false, L"-100"},
      {0.125, 2, 0, false, L"0.13"},
      {0.375, 2, 0, false, L"0.38"},
      {1.9375, 3, 0, false, L"1.938"},
      {0.03125, 4, 0, false, L"0.0313"},
      {-0.03125, 4, 0, false, L"-0.0313"},
      {1.03125, 4, 0, false, L"1.0313"},
      {0.96875, 4, 0, false, L"0.9688"},
      // 2^-21 has exactly 21 decimals, the last a 5.
      {0.000000476837158203125, 20, 0, false, L"0.00000047683715820313"},
  };
  for (const FixedCase& c : cases) {
    ExpectFixed(c);
  }
}

TEST(FormatFixed, RoundsEverythingElseToTheNearest) {
  const FixedCase cases[] = {
      // The doubles next to an exact half are not halves.
      {std::nextafter(6.5, 0.0), 0, 0, false, L"6"},
      {std::nextafter(6.5, 7.0), 0, 0, false, L"7"},
      {std::nextafter(-2.5, 0.0), 0, 0, false, L"-2"},
      // Decimal "halves" that are not halves as doubles: 2.675 is 2.67499999...
      {2.675, 2, 0, false, L"2.67"},
      {1.005, 2, 0, false, L"1.00"},
      {2.4999, 0, 0, false, L"2"},
      {1234.56789, 4, 0, false, L"1234.5679"},
      {-1234.56784, 4, 0, false, L"-1234.5678"},
      {2.1319, 4, 0, false, L"2.1319"},
      {-1257181.0362276982, 4, 0, false, L"-1257181.0362"},
      {4122037.8399528083, 4, 0, false, L"4122037.8400"},
      {6378137.0, 4, 0, false, L"6378137.0000"},
      {0.0, 4, 0, false, L"0.0000"},
      {-1e-5, 4, 0, false, L"-0.0000"},  // printf keeps the sign of a value rounded to 0
      {1e20, 0, 0, false, L"100000000000000000000"},
      {0.1, 20, 0, false, L"0.10000000000000000555"},
  };
  for (const FixedCase& c : cases) {
    ExpectFixed(c);
  }
}

TEST(FormatFixed, PadsToTheWidthWithSpacesOrZeros) {
  const FixedCase cases[] = {
      // "%14.4f", as in the observation file header.
      {3.14159, 4, 14, false, L"        3.1416"},
      {-1257181.0362276982, 4, 14, false, L" -1257181.0362"},
      {0.03125, 4, 14, false, L"        0.0313"},
      {-5.0, 2, 8, false, L"   -5.00"},
      // Zeros go after the sign.
      {5.0, 2, 8, true, L"00005.00"},
      {-1.5, 1, 6, true, L"-001.5"},
      {-2.5, 0, 5, true, L"-0003"},
      // "%02.0f", the seconds of the point list.
      {7.4, 0, 2, true, L"07"},
      {6.5, 0, 2, true, L"07"},
      {59.5, 0, 2, true, L"60"},
      {0.0, 0, 2, true, L"00"},
      {-1.0, 0, 2, true, L"-1"},
      {-0.4, 0, 3, true, L"-00"},
      // A text longer than the width is not cut.
      {123.456, 1, 3, false, L"123.5"},
      {-99.5, 0, 2, true, L"-100"},
      // Infinity gets no zeros in front, as with printf.
      {kInfinity, 2, 0, false, L"inf"},
      {-kInfinity, 2, 0, false, L"-inf"},
      {kInfinity, 2, 6, true, L"   inf"},
  };
  for (const FixedCase& c : cases) {
    ExpectFixed(c);
  }
}

// value with precision decimals as std::to_chars writes it: correctly rounded, as
// printf is, ties to even.
std::string ToChars(double value, int precision) {
  char text[1500];
  const auto end =
      std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, precision);
  return std::string(text, end.ptr);
}

// Whether the exact decimal value of value has a 5 and then only zeros after precision
// decimals.
bool IsHalfAt(double value, int precision) {
  const std::string exact = ToChars(value, 1074);  // every double's digits in full
  const std::string_view rest =
      std::string_view(exact).substr(exact.find('.') + 1 + static_cast<std::size_t>(precision));
  return rest.front() == '5' && rest.find_first_not_of('0', 1) == std::string_view::npos;
}

TEST(FormatFixed, AgreesWithPrintfAwayFromHalvesAtEveryMagnitude) {
  // Numbers below 2^40 in units of the last decimal take a shorter way than the rest;
  // either way the result is printf's (the correctly rounded one) wherever there is no
  // tie to break. Values from
  // 1e-6 to 1e14, both signs, precisions 0 to 9, including the edge of 2^40 units.
  std::uint64_t state = 12345;
  const auto next = [&] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<double>(state >> 11) * 0x1.0p-53;
  };
  for (int i = 0; i < 20000; ++i) {
    const double magnitude = std::pow(10.0, -6.0 + 20.0 * next());
    const double value = (i % 2 == 0 ? 1.0 : -1.0) * magnitude;
    const int precision = i % 10;
    if (IsHalfAt(value, precision)) {
      continue;  // printf breaks the tie to even, FormatFixed away from zero
    }
    const std::string expected = ToChars(value, precision);
    std::string bytes;
    AppendFixed(bytes, value, precision);
    if (bytes != expected) {
      ADD_FAILURE() << "value " << value << " precision " << precision << ": " << bytes
                    << " instead of " << expected;
      break;
    }
    EXPECT_EQ(std::wstring(bytes.begin(), bytes.end()), FormatFixed(value, precision));
  }
  for (const double units : {0x1p40 - 1.0, 0x1p40, 0x1p40 + 1.0}) {
    const double value = (units + 0.25) / 10000.0;
    std::string bytes;
    AppendFixed(bytes, value, 4);
    EXPECT_EQ(ToChars(value, 4), bytes);
  }
}

TEST(AppendFixedAndAppendInteger, AppendTheSameCharactersAsBytes) {
  const FixedCase cases[] = {
      {0.03125, 4, 14, false, L"        0.0313"},
      {-2.5, 0, 5, true, L"-0003"},
      {-1e-5, 4, 0, false, L"-0.0000"},
      {-kInfinity, 2, 6, true, L"  -inf"},
      {0.000000476837158203125, 20, 0, false, L"0.00000047683715820313"},
  };
  for (const FixedCase& c : cases) {
    std::string bytes = "x";
    AppendFixed(bytes, c.value, c.precision, c.width, c.zeroPad);
    const std::wstring expected = L"x" + std::wstring(c.expected);
    EXPECT_EQ(std::string(expected.begin(), expected.end()), bytes);
  }
  std::string bytes = "x";
  AppendInteger(bytes, -7, 3, true);
  AppendInteger(bytes, 12, 4);
  EXPECT_EQ("x-07  12", bytes);
}

// --- FormatInteger ----------------------------------------------------------------

TEST(FormatInteger, FormatsLikePercentD) {
  const struct {
    std::int64_t value;
    int width;
    bool zeroPad;
    const wchar_t* expected;
  } cases[] = {
      {5, 2, true, L"05"},
      {12, 2, true, L"12"},
      {123, 2, true, L"123"},
      {-5, 2, true, L"-5"},
      {-5, 3, true, L"-05"},
      {-20, 2, true, L"-20"},
      {0, 2, true, L"00"},
      {7, 4, false, L"   7"},
      {-7, 4, false, L"  -7"},
      {42, 0, false, L"42"},
      {std::numeric_limits<std::int64_t>::min(), 0, false, L"-9223372036854775808"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " width " << c.width);
    EXPECT_EQ(std::wstring(c.expected), FormatInteger(c.value, c.width, c.zeroPad));
  }
}

TEST(FormatGrouped, PutsACommaBetweenGroupsOfThreeFromTheRight) {
  const struct {
    std::uint64_t value;
    const wchar_t* expected;
  } cases[] = {
      {0, L"0"},
      {999, L"999"},
      {1000, L"1,000"},
      {38560, L"38,560"},
      {100000, L"100,000"},
      {1234567, L"1,234,567"},
      {std::numeric_limits<std::uint64_t>::max(), L"18,446,744,073,709,551,615"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value);
    EXPECT_EQ(std::wstring(c.expected), FormatGrouped(c.value));
  }
}

}  // namespace
}  // namespace orvane

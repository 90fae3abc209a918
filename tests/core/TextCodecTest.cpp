// Decoding of file bytes into wide text and back. Names from field books must come out
// as the same bytes whatever they hold, so every byte sequence has to survive the trip.
// Expected code units were checked against Python's bytes.decode("utf-8",
// "surrogateescape"), which uses the same escape.

#include "core/platform/TextCodec.h"

#include "tests/support/CodeUnits.h"
#include "tests/support/Locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace orvane::platform {
namespace {

using test::Bytes;
using test::Hex;
using test::ScopedCtypeLocale;
using test::Units;

// Byte sequences that are hard for a decoder: valid UTF-8 of every length, overlong
// forms, encoded surrogates, values above U+10FFFF, truncated and broken sequences,
// Latin-1 text, and the NUL byte.
const std::vector<std::string>& AwkwardSequences() {
  static const std::vector<std::string> sequences = {
      "",
      "plain ASCII, with\r\nline ends\n",
      Bytes({0}),
      Bytes({'A', 0, 'B'}),
      Bytes({0xC3, 0xA9}),                          // U+00E9
      Bytes({0xE2, 0x82, 0xAC}),                    // U+20AC
      Bytes({0xF0, 0x9D, 0x84, 0x9E}),              // U+1D11E
      Bytes({0xF4, 0x8F, 0xBF, 0xBF}),              // U+10FFFF
      Bytes({0xC0, 0xAF}),                          // overlong "/"
      Bytes({0xE0, 0x80, 0xAF}),                    // overlong "/"
      Bytes({0xF0, 0x80, 0x80, 0xAF}),              // overlong "/"
      Bytes({0xED, 0xA0, 0x80}),                    // U+D800 encoded
      Bytes({0xED, 0xB2, 0x80}),                    // U+DC80 encoded: the first escape unit
      Bytes({0xF4, 0x90, 0x80, 0x80}),              // U+110000
      Bytes({0xE2, 0x82}),                          // truncated at the end
      Bytes({0xE2, 0x82, 'A'}),                     // truncated before ASCII
      Bytes({0xE2, 0x82, 0xE2, 0x82, 0xAC}),        // truncated before a valid sequence
      Bytes({0xF0, 0x9D, 0x84}),                    // truncated four-byte sequence
      Bytes({0x80, 0xBF}),                          // lone continuation bytes
      Bytes({0xFE, 0xFF, 0xF5, 0xF8}),              // bytes that never start UTF-8
      Bytes({'N', '4', '5', 0xB0, '0', '2', '\''}),  // Latin-1 degree sign
      Bytes({'L', 0xE4, 'n', 't', 'm', 0xE4, 't', 'e', 'r', 'i', 'e', 't'}),
      Bytes({0xC3, 0xA9, 0xE9, 0xC3}),              // valid, Latin-1, truncated
  };
  return sequences;
}

class TextCodecInLocale : public ::testing::TestWithParam<const char*> {
protected:
  ScopedCtypeLocale locale_{GetParam()};
};

TEST_P(TextCodecInLocale, EverySingleByteRoundTripsAndHighBytesAreEscaped) {
  for (int value = 0; value < 256; ++value) {
    SCOPED_TRACE(value);
    const std::string byte(1, static_cast<char>(value));
    const std::wstring text = DecodeText(byte);
    // A byte of 0x80 or more is never a character on its own, in ASCII or in UTF-8.
    const wchar_t expected = value < 0x80 ? static_cast<wchar_t>(value)
                                          : EscapedByte(static_cast<unsigned char>(value));
    ASSERT_EQ(std::wstring(1, expected), text);
    EXPECT_EQ(byte, EncodeText(text));
  }
}

TEST_P(TextCodecInLocale, EveryPairOfBytesRoundTrips) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const std::string bytes = {static_cast<char>(first), static_cast<char>(second)};
      const std::string back = EncodeText(DecodeText(bytes));
      if (back != bytes) {
        ADD_FAILURE() << Hex(bytes) << " came back as " << Hex(back);
      }
    }
  }
}

TEST_P(TextCodecInLocale, AwkwardSequencesRoundTrip) {
  for (const std::string& bytes : AwkwardSequences()) {
    EXPECT_EQ(Hex(bytes), Hex(EncodeText(DecodeText(bytes))));
  }
  // And longer mixtures of them, cut at arbitrary places.
  std::mt19937 generator(20241004);
  std::uniform_int_distribution<std::size_t> pick(0, AwkwardSequences().size() - 1);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    for (int part = 0; part < 4; ++part) {
      bytes += AwkwardSequences()[pick(generator)];
    }
    const auto cut = std::min(bytes.size(), static_cast<std::size_t>(round % 3));
    bytes.resize(bytes.size() - cut);
    const std::string back = EncodeText(DecodeText(bytes));
    if (back != bytes) {
      ADD_FAILURE() << Hex(bytes) << " came back as " << Hex(back);
    }
  }
}

TEST_P(TextCodecInLocale, LongLinesDecodeAsTheirPartsWhereverTheirNonAsciiBytesStand) {
  // Runs of ASCII are taken several bytes at a time: an awkward sequence at every place
  // of a field-book line must still decode as it does alone, between the line's ASCII
  // characters as they are, into fresh or reused text, and come back as the same bytes.
  const std::string ascii = "GPS,PN6000,LA40.000315842655,LN-105.154784659839,--x\r\n";
  std::wstring reused = L"a longer line decoded before, longer than any of these lines";
  for (const std::string& sequence : AwkwardSequences()) {
    const std::wstring sequenceText = DecodeText(sequence);
    for (std::size_t at = 0; at <= ascii.size(); ++at) {
      const std::string line = ascii.substr(0, at) + sequence + ascii.substr(at);
      SCOPED_TRACE(Hex(line));
      const std::string before = ascii.substr(0, at);
      const std::string after = ascii.substr(at);
      const std::wstring expected = std::wstring(before.begin(), before.end()) + sequenceText +
                                    std::wstring(after.begin(), after.end());
      ASSERT_EQ(expected, DecodeText(line));
      DecodeText(line, reused);
      ASSERT_EQ(expected, reused);
      std::string bytes = "kept|";
      AppendEncodedText(bytes, reused);
      ASSERT_EQ(Hex("kept|" + line), Hex(bytes));
    }
  }
}

// The prefix must be the whole decoding cut short, wherever the character count ends:
// inside a multi-byte character, on an escaped byte, past the end.
TEST_P(TextCodecInLocale, PrefixIsTheStartOfTheWholeDecoding) {
  std::mt19937 generator(20261216);
  std::uniform_int_distribution<std::size_t> pick(0, AwkwardSequences().size() - 1);
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    for (int part = 0; part < 5; ++part) {
      bytes += AwkwardSequences()[pick(generator)];
    }
    const std::wstring whole = DecodeText(bytes);
    for (std::size_t maxChars = 0; maxChars <= whole.size() + 1; ++maxChars) {
      const std::wstring prefix = DecodeTextPrefix(bytes, maxChars);
      if (prefix != whole.substr(0, maxChars)) {
        ADD_FAILURE() << Hex(bytes) << ", " << maxChars << " characters";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, TextCodecInLocale, ::testing::Values("C", "C.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           return std::string(param.param) == "C" ? "C" : "Utf8";
                         });

TEST(TextCodecUtf8, DecodesValidCharactersAndEscapesEachInvalidByte) {
  ScopedCtypeLocale locale("C.UTF-8");
  const struct {
    std::string bytes;
    std::wstring units;
  } cases[] = {
      {"GPS,PN6000", L"GPS,PN6000"},
      {Bytes({0xC2, 0xB0}), Units({0xB0})},
      {Bytes({0xC3, 0xA9}), Units({0xE9})},
      {Bytes({0xDF, 0xBF}), Units({0x7FF})},
      {Bytes({0xE0, 0xA0, 0x80}), Units({0x800})},
      {Bytes({0xE2, 0x82, 0xAC}), Units({0x20AC})},
      {Bytes({0xEE, 0x80, 0x80}), Units({0xE000})},
      {Bytes({0xF0, 0x90, 0x80, 0x80}), Units({0x10000})},
      {Bytes({0xF0, 0x9D, 0x84, 0x9E}), Units({0x1D11E})},
      {Bytes({0xF4, 0x8F, 0xBF, 0xBF}), Units({0x10FFFF})},
      {Bytes({'A', 0xB0, 'B'}), Units({'A', 0xDCB0, 'B'})},
      {Bytes({0xC0, 0xAF}), Units({0xDCC0, 0xDCAF})},
      {Bytes({0xC1, 0xBF}), Units({0xDCC1, 0xDCBF})},
      {Bytes({0xE0, 0x80, 0xAF}), Units({0xDCE0, 0xDC80, 0xDCAF})},
      {Bytes({0xF0, 0x80, 0x80, 0xAF}), Units({0xDCF0, 0xDC80, 0xDC80, 0xDCAF})},
      {Bytes({0xED, 0xA0, 0x80}), Units({0xDCED, 0xDCA0, 0xDC80})},
      {Bytes({0xED, 0xBF, 0xBF}), Units({0xDCED, 0xDCBF, 0xDCBF})},
      {Bytes({0xF4, 0x90, 0x80, 0x80}), Units({0xDCF4, 0xDC90, 0xDC80, 0xDC80})},
      {Bytes({0xF5, 0x80, 0x80, 0x80}), Units({0xDCF5, 0xDC80, 0xDC80, 0xDC80})},
      {Bytes({0xE2, 0x82}), Units({0xDCE2, 0xDC82})},
      {Bytes({0xE2, 0x82, 'A'}), Units({0xDCE2, 0xDC82, 'A'})},
      {Bytes({0xE2, 0x82, 0xE2, 0x82, 0xAC}), Units({0xDCE2, 0xDC82, 0x20AC})},
      {Bytes({0xC3, 0xA9, 0xE9}), Units({0xE9, 0xDCE9})},
      {Bytes({'a', 0, 'b'}), Units({'a', 0, 'b'})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.bytes));
    EXPECT_EQ(c.units, DecodeText(c.bytes));
  }
}

TEST(TextCodecUtf8, EncodesCharactersAsUtf8AndTheUnencodableAsQuestionMarks) {
  ScopedCtypeLocale locale("C.UTF-8");
  EXPECT_EQ(Hex(Bytes({'A', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9D, 0x84, 0x9E})),
            Hex(EncodeText(Units({'A', 0xE9, 0x20AC, 0x1D11E}))));
  // Lone surrogates that are no byte escapes, and values beyond Unicode.
  EXPECT_EQ("?|?|?|?", EncodeText(Units({0xD800, '|', 0xDC7F, '|', 0xDFFF, '|', 0x110000})));
}

TEST(TextCodecAscii, EscapesEveryHighByteAndEncodesOtherCharactersAsQuestionMarks) {
  ScopedCtypeLocale locale("C");
  EXPECT_EQ(Units({0xDCC3, 0xDCA9, 'x'}), DecodeText(Bytes({0xC3, 0xA9, 'x'})));
  EXPECT_EQ("A?B??", EncodeText(Units({'A', 0xE9, 'B', 0x20AC, 0x1D11E})));
  // A byte escape is still its byte.
  EXPECT_EQ(Hex(Bytes({'A', 0xB0})), Hex(EncodeText(Units({'A', 0xDCB0}))));
}

TEST(TextCodec, EncodesUtf8WhateverTheLocaleAndReplacesWhatIsNoCharacter) {
  for (const char* name : {"C", "C.UTF-8"}) {
    ScopedCtypeLocale locale(name);
    SCOPED_TRACE(name);
    EXPECT_EQ(Hex(Bytes({'A', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9D, 0x84, 0x9E})),
              Hex(EncodeUtf8(Units({'A', 0xE9, 0x20AC, 0x1D11E}))));
    // A lone surrogate and a value beyond Unicode: each one U+FFFD, never a byte that
    // breaks UTF-8.
    EXPECT_EQ(Hex(Bytes({'P', '|', 0xEF, 0xBF, 0xBD, '|', 0xEF, 0xBF, 0xBD})),
              Hex(EncodeUtf8(Units({'P', '|', 0xD800, '|', 0x110000}))));
    // Escaped bytes (a name in Latin-1 or Windows-1252): their Windows-1252 characters,
    // U+FFFD for a byte that code page leaves unused.
    EXPECT_EQ(Hex(Bytes({'B', 'l', 0xC3, 0xA5, 'b', 0xC3, 0xA6, 'r', '|', 0xC2, 0xB0, '|',
                         0xE2, 0x82, 0xAC, '|', 0xC5, 0xB8, '|', 0xEF, 0xBF, 0xBD})),
              Hex(EncodeUtf8(Units({'B', 'l', 0xDCE5, 'b', 0xDCE6, 'r', '|', 0xDCB0, '|', 0xDC80,
                                    '|', 0xDC9F, '|', 0xDC81}))));
  }
}

TEST(TextCodec, EscapedBytesAreShownAsTheirWindows1252Characters) {
  EXPECT_EQ(EscapedBytesAsWindows1252(Units({'B', 'l', 0xDCE5, 'b', 0xDC80, '|', 0xDC81, 0xE9})),
            Units({'B', 'l', 0xE5, 'b', 0x20AC, '|', 0xFFFD, 0xE9}));
}

TEST(TextCodec, ByteEscapesMeanTheSameByteInEveryLocale) {
  // Text decoded under one locale keeps its raw bytes when encoded under another.
  std::wstring decoded;
  {
    ScopedCtypeLocale locale("C");
    decoded = DecodeText(Bytes({'P', 0xB0, 0xC3, 0xA9}));
  }
  ScopedCtypeLocale locale("C.UTF-8");
  EXPECT_EQ(Hex(Bytes({'P', 0xB0, 0xC3, 0xA9})), Hex(EncodeText(decoded)));
}

}  // namespace
}  // namespace orvane::platform

// The text codec on Windows: a 16-bit wchar_t (characters above U+FFFF are surrogate
// pairs, whose low halves may lie in the escape range) and the ANSI code page as the
// character set. CTest runs the code-page cases in processes of three code pages (1252,
// the default; 932, double-byte; 65001, UTF-8: tests/CMakeLists.txt); each case checks
// that it runs in its own.

#include "core/platform/TextCodec.h"

#include "tests/support/CodeUnits.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <random>
#include <string>
#include <vector>

namespace orvane::platform {
namespace {

using test::Bytes;
using test::Hex;
using test::Units;

#define ONLY_IN_CODE_PAGE(page)                                                   \
  if (::GetACP() != (page)) {                                                     \
    GTEST_SKIP() << "runs in code page " << (page) << ", not " << ::GetACP();     \
  }

// Round trips hold in every code page.
TEST(TextCodecWindows, EveryByteAndEveryPairOfBytesRoundTrip) {
  for (int first = 0; first < 256; ++first) {
    const std::string byte(1, static_cast<char>(first));
    ASSERT_EQ(Hex(byte), Hex(EncodeText(DecodeText(byte))));
    for (int second = 0; second < 256; ++second) {
      const std::string bytes = {static_cast<char>(first), static_cast<char>(second)};
      const std::string back = EncodeText(DecodeText(bytes));
      if (back != bytes) {
        ADD_FAILURE() << Hex(bytes) << " came back as " << Hex(back);
      }
    }
  }
}

TEST(TextCodecWindows, MixturesOfAwkwardSequencesRoundTrip) {
  const std::vector<std::string> parts = {
      "GPS,PN", Bytes({0xC3, 0xA9}), Bytes({0xF0, 0x9D, 0x84, 0x9E}), Bytes({0xF0, 0x90, 0x82, 0x80}),
      Bytes({0xED, 0xB2, 0x80}), Bytes({0x93, 0xFA}), Bytes({0x82, 0xA0}), Bytes({0x93}),
      Bytes({0x81, 0x8D, 0x8F, 0x90, 0x9D}), Bytes({0xB0}), Bytes({0}), "\r\n"};
  std::mt19937 generator(20241004);
  std::uniform_int_distribution<std::size_t> pick(0, parts.size() - 1);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    for (int part = 0; part < 5; ++part) {
      bytes += parts[pick(generator)];
    }
    const std::string back = EncodeText(DecodeText(bytes));
    if (back != bytes) {
      ADD_FAILURE() << Hex(bytes) << " came back as " << Hex(back);
    }
  }
}

TEST(TextCodecWindows, AnEscapeUnitAfterARealPairIsStillItsByte) {
  // U+10080 is the pair D800 DC80, whose low half is also the escape of byte 0x80; the
  // DCB0 after it follows a low half, so it is the escaped byte 0xB0.
  const std::wstring text = Units({0xD800, 0xDC80, 0xDCB0, 0xDC80});
  const std::string encoded = EncodeText(text);
  ASSERT_GE(encoded.size(), 3u);
  EXPECT_EQ(Hex(Bytes({0xB0, 0x80})), Hex(encoded.substr(encoded.size() - 2)));
  EXPECT_NE(Hex(Bytes({0x80, 0xB0, 0x80})), Hex(encoded)) << "the pair's low half was taken for a byte";
}

TEST(TextCodecWindows, EncodesUtf8WhateverTheCodePageAndReplacesWhatIsNoCharacter) {
  // Run in the passes of code pages 1252, 932 and 65001 alike.
  EXPECT_EQ(Hex(Bytes({'A', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9D, 0x84, 0x9E})),
            Hex(EncodeUtf8(Units({'A', 0xE9, 0x20AC, 0xD834, 0xDD1E}))));
  // An escaped byte is its Windows-1252 character; a lone high and a lone low surrogate
  // are each U+FFFD.
  EXPECT_EQ(Hex(Bytes({'P', 0xC2, 0xB0, '|', 0xEF, 0xBF, 0xBD, '|', 0xEF, 0xBF, 0xBD})),
            Hex(EncodeUtf8(Units({'P', 0xDCB0, '|', 0xD800, '|', 0xDD1E}))));
}

TEST(TextCodecCodePage1252, DecodesLatin1AndTheEuroSignAndEncodesNoBestFit) {
  ONLY_IN_CODE_PAGE(1252);
  EXPECT_EQ(Units({'N', 0xB0, 0xE9, 0x20AC}), DecodeText(Bytes({'N', 0xB0, 0xE9, 0x80})));
  EXPECT_EQ(Hex(Bytes({'C', 'a', 'f', 0xE9, 0x80})), Hex(EncodeText(Units({'C', 'a', 'f', 0xE9, 0x20AC}))));
  // No best fit: U+0100 is not "A", and a character above U+FFFF is one '?', not two.
  EXPECT_EQ("?|?|?", EncodeText(Units({0x100, '|', 0xD834, 0xDD1E, '|', 0xD800, 0xDC80})));
  // A lone surrogate that is no escape is unencodable too.
  EXPECT_EQ("?|?", EncodeText(Units({0xD800, '|', 0xDC7F})));
}

TEST(TextCodecCodePage932, DoubleByteCharactersDecodeAndBrokenOnesAreEscaped) {
  ONLY_IN_CODE_PAGE(932);
  const struct {
    std::string bytes;
    std::wstring units;
  } cases[] = {
      {Bytes({0x93, 0xFA, 0x96, 0x7B}), Units({0x65E5, 0x672C})},  // 日本
      {Bytes({0x82, 0xA0}), Units({0x3042})},                      // あ
      {Bytes({0xB1}), Units({0xFF71})},                            // half-width ｱ
      {Bytes({'P', 0x93}), Units({'P', 0xDC93})},                  // lead byte at the end
      {Bytes({0x93, ' '}), Units({0xDC93, ' '})},                  // lead byte, no trail
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.bytes));
    EXPECT_EQ(c.units, DecodeText(c.bytes));
    EXPECT_EQ(Hex(c.bytes), Hex(EncodeText(c.units)));
  }
  EXPECT_EQ("?", EncodeText(Units({0xE9})));  // no é in Shift JIS
}

TEST(TextCodecCodePage65001, Utf8CharactersAboveFFFFArePairsAndBrokenBytesEscapes) {
  ONLY_IN_CODE_PAGE(65001);
  const struct {
    std::string bytes;
    std::wstring units;
  } cases[] = {
      {Bytes({0xC3, 0xA9}), Units({0xE9})},
      {Bytes({0xF0, 0x9D, 0x84, 0x9E}), Units({0xD834, 0xDD1E})},
      {Bytes({0xF0, 0x90, 0x82, 0x80}), Units({0xD800, 0xDC80})},  // low half in the escape range
      {Bytes({0xF4, 0x8F, 0xBF, 0xBF}), Units({0xDBFF, 0xDFFF})},
      {Bytes({0xF0, 0x90, 0x82, 0x80, 0xB0}), Units({0xD800, 0xDC80, 0xDCB0})},
      {Bytes({0xED, 0xA0, 0x80}), Units({0xDCED, 0xDCA0, 0xDC80})},  // an encoded surrogate
      {Bytes({'A', 0xB0}), Units({'A', 0xDCB0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.bytes));
    EXPECT_EQ(c.units, DecodeText(c.bytes));
    EXPECT_EQ(Hex(c.bytes), Hex(EncodeText(c.units)));
  }
  EXPECT_EQ("?|?", EncodeText(Units({0xD800, '|', 0xDFFF})));
}

}  // namespace
}  // namespace orvane::platform

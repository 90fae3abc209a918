// The ASCII tests shared by the field book reader, the RINEX line reader, the number
// reader and the window's file listing: only ASCII letters fold, only ASCII digits and
// blanks count, whatever the character type.

#include "core/platform/AsciiText.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

TEST(EqualsIgnoringAsciiCase, FoldsAsciiLettersOnly) {
  const struct {
    const wchar_t* a;
    const wchar_t* b;
    bool equal;
  } cases[] = {
      {L"END OF HEADER", L"end of header", true},
      {L"Gps", L"GPS", true},
      {L"rw5", L"RW5", true},
      {L"", L"", true},
      {L"GPS", L"GP", false},
      {L"GPS ", L"GPS", false},
      {L"\u00e4", L"\u00c4", false},  // a-umlaut: not ASCII, not folded
      {L"[", L"{", false},            // differ by the case bit, but are no letters
      {L"@", L"`", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << std::wstring(c.a) << "\" vs \""
                                    << std::wstring(c.b) << "\"");
    EXPECT_EQ(EqualsIgnoringAsciiCase(std::wstring_view(c.a), c.b), c.equal);
  }
  EXPECT_TRUE(EqualsIgnoringAsciiCase(std::u16string_view(u"12o"), u"12O"));
  EXPECT_FALSE(EqualsIgnoringAsciiCase(std::u16string_view(u"\u00e4"), u"\u00c4"));
}

TEST(AsciiClasses, AreTheCLocaleOnes) {
  for (int c = 0; c < 0x100; ++c) {
    const auto wide = static_cast<wchar_t>(c);
    EXPECT_EQ(IsAsciiDigit(wide), c >= '0' && c <= '9') << c;
    EXPECT_EQ(IsAsciiWhiteSpace(wide), c == ' ' || c == '\t' || c == '\n' || c == '\v' ||
                                           c == '\f' || c == '\r')
        << c;
  }
  EXPECT_FALSE(IsAsciiDigit(L'\uff10'));        // fullwidth zero
  EXPECT_FALSE(IsAsciiWhiteSpace(L'\u00a0'));   // no-break space
}

}  // namespace
}  // namespace orvane

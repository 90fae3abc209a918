#pragma once
// Tests on the ASCII characters of text, for formats whose keywords, digits and blanks
// are ASCII whatever the character set of the rest: every other character is taken as
// it is (never folded, never a digit or white space). For any character type (wchar_t
// of the core, char16_t of Qt, char of raw bytes).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace orvane {

template <typename Char>
constexpr bool IsAsciiDigit(Char c) {
  return c >= Char{'0'} && c <= Char{'9'};
}

// Space, tab, LF, VT, FF or CR: C's isspace in the "C" locale.
template <typename Char>
constexpr bool IsAsciiWhiteSpace(Char c) {
  return c == Char{' '} || (c >= Char{'\t'} && c <= Char{'\r'});
}

template <typename Char>
constexpr Char ToAsciiUpper(Char c) {
  return (c >= Char{'a'} && c <= Char{'z'}) ? static_cast<Char>(c - Char{'a'} + Char{'A'}) : c;
}

// a equals b, ignoring the case of ASCII letters; other characters must match exactly.
// The character type is that of a; b may be anything that converts to its view.
template <typename Char>
constexpr bool EqualsIgnoringAsciiCase(std::basic_string_view<Char> a,
                                       std::type_identity_t<std::basic_string_view<Char>> b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](Char x, Char y) { return ToAsciiUpper(x) == ToAsciiUpper(y); });
}

// The length of the run of ASCII bytes (below 0x80) that bytes starts with. Read eight
// bytes at a time: most of a field book or an observation file is ASCII.
inline std::size_t AsciiPrefixLength(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t length = 0;
  for (std::uint64_t word = 0; length + sizeof word <= bytes.size(); length += sizeof word) {
    std::memcpy(&word, bytes.data() + length, sizeof word);
    if ((word & kHighBits) != 0) {
      break;
    }
  }
  while (length < bytes.size() && static_cast<unsigned char>(bytes[length]) < 0x80) {
    ++length;
  }
  return length;
}

// text without its CR and LF characters, for output that must keep one line per line.
std::wstring WithoutLineEnds(std::wstring_view text);

// line without the CR and LF characters at its end: a view into line.
constexpr std::wstring_view WithoutTrailingLineEnd(std::wstring_view line) {
  while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r')) {
    line.remove_suffix(1);
  }
  return line;
}

}  // namespace orvane

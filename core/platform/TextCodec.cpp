#include "core/platform/TextCodec.h"

#include "core/platform/AsciiText.h"
#include "core/platform/CharsetCodec.h"
#include "core/platform/Locale.h"

#include <algorithm>
#include <cstdint>

namespace orvane::platform {
namespace {

// Windows has a 16-bit wchar_t: a character above U+FFFF is a surrogate pair there.
constexpr bool kWideIsUtf16 = sizeof(wchar_t) == 2;

bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendCharacter(std::wstring& text, char32_t value) {
  if (kWideIsUtf16 && value >= 0x10000) {
    value -= 0x10000;
    text.push_back(static_cast<wchar_t>(0xD800 + (value >> 10)));
    text.push_back(static_cast<wchar_t>(0xDC00 + (value & 0x3FF)));
  } else {
    text.push_back(static_cast<wchar_t>(value));
  }
}

// The length in units of the surrogate pair at the start of text: 2 for a high half
// followed by a low half (a real character, even when the low half lies in the escape
// range), 0 otherwise. Always 0 where wchar_t holds every character.
std::size_t PairLength(std::wstring_view text) {
  if (!kWideIsUtf16 || text.size() < 2) {
    return 0;
  }
  const auto first = static_cast<std::uint32_t>(text[0]);
  const auto second = static_cast<std::uint32_t>(text[1]);
  return IsHighSurrogate(first) && IsLowSurrogate(second) ? 2 : 0;
}

char32_t PairValue(std::wstring_view pair) {
  const auto high = static_cast<std::uint32_t>(pair[0]) - 0xD800;
  const auto low = static_cast<std::uint32_t>(pair[1]) - 0xDC00;
  return static_cast<char32_t>(0x10000 + (high << 10) + low);
}

// Length and value of the UTF-8 character at the start of bytes, or 0 when the first
// byte does not start a valid, shortest-form character.
std::size_t DecodeUtf8Char(std::string_view bytes, char32_t& value) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, minimum = 0x10000;
  } else {
    return 0;
  }
  if (bytes.size() < length) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) {
      return 0;
    }
    value = (value << 6) | (byte(i) & 0x3Fu);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value < minimum || value > 0x10FFFF || surrogate) {
    return 0;
  }
  return length;
}

void AppendUtf8(std::string& out, char32_t c) {
  const auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6)), put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12)), put(0x80 | ((c >> 6) & 0x3F)), put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18)), put(0x80 | ((c >> 12) & 0x3F)), put(0x80 | ((c >> 6) & 0x3F)),
        put(0x80 | (c & 0x3F));
  }
}

// Bytes below 0x80 are the same character in UTF-8, ASCII and every code page: most of a
// field book is made of them, so the decoders and the encoder take whole runs at once.
std::size_t AsciiRunLength(std::wstring_view text) {
  std::size_t length = 0;
  while (length < text.size() && static_cast<std::uint32_t>(text[length]) < 0x80) {
    ++length;
  }
  return length;
}

// Appends the ASCII run at the start of text to bytes and takes it off text.
void AppendAsciiRun(std::string& bytes, std::wstring_view& text) {
  const std::size_t ascii = AsciiRunLength(text);
  const std::size_t start = bytes.size();
  bytes.resize(start + ascii);
  std::transform(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(ascii),
                 bytes.begin() + static_cast<std::ptrdiff_t>(start),
                 [](wchar_t unit) { return static_cast<char>(unit); });
  text.remove_prefix(ascii);
}

// Appends ASCII bytes to text as the units of the same value.
void AppendWidened(std::wstring& text, std::string_view ascii) {
  const std::size_t start = text.size();
  text.resize(start + ascii.size());
  std::transform(ascii.begin(), ascii.end(), text.begin() + static_cast<std::ptrdiff_t>(start),
                 [](char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); });
}

// Decodes bytes into text (cleared first) with decodeOther for what is not an ASCII run:
// it takes the bytes from a non-ASCII one on, appends to text and returns how many bytes
// it took.
template <typename DecodeOther>
void DecodeAsciiRuns(std::string_view bytes, std::wstring& text, DecodeOther&& decodeOther) {
  text.clear();
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t ascii = AsciiPrefixLength(bytes);
    AppendWidened(text, bytes.substr(0, ascii));
    bytes.remove_prefix(ascii);
    if (!bytes.empty()) {
      bytes.remove_prefix(decodeOther(bytes, text));
    }
  }
}

void DecodeUtf8(std::string_view bytes, std::wstring& text) {
  DecodeAsciiRuns(bytes, text, [](std::string_view rest, std::wstring& out) -> std::size_t {
    char32_t value = 0;
    if (const std::size_t length = DecodeUtf8Char(rest, value); length != 0) {
      AppendCharacter(out, value);
      return length;
    }
    out.push_back(EscapedByte(static_cast<unsigned char>(rest.front())));
    return 1;
  });
}

void DecodeAscii(std::string_view bytes, std::wstring& text) {
  DecodeAsciiRuns(bytes, text, [](std::string_view rest, std::wstring& out) -> std::size_t {
    out.push_back(EscapedByte(static_cast<unsigned char>(rest.front())));
    return 1;
  });
}

bool IsUtf8Encodable(char32_t value) {
  return value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
}

// The length of the run at the start of text that holds neither an escaped byte nor an
// ASCII character: what the C library or the code page encodes in one call.
std::size_t OtherCharsetRun(std::wstring_view text) {
  std::size_t length = 0;
  while (length < text.size()) {
    if (const std::size_t pair = PairLength(text.substr(length)); pair != 0) {
      length += pair;
    } else if (IsEscapedByte(text[length]) || static_cast<std::uint32_t>(text[length]) < 0x80) {
      break;
    } else {
      ++length;
    }
  }
  return length;
}

}  // namespace

std::wstring DecodeText(std::string_view bytes) {
  std::wstring text;
  DecodeText(bytes, text);
  return text;
}

void DecodeText(std::string_view bytes, std::wstring& text) {
  // Text of ASCII bytes alone (most of a field book) needs no look at the locale.
  if (AsciiPrefixLength(bytes) == bytes.size()) {
    text.clear();
    AppendWidened(text, bytes);
    return;
  }
  switch (CurrentCharset()) {
    case Charset::Utf8:
      DecodeUtf8(bytes, text);
      return;
    case Charset::Ascii:
      DecodeAscii(bytes, text);
      return;
    case Charset::Other:
      break;
  }
  text = DecodeOtherCharset(bytes);
}

std::wstring DecodeTextPrefix(std::string_view bytes, std::size_t maxChars) {
  // Each decoder reads a character from its own bytes and those before it, so bytes past
  // the last one a character can reach change none of the first maxChars. Other sets
  // are decoded whole: the C library says nothing of how far a character reaches.
  std::size_t maxBytesPerChar = 0;
  switch (CurrentCharset()) {
    case Charset::Utf8:
      maxBytesPerChar = 4;
      break;
    case Charset::Ascii:
      maxBytesPerChar = 1;
      break;
    case Charset::Other:
      break;
  }
  if (maxBytesPerChar != 0 && maxChars < bytes.size() / maxBytesPerChar) {
    bytes = bytes.substr(0, maxChars * maxBytesPerChar);
  }
  std::wstring text = DecodeText(bytes);
  if (text.size() > maxChars) {
    text.resize(maxChars);
  }
  return text;
}

std::string EncodeText(std::wstring_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  AppendEncodedText(bytes, text);
  return bytes;
}

void AppendEncodedText(std::string& bytes, std::wstring_view text) {
  AppendAsciiRun(bytes, text);
  if (text.empty()) {
    return;  // ASCII only: the same bytes in every supported set
  }
  const Charset charset = CurrentCharset();
  while (!text.empty()) {
    AppendAsciiRun(bytes, text);
    if (text.empty()) {
      break;
    }
    std::size_t length = PairLength(text);
    const wchar_t unit = text.front();
    if (length == 0 && IsEscapedByte(unit)) {
      bytes.push_back(static_cast<char>(unit - 0xDC00));
      length = 1;
    } else if (charset == Charset::Other) {
      length = OtherCharsetRun(text);
      bytes += EncodeOtherCharset(text.substr(0, length));
    } else {
      const char32_t value = length == 2 ? PairValue(text) : static_cast<char32_t>(unit);
      length = length == 0 ? 1 : length;
      if (charset == Charset::Utf8 && IsUtf8Encodable(value)) {
        AppendUtf8(bytes, value);
      } else {
        bytes.push_back('?');
      }
    }
    text.remove_prefix(length);
  }
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The character of byte (0x80 to 0xFF) in Windows-1252; U+FFFD for its five unused bytes.
char32_t Windows1252(unsigned char byte) {
  static constexpr char16_t kHighControls[32] = {
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  return byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

}  // namespace

std::string EncodeUtf8(std::wstring_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  while (!text.empty()) {
    const std::size_t pair = PairLength(text);
    char32_t value = pair == 2 ? PairValue(text) : static_cast<char32_t>(text.front());
    if (pair != 2 && IsEscapedByte(text.front())) {
      value = Windows1252(static_cast<unsigned char>(text.front() - 0xDC00));
    }
    AppendUtf8(bytes, IsUtf8Encodable(value) ? value : kReplacement);
    text.remove_prefix(pair == 2 ? 2 : 1);
  }
  return bytes;
}

std::wstring EscapedBytesAsWindows1252(std::wstring_view text) {
  std::wstring shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const std::size_t pair = PairLength(text);
    if (pair != 2 && IsEscapedByte(text.front())) {
      // Every Windows-1252 character is one unit, also where wchar_t has 16 bits.
      shown.push_back(
          static_cast<wchar_t>(Windows1252(static_cast<unsigned char>(text.front() - 0xDC00))));
    } else {
      shown.append(text.substr(0, pair == 2 ? 2 : 1));
    }
    text.remove_prefix(pair == 2 ? 2 : 1);
  }
  return shown;
}

}  // namespace orvane::platform

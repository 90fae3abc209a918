#include "core/platform/TextCodec.h"

#include "core/platform/Locale.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>

namespace orvane::platform {
namespace {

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

// Bytes below 0x80 are the same character in UTF-8 and ASCII: most of a field book is
// made of them, so the decoders and the encoder take whole runs of them at once.
std::size_t AsciiRunLength(std::string_view bytes) {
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

// Copies ASCII bytes as the units of the same value; returns the end of the units.
wchar_t* WidenAscii(std::string_view ascii, wchar_t* out) {
  return std::transform(ascii.begin(), ascii.end(), out, [](char c) {
    return static_cast<wchar_t>(static_cast<unsigned char>(c));
  });
}

// Decodes bytes into text with decodeOther for what is not an ASCII run: it takes the
// bytes from a non-ASCII one on, writes one unit and returns how many bytes it took.
// The text never has more units than bytes.
template <typename DecodeOther>
void DecodeAsciiRuns(std::string_view bytes, std::wstring& text, DecodeOther&& decodeOther) {
  text.resize(bytes.size());
  wchar_t* out = text.data();
  while (!bytes.empty()) {
    const std::size_t ascii = AsciiRunLength(bytes);
    out = WidenAscii(bytes.substr(0, ascii), out);
    bytes.remove_prefix(ascii);
    if (!bytes.empty()) {
      bytes.remove_prefix(decodeOther(bytes, *out++));
    }
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
}

void DecodeUtf8(std::string_view bytes, std::wstring& text) {
  DecodeAsciiRuns(bytes, text, [](std::string_view rest, wchar_t& unit) -> std::size_t {
    char32_t value = 0;
    const std::size_t length = DecodeUtf8Char(rest, value);
    unit = length != 0 ? static_cast<wchar_t>(value)
                       : EscapedByte(static_cast<unsigned char>(rest.front()));
    return length != 0 ? length : 1;
  });
}

void DecodeAscii(std::string_view bytes, std::wstring& text) {
  DecodeAsciiRuns(bytes, text, [](std::string_view rest, wchar_t& unit) -> std::size_t {
    unit = EscapedByte(static_cast<unsigned char>(rest.front()));
    return 1;
  });
}

std::wstring DecodeWithCLibrary(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  std::mbstate_t state{};
  while (!bytes.empty()) {
    wchar_t unit = 0;
    const std::size_t length = std::mbrtowc(&unit, bytes.data(), bytes.size(), &state);
    if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2) ||
        IsEscapedByte(unit)) {
      // Not a character of the set here: keep the byte itself.
      state = std::mbstate_t{};
      text.push_back(EscapedByte(static_cast<unsigned char>(bytes.front())));
      bytes.remove_prefix(1);
    } else {
      text.push_back(unit);
      bytes.remove_prefix(length == 0 ? 1 : length);  // 0: the NUL byte
    }
  }
  return text;
}

bool IsUtf8Encodable(wchar_t unit) {
  const auto value = static_cast<std::uint32_t>(unit);
  return value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
}

}  // namespace

std::wstring DecodeText(std::string_view bytes) {
  std::wstring text;
  DecodeText(bytes, text);
  return text;
}

void DecodeText(std::string_view bytes, std::wstring& text) {
  // An ASCII byte standing alone is the same character in every supported set: text of
  // nothing else (most of a field book) needs no look at the locale.
  if (AsciiRunLength(bytes) == bytes.size()) {
    text.resize(bytes.size());
    WidenAscii(bytes, text.data());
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
  text = DecodeWithCLibrary(bytes);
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
  std::mbstate_t state{};
  while (!text.empty()) {
    AppendAsciiRun(bytes, text);
    if (text.empty()) {
      break;
    }
    const wchar_t unit = text.front();
    text.remove_prefix(1);
    if (IsEscapedByte(unit)) {
      bytes.push_back(static_cast<char>(unit - 0xDC00));
    } else if (charset == Charset::Utf8 && IsUtf8Encodable(unit)) {
      AppendUtf8(bytes, static_cast<char32_t>(unit));
    } else if (charset == Charset::Other) {
      char buffer[MB_LEN_MAX];
      const std::size_t length = std::wcrtomb(buffer, unit, &state);
      if (length == static_cast<std::size_t>(-1)) {
        state = std::mbstate_t{};
        bytes.push_back('?');
      } else {
        bytes.append(buffer, length);
      }
    } else {
      bytes.push_back('?');
    }
  }
}

std::string EncodeUtf8(std::wstring_view text) {
  constexpr char32_t kReplacement = 0xFFFD;
  std::string bytes;
  bytes.reserve(text.size());
  for (const wchar_t unit : text) {
    AppendUtf8(bytes, IsUtf8Encodable(unit) ? static_cast<char32_t>(unit) : kReplacement);
  }
  return bytes;
}

}  // namespace orvane::platform

#include "core/platform/TextCodec.h"

#include "core/platform/Locale.h"

#include <climits>
#include <cstdint>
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

std::wstring DecodeUtf8(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const auto lead = static_cast<unsigned char>(bytes.front());
    char32_t value = 0;
    std::size_t length = 1;
    if (lead < 0x80) {
      text.push_back(static_cast<wchar_t>(lead));
    } else if ((length = DecodeUtf8Char(bytes, value)) != 0) {
      text.push_back(static_cast<wchar_t>(value));
    } else {
      length = 1;
      text.push_back(EscapedByte(lead));
    }
    bytes.remove_prefix(length);
  }
  return text;
}

std::wstring DecodeAscii(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    text.push_back(byte < 0x80 ? static_cast<wchar_t>(byte) : EscapedByte(byte));
  }
  return text;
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
  switch (CurrentCharset()) {
    case Charset::Utf8:
      return DecodeUtf8(bytes);
    case Charset::Ascii:
      return DecodeAscii(bytes);
    case Charset::Other:
      break;
  }
  return DecodeWithCLibrary(bytes);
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
  const Charset charset = CurrentCharset();
  std::string bytes;
  bytes.reserve(text.size());
  std::mbstate_t state{};
  for (const wchar_t unit : text) {
    if (IsEscapedByte(unit)) {
      bytes.push_back(static_cast<char>(unit - 0xDC00));
    } else if (static_cast<std::uint32_t>(unit) < 0x80) {
      bytes.push_back(static_cast<char>(unit));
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
  return bytes;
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

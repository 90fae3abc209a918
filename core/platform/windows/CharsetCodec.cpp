#include "core/platform/CharsetCodec.h"

#include "core/platform/TextCodec.h"

#include <windows.h>

#include <cstdint>

namespace orvane::platform {
namespace {

// The longest character of an ANSI code page: two bytes (the double-byte sets).
constexpr std::size_t kLongestCharacter = 2;

// The character that the first length bytes of bytes make in the thread's code page,
// when they make exactly one that is no escape unit; otherwise empty.
std::wstring DecodeCharacter(std::string_view bytes, std::size_t length) {
  wchar_t units[2] = {};
  const int count = ::MultiByteToWideChar(CP_THREAD_ACP, MB_ERR_INVALID_CHARS, bytes.data(),
                                          static_cast<int>(length), units, 2);
  if (count == 1 && !IsEscapedByte(units[0])) {
    return {units[0]};
  }
  const bool pair = count == 2 && units[0] >= 0xD800 && units[0] <= 0xDBFF &&
                    units[1] >= 0xDC00 && units[1] <= 0xDFFF;
  return pair ? std::wstring(units, 2) : std::wstring();
}

}  // namespace

std::wstring DecodeOtherCharset(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const auto lead = static_cast<unsigned char>(bytes.front());
    std::size_t length = 1;
    std::wstring character;
    if (lead < 0x80) {
      character.assign(1, static_cast<wchar_t>(lead));
    } else {
      // A character counts only when it encodes back to the same bytes: best-fit
      // mappings and characters the system's code page lacks would not survive.
      for (length = 1; length <= kLongestCharacter && length <= bytes.size(); ++length) {
        character = DecodeCharacter(bytes, length);
        if (!character.empty()) {
          break;
        }
      }
      if (character.empty() || EncodeOtherCharset(character) != bytes.substr(0, length)) {
        character.assign(1, EscapedByte(lead));
        length = 1;
      }
    }
    text += character;
    bytes.remove_prefix(length);
  }
  return text;
}

std::string EncodeOtherCharset(std::wstring_view text) {
  // Character by character: the code page's default character stands for a whole
  // character, while Windows would put one for each half of a surrogate pair.
  std::string bytes;
  while (!text.empty()) {
    const auto first = static_cast<std::uint32_t>(text[0]);
    const bool pair = text.size() >= 2 && first >= 0xD800 && first <= 0xDBFF &&
                      text[1] >= 0xDC00 && text[1] <= 0xDFFF;
    const int length = pair ? 2 : 1;
    char buffer[8];
    BOOL unencodable = FALSE;
    const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length,
                                           buffer, sizeof buffer, nullptr, &unencodable);
    if (size <= 0 || unencodable) {
      bytes.push_back('?');
    } else {
      bytes.append(buffer, static_cast<std::size_t>(size));
    }
    text.remove_prefix(static_cast<std::size_t>(length));
  }
  return bytes;
}

}  // namespace orvane::platform

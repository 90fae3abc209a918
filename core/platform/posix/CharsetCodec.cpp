#include "core/platform/CharsetCodec.h"

#include "core/platform/TextCodec.h"

#include <climits>
#include <cwchar>

namespace orvane::platform {

std::wstring DecodeOtherCharset(std::string_view bytes) {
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

std::string EncodeOtherCharset(std::wstring_view text) {
  std::string bytes;
  std::mbstate_t state{};
  for (const wchar_t unit : text) {
    char buffer[MB_LEN_MAX];
    const std::size_t length = std::wcrtomb(buffer, unit, &state);
    if (length == static_cast<std::size_t>(-1)) {
      state = std::mbstate_t{};
      bytes.push_back('?');
    } else {
      bytes.append(buffer, length);
    }
  }
  return bytes;
}

}  // namespace orvane::platform

#pragma once
// Which character set the current C locale's LC_CTYPE uses, as far as the codec cares.

namespace orvane::platform {

enum class Charset {
  Utf8,   // decoded and encoded by the codec itself
  Ascii,  // bytes 0x80 to 0xFF are never valid
  Other,  // any other ASCII-compatible set: the C library's mbrtowc and wcrtomb
};

Charset CurrentCharset();

}  // namespace orvane::platform

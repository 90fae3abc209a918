#pragma once
// The C locale of the program: set from the user's environment once at start-up, and
// which character set its LC_CTYPE uses, as far as the codec cares.

namespace orvane::platform {

// Takes every category of the C locale from the user's environment (LANG, LC_*), as
// Qt does for the window anyway: the character set of paths and names, and the
// language of the OS's error texts. Call once at start-up, before any text is decoded
// and before threads start; numbers are never read or written through the locale.
void UseEnvironmentLocale();

enum class Charset {
  Utf8,   // decoded and encoded by the codec itself
  Ascii,  // bytes 0x80 to 0xFF are never valid
  Other,  // any other ASCII-compatible set: the C library's mbrtowc and wcrtomb
};

Charset CurrentCharset();

}  // namespace orvane::platform

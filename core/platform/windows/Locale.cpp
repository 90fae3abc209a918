#include "core/platform/Locale.h"

#include <windows.h>

#include <clocale>

namespace orvane::platform {

// The user's settings for the C library (the language of its error texts); the
// character set stays that of the ANSI code page below.
void UseEnvironmentLocale() { std::setlocale(LC_ALL, ""); }

// The ANSI code page decides, not the C library's locale: it is what the wide file
// names and the field books' bytes are converted with (TextCodec.h).
Charset CurrentCharset() {
  switch (::GetACP()) {
    case CP_UTF8:
      return Charset::Utf8;
    case 20127:  // US-ASCII
      return Charset::Ascii;
    default:
      return Charset::Other;
  }
}

}  // namespace orvane::platform

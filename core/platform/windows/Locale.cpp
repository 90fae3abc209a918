#include "core/platform/Locale.h"

#include <windows.h>

namespace orvane::platform {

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

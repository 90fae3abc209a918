#include "core/platform/Locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace orvane::platform {

void UseEnvironmentLocale() { std::setlocale(LC_ALL, ""); }

Charset CurrentCharset() {
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr) {
    return Charset::Ascii;
  }
  if (std::strcmp(codeset, "UTF-8") == 0) {
    return Charset::Utf8;
  }
  if (std::strcmp(codeset, "ANSI_X3.4-1968") == 0 || std::strcmp(codeset, "ASCII") == 0) {
    return Charset::Ascii;
  }
  return Charset::Other;
}

}  // namespace orvane::platform

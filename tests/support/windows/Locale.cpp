// ScopedCtypeLocale on Windows, where the C library's locale does not choose the
// character set: the ANSI code page does, for the whole process. "C.UTF-8" is there
// when that code page is UTF-8 (65001); no Windows code page is the C locale's ASCII.

#include "tests/support/Locale.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace orvane::test {

ScopedCtypeLocale::ScopedCtypeLocale(const char* name) {
  if (std::string(name) == "C.UTF-8" && ::GetACP() == CP_UTF8) {
    return;
  }
  throw std::runtime_error(std::string("locale not available: ") + name +
                           " (the ANSI code page " + std::to_string(::GetACP()) +
                           " sets the character set)");
}

ScopedCtypeLocale::~ScopedCtypeLocale() = default;

}  // namespace orvane::test

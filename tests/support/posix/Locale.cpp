#include "tests/support/Locale.h"

#include <clocale>
#include <stdexcept>

namespace orvane::test {

ScopedCtypeLocale::ScopedCtypeLocale(const char* name)
    : previous_(std::setlocale(LC_CTYPE, nullptr)) {
  if (std::setlocale(LC_CTYPE, name) == nullptr) {
    throw std::runtime_error(std::string("locale not available: ") + name);
  }
}

ScopedCtypeLocale::~ScopedCtypeLocale() { std::setlocale(LC_CTYPE, previous_.c_str()); }

}  // namespace orvane::test

#pragma once
// Sets the C locale's character type for the life of the object, as the programs do at
// start-up, and restores the previous one at its end.

#include <string>

namespace orvane::test {

class ScopedCtypeLocale {
public:
  // name: "C", "C.UTF-8", ...; throws when the system does not have it.
  explicit ScopedCtypeLocale(const char* name);
  ~ScopedCtypeLocale();
  ScopedCtypeLocale(const ScopedCtypeLocale&) = delete;
  ScopedCtypeLocale& operator=(const ScopedCtypeLocale&) = delete;

private:
  std::string previous_;
};

}  // namespace orvane::test

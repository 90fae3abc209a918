#pragma once
// Whether a standard stream goes to a terminal, where control characters in names
// (ESC, BEL) would act on the screen instead of being shown.

#include <cstdio>

namespace orvane::platform {

bool IsTerminal(std::FILE* stream);

}  // namespace orvane::platform

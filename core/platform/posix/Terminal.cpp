#include "core/platform/Terminal.h"

#include <unistd.h>

namespace orvane::platform {

bool IsTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

}  // namespace orvane::platform

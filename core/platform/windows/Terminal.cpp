#include "core/platform/Terminal.h"

#include <io.h>
#include <windows.h>

namespace orvane::platform {

// A console answers GetConsoleMode; a file, a pipe or the NUL device does not.
bool IsTerminal(std::FILE* stream) {
  const intptr_t handle = ::_get_osfhandle(::_fileno(stream));
  DWORD mode = 0;
  return handle != -1 && ::GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode) != 0;
}

}  // namespace orvane::platform

#include "core/platform/Console.h"

#include "core/platform/TextCodec.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>

namespace orvane::platform {

std::vector<std::wstring> ProgramArguments(int, char**) {
  int count = 0;
  LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::wstring> result;
  for (int i = 1; arguments != nullptr && i < count; ++i) {
    result.emplace_back(arguments[i]);
  }
  ::LocalFree(arguments);
  return result;
}

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

bool WriteText(std::FILE* stream, std::wstring_view text) {
  const HANDLE console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  if (console != INVALID_HANDLE_VALUE && ::GetConsoleMode(console, &mode)) {
    std::fflush(stream);  // what went through the C stream comes first
    while (!text.empty()) {
      DWORD written = 0;
      const auto request = static_cast<DWORD>(std::min<std::size_t>(text.size(), 16 * 1024));
      if (!::WriteConsoleW(console, text.data(), request, &written, nullptr) || written == 0) {
        return false;
      }
      text.remove_prefix(written);
    }
    return true;
  }
  const std::string bytes = EncodeText(text);
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

bool WriteBytes(std::FILE* stream, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

}  // namespace orvane::platform

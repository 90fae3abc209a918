#include "cli/Output.h"

#include "core/platform/Console.h"
#include "core/platform/Terminal.h"

#include <cstdio>
#include <string>

namespace orvane::cli {
namespace {

bool IsControlCharacter(wchar_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}

// text with each control character shown as \xHH (C0, DEL) or \uHHHH (C1).
std::wstring WithControlCharactersEscaped(std::wstring_view text) {
  std::wstring shown;
  shown.reserve(text.size());
  for (const wchar_t c : text) {
    if (!IsControlCharacter(c)) {
      shown.push_back(c);
      continue;
    }
    wchar_t escape[8];
    std::swprintf(escape, std::size(escape), c < 0x80 ? L"\\x%02X" : L"\\u%04X",
                  static_cast<unsigned>(c));
    shown += escape;
  }
  return shown;
}

// Whether stream is a terminal, asked once per stream: a listing writes millions of lines.
bool IsTerminalOnce(std::FILE* stream) {
  static const bool outIsTerminal = platform::IsTerminal(stdout);
  static const bool errIsTerminal = platform::IsTerminal(stderr);
  if (stream == stdout) {
    return outIsTerminal;
  }
  return stream == stderr ? errIsTerminal : platform::IsTerminal(stream);
}

}  // namespace

void WriteLine(std::FILE* stream, std::wstring_view text) {
  // On a terminal an ESC or BEL of a name would act instead of being shown; in a file
  // or a pipe the bytes stay as the name has them.
  std::wstring line = IsTerminalOnce(stream) ? WithControlCharactersEscaped(text) : std::wstring(text);
  line.push_back(L'\n');
  platform::WriteText(stream, line);
}

void ReportError(std::wstring_view message) {
  WriteLine(stderr, L"orvane-cli: " + std::wstring(message));
}

}  // namespace orvane::cli

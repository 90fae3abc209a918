#include "cli/Output.h"

#include "core/platform/Console.h"
#include "core/platform/Terminal.h"

#include <cstdio>
#include <string>

namespace orvane::cli {
namespace {

std::wstring& LastPublished() {
  static std::wstring path;
  return path;
}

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

// Appends text as it is shown on stream, and a line feed, to lines.
void AppendLine(std::wstring& lines, std::FILE* stream, std::wstring_view text) {
  // On a terminal an ESC or BEL of a name would act instead of being shown; in a file
  // or a pipe the bytes stay as the name has them.
  if (IsTerminalOnce(stream)) {
    lines += WithControlCharactersEscaped(text);
  } else {
    lines += text;
  }
  lines.push_back(L'\n');
}

}  // namespace

void WriteLine(std::FILE* stream, std::wstring_view text) {
  std::wstring line;
  AppendLine(line, stream, text);
  platform::WriteText(stream, line);
}

void WriteLines(std::FILE* stream, std::span<const std::wstring> lines) {
  std::size_t units = 0;
  for (const std::wstring& line : lines) {
    units += line.size() + 1;
  }
  std::wstring text;
  text.reserve(units);
  for (const std::wstring& line : lines) {
    AppendLine(text, stream, line);
  }
  platform::WriteText(stream, text);
}

void ReportError(std::wstring_view message) {
  WriteLine(stderr, L"orvane-cli: " + std::wstring(message));
}

void ReportPublished(const std::wstring& path) {
  LastPublished() = path;
  WriteLine(stdout, path);
}

const std::wstring& PublishedPath() { return LastPublished(); }

}  // namespace orvane::cli

#include "cli/Output.h"

#include "core/platform/Console.h"

#include <string>

namespace orvane::cli {

void WriteLine(std::FILE* stream, std::wstring_view text) {
  platform::WriteText(stream, std::wstring(text) + L"\n");
}

void ReportError(std::wstring_view message) {
  WriteLine(stderr, L"orvane-cli: " + std::wstring(message));
}

}  // namespace orvane::cli

#include "cli/Output.h"

#include "core/platform/TextCodec.h"

#include <string>

namespace orvane::cli {

void WriteLine(std::FILE* stream, std::wstring_view text) {
  std::string bytes = platform::EncodeText(text);
  bytes.push_back('\n');
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

void ReportError(std::wstring_view message) {
  WriteLine(stderr, L"orvane-cli: " + std::wstring(message));
}

}  // namespace orvane::cli

#include "core/platform/Console.h"

#include "core/platform/TextCodec.h"

namespace orvane::platform {

std::vector<std::wstring> ProgramArguments(int argc, char** argv) {
  std::vector<std::wstring> arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.push_back(DecodeText(argv[i]));
  }
  return arguments;
}

void UseBinaryStandardStreams() {}  // POSIX streams never translate line ends

bool WriteText(std::FILE* stream, std::wstring_view text) {
  const std::string bytes = EncodeText(text);
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

bool WriteBytes(std::FILE* stream, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

}  // namespace orvane::platform

#include "tests/support/CodeUnits.h"

namespace orvane::test {

std::string Bytes(std::initializer_list<unsigned char> values) {
  std::string bytes;
  for (const unsigned char v : values) {
    bytes.push_back(static_cast<char>(v));
  }
  return bytes;
}

std::wstring Units(std::initializer_list<unsigned> values) {
  std::wstring text;
  for (const unsigned v : values) {
    text.push_back(static_cast<wchar_t>(v));
  }
  return text;
}

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    text += "\\x";
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

}  // namespace orvane::test

#pragma once
// Byte strings and wide text written as lists of values, and bytes shown as \xHH: for
// the codec tests, whose cases are about single bytes and code units.

#include <initializer_list>
#include <string>

namespace orvane::test {

// The bytes of the given values, 0 to 255 each.
std::string Bytes(std::initializer_list<unsigned char> values);
// The wide text of the given code units.
std::wstring Units(std::initializer_list<unsigned> values);
// Every byte as \xHH, so that a failing comparison shows the bytes themselves.
std::string Hex(const std::string& bytes);

}  // namespace orvane::test

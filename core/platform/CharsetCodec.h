#pragma once
// The codec of Charset::Other (see Locale.h): a character set that TextCodec.cpp does not
// decode itself. POSIX: the C library's, for the LC_CTYPE locale (core/platform/posix/);
// Windows: the ANSI code page (core/platform/windows/).

#include <string>
#include <string_view>

namespace orvane::platform {

// Decodes bytes; a byte that does not start a character of the set, or whose character
// would not encode back to the same bytes, becomes its escape unit (TextCodec.h).
std::wstring DecodeOtherCharset(std::string_view bytes);

// Encodes text, which holds no escaped byte and no ASCII; each character that the set
// cannot represent becomes '?'.
std::string EncodeOtherCharset(std::wstring_view text);

}  // namespace orvane::platform

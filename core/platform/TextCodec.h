#pragma once
// Conversion between the 8-bit text of files and the wide text of the program.
//
// Character set: that of the LC_CTYPE category of the current C locale, as the program
// set it with UseEnvironmentLocale (Locale.h) at start-up (UTF-8 in practice; ASCII
// under LC_ALL=C or in a program that never sets its locale). Only ASCII-compatible sets are
// supported, which covers every locale a Linux system offers. On Windows: the ANSI code
// page, decoded with the thread's (CP_THREAD_ACP) and encoded with the system's (CP_ACP),
// as the program has always done there (core/platform/windows/).
//
// Round trip: decoding never fails. A byte that does not start a valid character of the
// set (for UTF-8: also overlong forms, encoded surrogates and values above U+10FFFF)
// becomes the lone code unit U+DC00 + byte, the same escape that Python calls
// "surrogateescape". Encoding turns such a unit back into its byte. So for any bytes b,
// EncodeText(DecodeText(b)) == b, whatever the locale: a point name read from a field
// book comes out as the same bytes in every file and listing Orvane writes.
// Characters that the set cannot represent are encoded as '?'.
//
// Where wchar_t has 16 bits (Windows), a character above U+FFFF is a surrogate pair. A
// low half that follows a high half belongs to its pair, even in the escape range: an
// escape unit is a low surrogate of that range that does not follow a high one.
//
// Thread safety: as that of the C library's locale; set it only at start-up.

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane::platform {

std::wstring DecodeText(std::string_view bytes);
// DecodeText(bytes) into text, whose storage is reused: for a reader of many lines.
void DecodeText(std::string_view bytes, std::wstring& text);
std::string EncodeText(std::wstring_view text);
// Appends EncodeText(text) to bytes: for output put together from many pieces.
void AppendEncodedText(std::string& bytes, std::wstring_view text);

// The first maxChars characters of DecodeText(bytes), decoding no more of bytes than
// those characters can take (one byte each in ASCII, four at most in UTF-8), so that
// looking at the start of a long line costs no more than a short line.
std::wstring DecodeTextPrefix(std::string_view bytes, std::size_t maxChars);

// text as UTF-8 whatever the locale, for files whose format prescribes UTF-8. An escaped
// byte (a byte that was not valid text: a name typed in Latin-1 on a collector) is read
// as Windows-1252, so that "Bl\xE5b\xE6r" keeps its letters; units that are no character
// (lone surrogates, values above U+10FFFF, the five bytes Windows-1252 leaves unused)
// become U+FFFD, so that the result is always valid UTF-8.
std::string EncodeUtf8(std::wstring_view text);

// text with each escaped byte replaced by its Windows-1252 character (U+FFFD for the
// five bytes that code page leaves unused), for a table the user reads: a byte that is no
// text in the locale is most likely a letter a collector wrote in Windows-1252.
std::wstring EscapedBytesAsWindows1252(std::wstring_view text);

// The escape unit of a byte that is not valid text, and the inverse test (of a unit that
// does not follow a high surrogate).
constexpr wchar_t EscapedByte(unsigned char byte) { return static_cast<wchar_t>(0xDC00 + byte); }
constexpr bool IsEscapedByte(wchar_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

}  // namespace orvane::platform

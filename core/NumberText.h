#pragma once
// Reading numbers from text and writing them, always with "." as the decimal point,
// whatever the locale.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// A number read from the start of a text, and how many characters it took (white space
// before it included). length is 0 when the text does not start with a number; value
// is 0 then.
template <typename Number>
struct NumberPrefix {
  Number value;
  std::size_t length;
};

// The letters that open an exponent: e and E only, as C's scanf reads; or d and D too,
// as Fortran writes (the files Orvane reads).
enum class ExponentLetters { E, EOrD };

// The real number at the start of text: leading white space (space, tab, CR, LF, VT, FF)
// skipped, then an optional sign, decimal digits with an optional "." (at least one
// digit), and an optional exponent (an exponent letter, an optional sign, digits; taken
// only when complete). Reading stops at the first character that does not fit. A
// magnitude beyond the double range reads as an infinity of its sign.
NumberPrefix<double> ReadRealPrefix(std::wstring_view text,
                                    ExponentLetters letters = ExponentLetters::EOrD);
// ReadRealPrefix's value: no number at the start reads as 0.
double ReadReal(std::wstring_view text);

// The integer at the start of text: leading white space skipped, an optional sign,
// decimal digits (at least one). A value beyond the 32-bit range reads as the nearest
// limit of that range.
NumberPrefix<std::int32_t> ReadIntegerPrefix(std::wstring_view text);
// ReadIntegerPrefix's value: no digits read as 0.
std::int32_t ReadInteger(std::wstring_view text);

// value as printf's "%<width>.<precision>f" gives it (or "%0<width>..." when zeroPad),
// except that a value exactly halfway between two results rounds away from zero
// (printf rounds it to even). precision: 0 to 20.
std::wstring FormatFixed(double value, int precision, int width = 0, bool zeroPad = false);

// value as printf's "%<width>d" (or "%0<width>d" when zeroPad).
std::wstring FormatInteger(std::int64_t value, int width = 0, bool zeroPad = false);

// FormatFixed's and FormatInteger's text appended to text, for lines made of many parts;
// or their ASCII bytes appended to bytes, for output written as bytes.
void AppendFixed(std::wstring& text, double value, int precision, int width = 0,
                 bool zeroPad = false);
void AppendFixed(std::string& bytes, double value, int precision, int width = 0,
                 bool zeroPad = false);
void AppendInteger(std::wstring& text, std::int64_t value, int width = 0, bool zeroPad = false);
void AppendInteger(std::string& bytes, std::int64_t value, int width = 0, bool zeroPad = false);

// value in decimal digits with a "," between groups of three from the right, as the
// user's messages write sizes: 38560 gives "38,560".
std::wstring FormatGrouped(std::uint64_t value);

}  // namespace orvane

#pragma once
// Reading numbers from text and writing them, always with "." as the decimal point,
// whatever the locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// The real number at the start of text: leading white space (space, tab, CR, LF, VT, FF)
// skipped, then an optional sign, decimal digits with an optional ".", and an optional
// exponent (e, E, d or D, an optional sign, digits). Reading stops at the first
// character that does not fit; no number at the start reads as 0. A magnitude beyond
// the double range reads as an infinity of its sign.
double ReadReal(std::wstring_view text);

// The integer at the start of text: leading white space skipped, an optional sign,
// decimal digits. No digits read as 0; a value beyond the 32-bit range reads as the
// nearest limit of that range.
std::int32_t ReadInteger(std::wstring_view text);

// value as printf's "%<width>.<precision>f" gives it (or "%0<width>..." when zeroPad),
// except that a value exactly halfway between two results rounds away from zero
// (printf rounds it to even). precision: 0 to 20.
std::wstring FormatFixed(double value, int precision, int width = 0, bool zeroPad = false);

// value as printf's "%<width>d" (or "%0<width>d" when zeroPad).
std::wstring FormatInteger(std::int64_t value, int width = 0, bool zeroPad = false);

// value in decimal digits with a "," between groups of three from the right, as the
// user's messages write sizes: 38560 gives "38,560".
std::wstring FormatGrouped(std::uint64_t value);

}  // namespace orvane

#include "core/NumberText.h"

#include "core/platform/AsciiText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace orvane {
namespace {

std::wstring_view SkipWhiteSpace(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsAsciiWhiteSpace(text[i])) {
    ++i;
  }
  return text.substr(i);
}

// Takes an optional sign off the front of text; true for a minus.
bool TakeSign(std::wstring_view& text) {
  if (!text.empty() && (text.front() == L'+' || text.front() == L'-')) {
    const bool negative = text.front() == L'-';
    text.remove_prefix(1);
    return negative;
  }
  return false;
}

// How many decimal digits follow one another in text from start on.
std::size_t DigitRunLength(std::wstring_view text, std::size_t start) {
  std::size_t end = start;
  while (end < text.size() && IsAsciiDigit(text[end])) {
    ++end;
  }
  return end - start;
}

// Writes ASCII characters to out as the bytes of the same value; the end of what it wrote.
char* AppendNarrowed(char* out, std::wstring_view ascii) {
  for (const wchar_t c : ascii) {
    *out++ = static_cast<char>(c);
  }
  return out;
}

// Appends a formatted number to text (wide or bytes), padded to width as printf does:
// zeros go after the sign.
template <typename Char>
void AppendPadded(std::basic_string<Char>& text, std::string_view number, int width, bool zeroPad) {
  const auto wanted = static_cast<std::size_t>(width < 0 ? 0 : width);
  const std::size_t fill = number.size() < wanted ? wanted - number.size() : 0;
  if (zeroPad && !number.empty() && number.front() == '-') {
    text += Char{'-'};
    number.remove_prefix(1);
  }
  text.append(fill, zeroPad ? Char{'0'} : Char{' '});
  text.append(number.begin(), number.end());
}

// True when |value| lies exactly halfway between two multiples of 10^-precision:
// |value| * 10^precision = k + 1/2 holds exactly when |value| = odd * 2^-(precision+1).
bool IsExactlyHalfway(double value, int precision) {
  if (value == 0.0 || !std::isfinite(value)) {
    return false;
  }
  int exponent = 0;
  double mantissa = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  auto significand = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  exponent -= 53;
  while ((significand & 1u) == 0) {
    significand >>= 1;
    ++exponent;
  }
  return exponent == -(precision + 1);
}

// The power of ten of the leading digit of a non-zero number written as
// digits[.digits][e[-]digits] (1.5e3 gives 3, 0.02 gives -2).
long long DecimalOrder(std::string_view number) {
  const std::size_t e = number.find('e');
  long long exponent = 0;
  if (e != std::string_view::npos) {
    const std::string_view digits = number.substr(e + 1);
    const bool negative = !digits.empty() && digits.front() == '-';
    for (const char c : digits.substr(negative ? 1 : 0)) {
      exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
    }
    exponent = negative ? -exponent : exponent;
    number = number.substr(0, e);
  }
  const std::size_t point = std::min(number.find('.'), number.size());
  const std::size_t first = number.find_first_not_of("0.");
  if (first == std::string_view::npos) {
    return 0;
  }
  const auto firstIndex = static_cast<long long>(first);
  const auto pointIndex = static_cast<long long>(point);
  return exponent + (first < point ? pointIndex - firstIndex - 1 : pointIndex - firstIndex);
}

// The longest fixed-point double with 21 decimals fits, and a digit more for rounding.
using FixedBuffer = std::array<char, 400>;

// value with precision decimals written into buffer; the text's length.
std::size_t WriteFixed(FixedBuffer& buffer, double value, int precision) {
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, value,
                                    std::chars_format::fixed, precision);
  return static_cast<std::size_t>(result.ptr - buffer.data());
}

// Adds one unit in the last place to the digits at the start of buffer, with an
// optional "." and a leading "-" (e.g. "-0.9999" -> "-1.0000"); the new length.
std::size_t IncrementLastDigit(FixedBuffer& buffer, std::size_t length) {
  std::size_t i = length;
  while (i > 0) {
    --i;
    if (buffer[i] == '.') {
      continue;
    }
    if (buffer[i] != '9' && buffer[i] != '-') {
      ++buffer[i];
      return length;
    }
    if (buffer[i] == '-') {
      break;  // all nines after the sign: a "1" goes after it
    }
    buffer[i] = '0';
  }
  const std::size_t at = i < length && buffer[i] == '-' ? i + 1 : 0;
  std::copy_backward(buffer.begin() + static_cast<std::ptrdiff_t>(at),
                     buffer.begin() + static_cast<std::ptrdiff_t>(length),
                     buffer.begin() + static_cast<std::ptrdiff_t>(length + 1));
  buffer[at] = '1';
  return length + 1;
}

// a * b as product + error exactly (Dekker's product: each factor split into halves of
// 26 bits, whose products are exact). a * b must not overflow.
void ExactProduct(double a, double b, double& product, double& error) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const auto split = [](double x, double& high, double& low) {
    const double scaled = kSplitter * x;
    high = scaled - (scaled - x);
    low = x - high;
  };
  double aHigh = 0.0, aLow = 0.0, bHigh = 0.0, bLow = 0.0;
  split(a, aHigh, aLow);
  split(b, bHigh, bLow);
  product = a * b;
  error = ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
}

// value with precision decimals by integer arithmetic, into buffer; its length, or 0
// when this way does not apply: precision above 9, value times 10^precision at 2^40 or
// more, or that product within a hair of a half (the exact way decides those). Far
// from a half, the integer nearest the exact product is the correctly rounded result,
// which is what printf and to_chars give, at a fraction of their cost.
std::size_t WriteFixedByIntegers(FixedBuffer& buffer, double value, int precision) {
  static constexpr std::array<std::uint64_t, 10> kPowers = {
      1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};
  if (precision < 0 || precision >= static_cast<int>(kPowers.size())) {
    return 0;
  }
  const std::uint64_t power = kPowers[static_cast<std::size_t>(precision)];
  double product = 0.0;
  double error = 0.0;
  ExactProduct(value, static_cast<double>(power), product, error);
  if (!(std::fabs(product) < 0x1p40)) {
    return 0;
  }
  const double nearest = std::round(product);
  // product - nearest is exact (the two lie within 1 of each other); error is below
  // 2^-13, so the sum is the exact distance to within 2^-60.
  const double distance = (product - nearest) + error;
  if (!(std::fabs(distance) < 0.4999)) {
    return 0;
  }
  const auto units = static_cast<std::uint64_t>(std::fabs(nearest));
  char* out = buffer.data();
  if (std::signbit(value)) {
    *out++ = '-';  // printf keeps the sign of a value rounded to 0
  }
  out = std::to_chars(out, buffer.data() + buffer.size(), units / power).ptr;
  if (precision > 0) {
    *out++ = '.';
    std::uint64_t fraction = units % power;
    for (int digit = precision - 1; digit >= 0; --digit) {
      out[digit] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    out += precision;
  }
  return static_cast<std::size_t>(out - buffer.data());
}

// value as printf's "%.<precision>f" rounding halfway away from zero, into buffer; its
// length. Finite values only.
std::size_t WriteFixedRounded(FixedBuffer& buffer, double value, int precision) {
  if (const std::size_t length = WriteFixedByIntegers(buffer, value, precision); length > 0) {
    return length;
  }
  if (!IsExactlyHalfway(value, precision)) {
    return WriteFixed(buffer, value, precision);
  }
  // One more decimal shows the value exactly, ending in 5: round that 5 away from zero.
  std::size_t length = WriteFixed(buffer, value, precision + 1) - 1;
  if (precision == 0) {
    --length;  // the "." that stood before the 5
  }
  return IncrementLastDigit(buffer, length);
}

template <typename Char>
void AppendFixedTo(std::basic_string<Char>& text, double value, int precision, int width,
                   bool zeroPad) {
  if (!std::isfinite(value)) {
    // printf writes no zeros in front of "inf" or "nan".
    std::string_view name = std::isnan(value) ? "-nan" : "-inf";
    if (!std::signbit(value)) {
      name.remove_prefix(1);
    }
    AppendPadded(text, name, width, false);
    return;
  }
  FixedBuffer buffer;
  const std::size_t length = WriteFixedRounded(buffer, value, precision);
  AppendPadded(text, std::string_view(buffer.data(), length), width, zeroPad);
}

template <typename Char>
void AppendIntegerTo(std::basic_string<Char>& text, std::int64_t value, int width, bool zeroPad) {
  char digits[24];  // the longest 64-bit integer, sign included, is 20 characters
  const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
  AppendPadded(text, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)), width,
               zeroPad);
}

bool IsExponentLetter(wchar_t c, ExponentLetters letters) {
  return c == L'e' || c == L'E' ||
         (letters == ExponentLetters::EOrD && (c == L'd' || c == L'D'));
}

}  // namespace

NumberPrefix<double> ReadRealPrefix(std::wstring_view text, ExponentLetters letters) {
  const std::size_t textLength = text.size();
  text = SkipWhiteSpace(text);
  const bool negative = TakeSign(text);
  // The extent of the number first, then its characters in the form from_chars reads:
  // digits[.digits][e[-]digits] (an exponent's "+" and a "d" are not in it).
  const std::size_t integerDigits = DigitRunLength(text, 0);
  std::size_t mantissaLength = integerDigits;
  if (integerDigits < text.size() && text[integerDigits] == L'.') {
    const std::size_t fractionDigits = DigitRunLength(text, integerDigits + 1);
    if (integerDigits + fractionDigits > 0) {
      mantissaLength += 1 + fractionDigits;
    }
  }
  if (mantissaLength == 0) {
    return {0.0, 0};
  }
  std::size_t length = mantissaLength;
  std::wstring_view exponentDigits;
  bool negativeExponent = false;
  if (length < text.size() && IsExponentLetter(text[length], letters)) {
    std::size_t digitsStart = length + 1;
    bool minus = false;
    if (digitsStart < text.size() && (text[digitsStart] == L'+' || text[digitsStart] == L'-')) {
      minus = text[digitsStart++] == L'-';
    }
    const std::size_t digits = DigitRunLength(text, digitsStart);
    if (digits > 0) {
      exponentDigits = text.substr(digitsStart, digits);
      negativeExponent = minus;
      length = digitsStart + digits;
    }
  }
  // On the stack when short, as field book values are: a line holds several.
  std::array<char, 64> shortNumber;
  std::string longNumber;
  const std::size_t numberLength = mantissaLength + exponentDigits.size() + 2;
  char* const numberStart = numberLength <= shortNumber.size()
                                ? shortNumber.data()
                                : (longNumber.resize(numberLength), longNumber.data());
  char* end = AppendNarrowed(numberStart, text.substr(0, mantissaLength));
  if (!exponentDigits.empty()) {
    *end++ = 'e';
    if (negativeExponent) {
      *end++ = '-';
    }
    end = AppendNarrowed(end, exponentDigits);
  }
  const std::string_view number(numberStart, static_cast<std::size_t>(end - numberStart));
  text.remove_prefix(length);
  double value = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves value alone: the decimal order of the number tells overflow
    // from underflow.
    value = DecimalOrder(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return {negative ? -value : value, textLength - text.size()};
}

double ReadReal(std::wstring_view text) { return ReadRealPrefix(text).value; }

NumberPrefix<std::int32_t> ReadIntegerPrefix(std::wstring_view text) {
  const std::size_t textLength = text.size();
  text = SkipWhiteSpace(text);
  const bool negative = TakeSign(text);
  std::int64_t magnitude = 0;
  std::size_t digits = 0;
  constexpr std::int64_t kBeyondRange = std::int64_t{1} << 32;
  for (; digits < text.size() && IsAsciiDigit(text[digits]); ++digits) {
    if (magnitude < kBeyondRange) {
      magnitude = magnitude * 10 + (text[digits] - L'0');
    }
  }
  if (digits == 0) {
    return {0, 0};
  }
  text.remove_prefix(digits);
  const std::int64_t value = negative ? -magnitude : magnitude;
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  return {static_cast<std::int32_t>(value < kMin ? kMin : (value > kMax ? kMax : value)),
          textLength - text.size()};
}

std::int32_t ReadInteger(std::wstring_view text) { return ReadIntegerPrefix(text).value; }

std::wstring FormatFixed(double value, int precision, int width, bool zeroPad) {
  std::wstring text;
  AppendFixed(text, value, precision, width, zeroPad);
  return text;
}

void AppendFixed(std::wstring& text, double value, int precision, int width, bool zeroPad) {
  AppendFixedTo(text, value, precision, width, zeroPad);
}

void AppendFixed(std::string& bytes, double value, int precision, int width, bool zeroPad) {
  AppendFixedTo(bytes, value, precision, width, zeroPad);
}

std::wstring FormatInteger(std::int64_t value, int width, bool zeroPad) {
  std::wstring text;
  AppendInteger(text, value, width, zeroPad);
  return text;
}

void AppendInteger(std::wstring& text, std::int64_t value, int width, bool zeroPad) {
  AppendIntegerTo(text, value, width, zeroPad);
}

void AppendInteger(std::string& bytes, std::int64_t value, int width, bool zeroPad) {
  AppendIntegerTo(bytes, value, width, zeroPad);
}

std::wstring FormatGrouped(std::uint64_t value) {
  const std::string digits = std::to_string(value);
  std::wstring text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) {
      text += L',';
    }
    text += static_cast<wchar_t>(digits[i]);
  }
  return text;
}

}  // namespace orvane

#include "ui/FieldText.h"

#include "core/NumberText.h"

#include <charconv>
#include <string>

namespace orvane::ui {
namespace {

constexpr int kRealPrecision = 15;

// read's value when only white space follows it in text.
template <typename Number>
std::optional<Number> WholeField(const std::wstring& text, NumberPrefix<Number> read) {
  if (read.length == 0) {
    return std::nullopt;
  }
  const bool restIsSpace =
      text.find_first_not_of(L" \t\r\n\v\f", read.length) == std::wstring::npos;
  return restIsSpace ? std::optional(read.value) : std::nullopt;
}

}  // namespace

QString FormatIntegerField(std::int32_t value) { return QString::number(value); }

QString FormatRealField(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::general, kRealPrecision);
  return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::optional<std::int32_t> ScanIntegerField(const QString& text) {
  const std::wstring wide = text.toStdWString();
  return WholeField(wide, ReadIntegerPrefix(wide));
}

std::optional<double> ScanRealField(const QString& text) {
  const std::wstring wide = text.toStdWString();
  return WholeField(wide, ReadRealPrefix(wide, ExponentLetters::E));
}

}  // namespace orvane::ui

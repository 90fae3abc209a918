#include "ui/FieldText.h"

#include "core/NumberText.h"

#include <charconv>
#include <string>

namespace orvane::ui {
namespace {

constexpr int kRealPrecision = 15;

}  // namespace

QString FormatIntegerField(std::int32_t value) { return QString::number(value); }

QString FormatRealField(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::general, kRealPrecision);
  return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::optional<std::int32_t> ScanIntegerField(const QString& text) {
  const NumberPrefix<std::int32_t> read = ReadIntegerPrefix(text.toStdWString());
  return read.length > 0 ? std::optional(read.value) : std::nullopt;
}

std::optional<double> ScanRealField(const QString& text) {
  const NumberPrefix<double> read = ReadRealPrefix(text.toStdWString(), ExponentLetters::E);
  return read.length > 0 ? std::optional(read.value) : std::nullopt;
}

}  // namespace orvane::ui

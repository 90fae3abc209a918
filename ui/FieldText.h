#pragma once
// The editor's number fields, shown and read as the C library's printf and scanf family
// does it, with "." as the decimal point whatever the locale.

#include <QString>

#include <cstdint>
#include <optional>

namespace orvane::ui {

// "%d".
QString FormatIntegerField(std::int32_t value);
// "%.*g" with precision 15: at most 15 significant digits, no trailing zeros.
QString FormatRealField(double value);

// The integer at the start of text as "%d" reads it: optional white space, an optional
// sign, digits; what follows is ignored. Nothing without a digit; a value beyond the
// 32-bit range reads as the nearest limit.
std::optional<std::int32_t> ScanIntegerField(const QString& text);
// The real at the start of text as "%lf" reads it: optional white space, an optional
// sign, digits with an optional ".", an optional exponent; what follows is ignored.
// Nothing without a digit.
std::optional<double> ScanRealField(const QString& text);

}  // namespace orvane::ui

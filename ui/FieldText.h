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

// The integer that text is as a whole, read as the core reads numbers
// (core/NumberText.h): optional white space, an optional sign, digits, optional white
// space. Nothing when anything else is left or there is no digit; a value beyond the
// 32-bit range reads as the nearest limit.
std::optional<std::int32_t> ScanIntegerField(const QString& text);
// The real number that text is as a whole: optional white space, an optional sign,
// digits with an optional ".", an optional exponent (e or E), optional white space.
// Nothing when anything else is left or there is no digit; a magnitude beyond the
// double range reads as an infinity.
std::optional<double> ScanRealField(const QString& text);

}  // namespace orvane::ui

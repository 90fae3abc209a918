#include "ui/FieldText.h"

#include "core/NumberText.h"

#include <charconv>
#include <string>

namespace orvane::ui {
namespace {

constexpr int kRealPrecision = 15;

bool IsWhiteSpace(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Reads the longest prefix of text that a scanner of numbers takes.
class PrefixScanner {
public:
  explicit PrefixScanner(const QString& text) : text_(text) {}

  void SkipWhiteSpace() {
    while (At(IsWhiteSpace)) {
      ++end_;
    }
  }
  void TakeSign() {
    if (end_ < text_.size() && (text_[end_] == u'+' || text_[end_] == u'-')) {
      ++end_;
    }
  }
  // How many digits it took.
  qsizetype TakeDigits() {
    const qsizetype start = end_;
    while (At(IsDigit)) {
      ++end_;
    }
    return end_ - start;
  }
  // Takes an exponent only when it is complete: e or E, an optional sign, digits.
  void TakeExponent() {
    if (end_ >= text_.size() || (text_[end_] != u'e' && text_[end_] != u'E')) {
      return;
    }
    const qsizetype mark = end_;
    ++end_;
    TakeSign();
    if (TakeDigits() == 0) {
      end_ = mark;
    }
  }
  bool TakePoint() {
    if (end_ < text_.size() && text_[end_] == u'.') {
      ++end_;
      return true;
    }
    return false;
  }
  std::wstring Taken() const { return text_.left(end_).toStdWString(); }

private:
  bool At(bool (*test)(QChar)) const { return end_ < text_.size() && test(text_[end_]); }

  const QString& text_;
  qsizetype end_ = 0;
};

}  // namespace

QString FormatIntegerField(std::int32_t value) { return QString::number(value); }

QString FormatRealField(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::general, kRealPrecision);
  return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::optional<std::int32_t> ScanIntegerField(const QString& text) {
  PrefixScanner scanner(text);
  scanner.SkipWhiteSpace();
  scanner.TakeSign();
  if (scanner.TakeDigits() == 0) {
    return std::nullopt;
  }
  return ReadInteger(scanner.Taken());
}

std::optional<double> ScanRealField(const QString& text) {
  PrefixScanner scanner(text);
  scanner.SkipWhiteSpace();
  scanner.TakeSign();
  qsizetype digits = scanner.TakeDigits();
  if (scanner.TakePoint()) {
    digits += scanner.TakeDigits();
  }
  if (digits == 0) {
    return std::nullopt;
  }
  scanner.TakeExponent();
  return ReadReal(scanner.Taken());
}

}  // namespace orvane::ui

#include "ui/CoreText.h"

namespace orvane::ui {
namespace {

constexpr bool kWideHoldsEveryCharacter = sizeof(wchar_t) == 4;

}  // namespace

QString FromCoreText(std::wstring_view text) {
  QString result;
  result.reserve(static_cast<qsizetype>(text.size()));
  for (const wchar_t unit : text) {
    const auto code = static_cast<char32_t>(unit);
    if (QChar::requiresSurrogates(code)) {
      result.append(QChar(QChar::highSurrogate(code)));
      result.append(QChar(QChar::lowSurrogate(code)));
    } else {
      result.append(QChar(static_cast<char16_t>(code)));
    }
  }
  return result;
}

std::wstring ToCoreText(const QString& text) {
  std::wstring result;
  result.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar unit = text.at(i);
    // A 32-bit wchar_t holds the pair as one character; a 16-bit one (Windows) holds
    // the two halves as they are.
    if (kWideHoldsEveryCharacter && unit.isHighSurrogate() && i + 1 < text.size() &&
        text.at(i + 1).isLowSurrogate()) {
      result.push_back(static_cast<wchar_t>(QChar::surrogateToUcs4(unit, text.at(i + 1))));
      ++i;
    } else {
      result.push_back(static_cast<wchar_t>(unit.unicode()));
    }
  }
  return result;
}

}  // namespace orvane::ui

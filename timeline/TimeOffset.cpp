#include "timeline/TimeOffset.h"

#include <cstdlib>

namespace orvane::timeline {
namespace {

constexpr std::size_t kMostHourDigits = 2;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The value of text, all decimal digits (1 to maxDigits of them); -1 otherwise.
int Digits(std::wstring_view text, std::size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) {
    return -1;
  }
  int value = 0;
  for (wchar_t c : text) {
    if (!IsDigit(c)) {
      return -1;
    }
    value = value * 10 + (c - L'0');
  }
  return value;
}

}  // namespace

bool IsTimeOffset(int minutes) {
  return minutes >= kMinTimeOffset && minutes <= kMaxTimeOffset && minutes % kTimeOffsetStep == 0;
}

std::optional<int> ParseTimeOffset(std::wstring_view text) {
  int sign = 1;
  if (!text.empty() &&
      (text.front() == L'+' || text.front() == L'-' || text.front() == L'\u2212')) {
    sign = text.front() == L'+' ? 1 : -1;
    text.remove_prefix(1);
  }
  const std::size_t colon = text.find(L':');
  const int hours = Digits(text.substr(0, colon), kMostHourDigits);
  const int minutes = colon == std::wstring_view::npos ? 0 : Digits(text.substr(colon + 1), 2);
  if (hours < 0 || minutes < 0 || minutes >= 60 ||
      (colon != std::wstring_view::npos && text.size() - colon - 1 != 2)) {
    return std::nullopt;
  }
  const int offset = sign * (hours * 60 + minutes);
  if (!IsTimeOffset(offset)) {
    return std::nullopt;
  }
  return offset;
}

std::wstring FormatTimeOffset(int minutes) {
  const int size = std::abs(minutes);
  const int rest = size % 60;
  return (minutes < 0 ? L"-" : L"+") + std::to_wstring(size / 60) + (rest < 10 ? L":0" : L":") +
         std::to_wstring(rest);
}

std::wstring TimeAxisCaption(int minutes) {
  if (minutes == 0) {
    return L"GPS time";
  }
  return L"Local time (GPS " + FormatTimeOffset(minutes) + L")";
}

}  // namespace orvane::timeline

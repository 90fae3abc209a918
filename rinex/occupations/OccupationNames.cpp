#include "rinex/occupations/OccupationNames.h"

#include <algorithm>

namespace orvane {
namespace {

bool IsSafe(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
         c == L'-' || c == L'_';
}

std::wstring AsciiLowerCase(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
  });
  return text;
}

}  // namespace

std::wstring SafeFileStem(std::wstring_view pointName) {
  std::wstring stem(pointName.substr(0, kMaxOccupationStem));
  std::replace_if(stem.begin(), stem.end(), [](wchar_t c) { return !IsSafe(c); }, L'_');
  return stem.empty() ? L"point" : stem;
}

OccupationFileNames::OccupationFileNames(std::wstring extension)
    : extension_(std::move(extension)) {}

void OccupationFileNames::Reserve(std::wstring_view fileName) { Take(std::wstring(fileName)); }

std::wstring OccupationFileNames::Claim(std::wstring_view pointName) {
  const std::wstring stem = SafeFileStem(pointName);
  std::wstring fileName = stem + extension_;
  for (unsigned long long number = 2; !Take(fileName); ++number) {
    fileName = stem + L"_" + std::to_wstring(number) + extension_;
  }
  return fileName;
}

bool OccupationFileNames::Take(const std::wstring& fileName) {
  return taken_.insert(AsciiLowerCase(fileName)).second;
}

}  // namespace orvane

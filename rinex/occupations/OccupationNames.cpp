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

// Whether Windows takes stem, with or without an extension, for a device.
bool IsDeviceName(const std::wstring& stem) {
  const std::wstring lower = AsciiLowerCase(stem);
  for (const std::wstring_view device : {L"con", L"prn", L"aux", L"nul"}) {
    if (lower == device) {
      return true;
    }
  }
  return lower.size() == 4 && (lower.starts_with(L"com") || lower.starts_with(L"lpt")) &&
         lower[3] >= L'0' && lower[3] <= L'9';
}

}  // namespace

std::wstring SafeFileStem(std::wstring_view pointName) {
  std::wstring stem(pointName.substr(0, kMaxOccupationStem));
  std::replace_if(stem.begin(), stem.end(), [](wchar_t c) { return !IsSafe(c); }, L'_');
  if (stem.empty()) {
    return L"point";
  }
  return IsDeviceName(stem) ? stem + L"_" : stem;
}

OccupationFileNames::OccupationFileNames(std::wstring extension)
    : extension_(std::move(extension)) {}

void OccupationFileNames::Reserve(std::wstring_view fileName) { Take(std::wstring(fileName)); }

std::wstring OccupationFileNames::Claim(std::wstring_view pointName) {
  const std::wstring stem = SafeFileStem(pointName);
  std::wstring fileName = stem + extension_;
  if (Take(fileName)) {
    return fileName;
  }
  unsigned long long& number = nextNumber_.try_emplace(AsciiLowerCase(stem), 2).first->second;
  do {
    fileName = stem + L"_" + std::to_wstring(number++) + extension_;
  } while (!Take(fileName));
  return fileName;
}

bool OccupationFileNames::Take(const std::wstring& fileName) {
  return taken_.insert(AsciiLowerCase(fileName)).second;
}

}  // namespace orvane

#include "rinex/compressed/CompressedNames.h"

namespace orvane {
namespace {

wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool EndsWithIgnoringCase(std::wstring_view name, std::wstring_view suffix) {
  if (name.size() < suffix.size()) {
    return false;
  }
  const std::wstring_view end = name.substr(name.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (Lower(end[i]) != suffix[i]) {
      return false;
    }
  }
  return true;
}

// The ending of a compressed file's name (".gz", ".z"), or 0.
std::size_t CompressionSuffix(std::wstring_view name) {
  if (EndsWithIgnoringCase(name, L".gz")) {
    return 3;
  }
  return EndsWithIgnoringCase(name, L".z") ? 2 : 0;
}

// ".??" + letter: a RINEX 2 name's extension with that type letter (lower case).
bool HasRinex2Type(std::wstring_view name, wchar_t type) {
  const std::size_t n = name.size();
  return n >= 4 && name[n - 4] == L'.' && IsDigit(name[n - 3]) && IsDigit(name[n - 2]) &&
         Lower(name[n - 1]) == type;
}

// A RINEX 3 long name ending in extension whose data type (the letter before it) is O.
bool HasLongObsName(std::wstring_view name, std::wstring_view extension) {
  const std::size_t n = name.size();
  return n > extension.size() && EndsWithIgnoringCase(name, extension) &&
         Lower(name[n - extension.size() - 1]) == L'o';
}

bool IsCompactName(std::wstring_view name) {
  return HasRinex2Type(name, L'd') || HasLongObsName(name, L".crx");
}

// The plain name of a Compact RINEX name: the type letter "d" becomes "o", "crx" "rnx".
std::wstring CompactToPlain(std::wstring_view name) {
  std::wstring plain(name);
  const std::size_t n = plain.size();
  const bool upper = plain[n - 1] >= L'A' && plain[n - 1] <= L'Z';
  if (HasRinex2Type(name, L'd')) {
    plain[n - 1] = upper ? L'O' : L'o';
  } else if (EndsWithIgnoringCase(name, L".crx")) {
    plain.replace(n - 3, 3, upper ? L"RNX" : L"rnx");
  }
  return plain;
}

}  // namespace

CompressedObsName DescribeCompressedObsName(std::wstring_view fileName) {
  CompressedObsName result;
  result.plainName = std::wstring(fileName);
  const std::size_t suffix = CompressionSuffix(fileName);
  const std::wstring_view inner = fileName.substr(0, fileName.size() - suffix);
  const bool compact = IsCompactName(inner);
  const bool plainObs = HasRinex2Type(inner, L'o') || HasLongObsName(inner, L".rnx");
  if (!compact && !(plainObs && suffix > 0)) {
    return result;
  }
  result.compressed = true;
  result.plainName = compact ? CompactToPlain(inner) : std::wstring(inner);
  result.description = compact ? L"Compact RINEX" : L"RINEX";
  if (suffix == 3) {
    result.description += L" inside gzip";
  } else if (suffix == 2) {
    result.description += L" inside Unix compress (.Z)";
  }
  return result;
}

std::wstring PlainObservationName(std::wstring_view fileName, const ObservationLayers& layers) {
  std::wstring_view name = fileName;
  if (layers.gzip && EndsWithIgnoringCase(name, L".gz")) {
    name.remove_suffix(3);
  } else if (layers.unixCompress && EndsWithIgnoringCase(name, L".z")) {
    name.remove_suffix(2);
  }
  if (layers.compactRinex && (HasRinex2Type(name, L'd') || EndsWithIgnoringCase(name, L".crx"))) {
    return CompactToPlain(name);
  }
  return std::wstring(name);
}

}  // namespace orvane

#include "core/platform/AsciiText.h"

#include <iterator>

namespace orvane {

std::wstring WithoutLineEnds(std::wstring_view text) {
  std::wstring kept;
  kept.reserve(text.size());
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
               [](wchar_t c) { return c != L'\r' && c != L'\n'; });
  return kept;
}

}  // namespace orvane

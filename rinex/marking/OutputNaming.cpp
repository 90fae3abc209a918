#include "rinex/marking/OutputNaming.h"

namespace orvane {

std::wstring OutputName(std::wstring_view fileName, unsigned long long number) {
  const std::size_t cut = fileName.size() >= 4 ? fileName.size() - 4 : 0;
  return std::wstring(fileName.substr(0, cut)) + L"_" + std::to_wstring(number) +
         std::wstring(fileName.substr(cut));
}

}  // namespace orvane

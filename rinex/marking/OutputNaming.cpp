#include "rinex/marking/OutputNaming.h"

namespace orvane {

std::size_t ExtensionStart(std::wstring_view fileName) {
  return fileName.size() >= 4 ? fileName.size() - 4 : fileName.size();
}

std::wstring OutputName(std::wstring_view fileName, unsigned long long number) {
  const std::size_t cut = ExtensionStart(fileName);
  return std::wstring(fileName.substr(0, cut)) + L"_" + std::to_wstring(number) +
         std::wstring(fileName.substr(cut));
}

}  // namespace orvane

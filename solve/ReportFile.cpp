#include "solve/ReportFile.h"

#include "core/Error.h"
#include "core/PublishedOutput.h"
#include "core/platform/Path.h"

#include <memory>

namespace orvane::solve {

std::wstring NumberedReportName(const std::wstring& name, unsigned long long number) {
  if (number == 0) {
    return name;
  }
  const std::size_t dot = name.rfind(L'.');
  const std::size_t cut = dot == std::wstring::npos || dot == 0 ? name.size() : dot;
  return name.substr(0, cut) + L"_" + std::to_wstring(number) + name.substr(cut);
}

std::wstring PublishReport(std::wstring_view path, std::string_view bytes, ReportNaming naming,
                           platform::FileSystem& fileSystem) {
  const auto [folderPath, name] = platform::SplitPath(path);
  std::error_code error;
  const std::unique_ptr<platform::Folder> folder = fileSystem.OpenFolder(folderPath, error);
  if (!folder) {
    throw FileError(L"Cannot open the folder of", path, error);
  }
  PublishedOutput output(*folder, PublishedOutput::Kind::File, name);
  output.File().Write(bytes);
  if (naming == ReportNaming::Exact) {
    return output.PublishAs(name);
  }
  // Clang 14 cannot capture a structured binding: the lambda takes a named copy.
  const std::wstring fileName(name);
  return output.Publish(
      [&fileName](unsigned long long n) { return NumberedReportName(fileName, n); });
}

}  // namespace orvane::solve

#include "solve/InputFiles.h"

#include "core/Error.h"
#include "core/platform/AsciiText.h"
#include "core/platform/BufferedOutput.h"
#include "core/platform/Path.h"
#include "rinex/compressed/CompressedNames.h"
#include "rinex/compressed/ObservationText.h"
#include "rinex/format/RinexVersion.h"
#include "solve/SolveCancelled.h"

#include <string>

namespace orvane::solve {
namespace {

constexpr std::size_t kPieceSize = 1 << 16;

bool EndsWith(std::wstring_view name, std::wstring_view end, bool ignoreCase) {
  if (name.size() < end.size()) {
    return false;
  }
  const std::wstring_view tail = name.substr(name.size() - end.size());
  return ignoreCase ? EqualsIgnoringAsciiCase(tail, end) : tail == end;
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

bool HasCompressedName(std::wstring_view fileName) {
  if (EndsWith(fileName, L".Z", false) || EndsWith(fileName, L".gz", true) ||
      EndsWith(fileName, L".zip", true) || EndsWith(fileName, L".crx", true)) {
    return true;
  }
  const std::size_t n = fileName.size();
  return n >= 4 && fileName[n - 4] == L'.' && IsDigit(fileName[n - 3]) &&
         IsDigit(fileName[n - 2]) && (fileName[n - 1] == L'd' || fileName[n - 1] == L'D');
}

std::wstring PrepareEngineInput(std::wstring_view path, std::wstring_view role,
                                std::wstring_view tag, WorkFolder& work,
                                const std::function<bool()>& stop,
                                platform::FileSystem& fileSystem) {
  std::error_code error;
  std::unique_ptr<platform::ReadableFile> file = fileSystem.OpenForReading(path, error);
  if (!file) {
    throw FileError(L"Cannot open the " + std::wstring(role), path, DescribeOpenError(error));
  }
  ObservationLayers layers;
  const std::unique_ptr<DecodedFile> text = OpenObservationText(std::move(file), path, layers);
  std::string piece(kPieceSize, '\0');
  std::size_t size = text->Read(piece.data(), piece.size());
  if (DetectObsFileFormat(std::string_view(piece.data(), size)).kind == ObsFileKind::Zip) {
    throw Error(L"The " + std::wstring(role) + L" \"" + std::wstring(path) +
                L"\" is a zip archive, which Orvane does not read: unzip it first. Nothing "
                L"was solved.");
  }
  const std::wstring fileName = platform::SplitPath(path).fileName;
  if (!layers.Any() && !HasCompressedName(fileName)) {
    return std::wstring(path);
  }
  const std::wstring plainName = PlainObservationName(fileName, layers);
  const std::wstring copyName = HasCompressedName(plainName) ? std::wstring(tag) + L".rnx"
                                                             : std::wstring(tag) + L"-" + plainName;
  platform::BufferedOutput copy;
  if (const std::error_code created = copy.CreateNew(work.Folder(), copyName)) {
    throw FileError(L"Cannot create the decompressed copy of the " + std::wstring(role),
                    work.PathOf(copyName), created);
  }
  for (; size > 0; size = text->Read(piece.data(), piece.size())) {
    copy.Write(std::string_view(piece.data(), size));
    if (stop()) {
      throw SolveCancelled();
    }
  }
  copy.Close();
  return work.PathOf(copyName);
}

}  // namespace orvane::solve

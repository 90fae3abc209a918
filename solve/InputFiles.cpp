#include "solve/InputFiles.h"

#include "core/DL_ReadFile.h"
#include "core/Error.h"
#include "core/platform/AsciiText.h"
#include "core/platform/Path.h"
#include "rinex/format/RinexVersion.h"

namespace orvane::solve {
namespace {

bool EndsWith(std::wstring_view name, std::wstring_view end, bool ignoreCase) {
  if (name.size() < end.size()) {
    return false;
  }
  const std::wstring_view tail = name.substr(name.size() - end.size());
  return ignoreCase ? EqualsIgnoringAsciiCase(tail, end) : tail == end;
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

std::wstring Refusal(std::wstring_view path, std::wstring_view role, std::wstring_view what) {
  return L"The " + std::wstring(role) + L" \"" + std::wstring(path) + L"\" is " +
         std::wstring(what) +
         L": RTKLIB is never given a compressed file; decompress it first (gunzip, "
         L"uncompress or unzip; CRX2RNX for Compact RINEX). Nothing was solved.";
}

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

void CheckEngineInput(std::wstring_view path, std::wstring_view role,
                      platform::FileSystem& fileSystem) {
  if (HasCompressedName(platform::SplitPath(path).fileName)) {
    throw Error(Refusal(path, role, L"compressed (by its name)"));
  }
  DL_ReadFile input(fileSystem);
  if (input.Open(path) == 0) {
    throw FileError(L"Cannot open the " + std::wstring(role), path,
                    DescribeOpenError(input.OpenError()));
  }
  switch (DetectObsFileFormat(input.NextPiece()).kind) {
    case ObsFileKind::Gzip:
      throw Error(Refusal(path, role, L"gzip data"));
    case ObsFileKind::UnixCompress:
      throw Error(Refusal(path, role, L"Unix compress (.Z) data"));
    case ObsFileKind::Zip:
      throw Error(Refusal(path, role, L"a zip archive"));
    case ObsFileKind::CompactRinex:
      throw Error(Refusal(path, role, L"Compact RINEX (Hatanaka)"));
    default:
      return;
  }
}

}  // namespace orvane::solve

#include "rinex/format/RinexVersion.h"

#include "core/platform/AsciiText.h"
#include "core/NumberText.h"

#include <algorithm>
#include <string>

namespace orvane {
namespace {

constexpr std::string_view kRinexVersionLabel = "RINEX VERSION / TYPE";
constexpr std::string_view kCompactRinexLabel = "CRINEX VERS   / TYPE";
constexpr std::size_t kLabelStart = 60;  // column 61
constexpr std::size_t kVersionWidth = 9;
constexpr std::size_t kFileTypeIndex = 20;  // column 21
// Some editors put it before the first line; the columns count after it.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

bool HasLabel(std::string_view line, std::string_view label) {
  return EqualsIgnoringAsciiCase(line.substr(std::min(line.size(), kLabelStart), label.size()),
                                 label);
}

// Blanks, then digits with at most one ".", then blanks; 0 for anything else.
double ReadVersion(std::string_view field) {
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return 0.0;
  }
  const std::size_t last = field.find_last_not_of(' ');
  const std::string_view number = field.substr(first, last - first + 1);
  const bool wellFormed =
      std::count(number.begin(), number.end(), '.') <= 1 &&
      std::any_of(number.begin(), number.end(), IsAsciiDigit<char>) &&
      std::all_of(number.begin(), number.end(), [](char c) { return IsAsciiDigit(c) || c == '.'; });
  return wellFormed ? ReadReal(std::wstring(number.begin(), number.end())) : 0.0;
}

ObsFileKind KindOfFileType(char fileType) {
  switch (ToAsciiUpper(fileType)) {
    case 'O':
      return ObsFileKind::Observation;
    case 'N':  // GPS or, from version 3, any system
    case 'G':  // GLONASS, version 2
    case 'H':  // geostationary payload, version 2
    case 'B':  // SBAS broadcast, version 2
    case 'L':  // Galileo, version 2.12
      return ObsFileKind::Navigation;
    case 'M':
      return ObsFileKind::Meteorological;
    case 'C':
      return ObsFileKind::Clock;
    case ' ':  // says nothing: read as RINEX 2
      return ObsFileKind::Unrecognised;
    default:
      return ObsFileKind::OtherRinex;
  }
}

}  // namespace

ObsFileFormat DetectObsFileFormat(std::string_view firstLine) {
  ObsFileFormat format;
  if (StartsWith(firstLine, kUtf8ByteOrderMark)) {
    firstLine.remove_prefix(kUtf8ByteOrderMark.size());
  }
  if (StartsWith(firstLine, "\x1f\x8b")) {
    format.kind = ObsFileKind::Gzip;
  } else if (StartsWith(firstLine, "\x1f\x9d")) {
    format.kind = ObsFileKind::UnixCompress;
  } else if (StartsWith(firstLine, std::string_view("PK\x03\x04", 4))) {
    format.kind = ObsFileKind::Zip;
  } else if (HasLabel(firstLine, kCompactRinexLabel)) {
    format.kind = ObsFileKind::CompactRinex;
  } else if (HasLabel(firstLine, kRinexVersionLabel)) {
    format.version = ReadVersion(firstLine.substr(0, kVersionWidth));
    format.fileType = firstLine[kFileTypeIndex];
    format.kind = KindOfFileType(format.fileType);
  }
  return format;
}

bool IsReadableObsFile(const ObsFileFormat& format) {
  return format.kind == ObsFileKind::Observation || format.kind == ObsFileKind::Unrecognised;
}

RecordForm RecordFormOf(const ObsFileFormat& format) {
  const bool rinex3 = format.kind == ObsFileKind::Observation && format.version >= 3.0 &&
                      format.version < 5.0;
  return rinex3 ? RecordForm::Rinex3 : RecordForm::Rinex2;
}

std::wstring DescribeUnreadableObsFile(std::wstring_view path, const ObsFileFormat& format) {
  const std::wstring file = L"\"" + std::wstring(path) + L"\"";
  switch (format.kind) {
    case ObsFileKind::Unrecognised:
    case ObsFileKind::Observation:
      return {};
    case ObsFileKind::CompactRinex:
      return file + L" is a Compact RINEX (Hatanaka) file: it needs to be decompressed first "
                    L"(CRX2RNX turns it into an observation file).";
    case ObsFileKind::Gzip:
      return file + L" holds gzip-compressed data: it needs to be decompressed first.";
    case ObsFileKind::UnixCompress:
      return file + L" holds Unix-compressed (.Z) data: it needs to be decompressed first.";
    case ObsFileKind::Zip:
      return file + L" is a zip archive: the observation file needs to be extracted first.";
    case ObsFileKind::Navigation:
      return file + L" is a navigation file, not an observation file.";
    case ObsFileKind::Meteorological:
      return file + L" is a meteorological file, not an observation file.";
    case ObsFileKind::Clock:
      return file + L" is a clock file, not an observation file.";
    case ObsFileKind::OtherRinex: {
      const wchar_t type = static_cast<unsigned char>(format.fileType) < 0x80
                               ? static_cast<wchar_t>(format.fileType)
                               : L'?';
      return file + L" is a RINEX file of type \"" + std::wstring(1, type) +
             L"\", not an observation file.";
    }
  }
  return {};
}

}  // namespace orvane

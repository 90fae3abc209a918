#include "core/FieldBookContents.h"

#include "core/platform/AsciiText.h"
#include "core/DL_ReadFile.h"
#include "core/Error.h"

#include <array>

namespace orvane {
namespace {

constexpr std::array<std::string_view, 10> kTotalStationRecords = {"SP", "OC", "BK", "LS", "SS",
                                                                   "TR", "BD", "BR", "FD", "FS"};
// The other records of the RW5 format.
constexpr std::array<std::string_view, 16> kOtherRecords = {"JB", "MO", "GS", "GT", "--GS", "--GT",
                                                            "CD", "DL", "NE", "PN", "LN",   "SC",
                                                            "SG", "PT", "EL", "RS"};

template <std::size_t N>
bool OneOf(std::string_view type, const std::array<std::string_view, N>& types) {
  for (const std::string_view each : types) {
    if (EqualsIgnoringAsciiCase(type, each)) {
      return true;
    }
  }
  return false;
}

}  // namespace

FieldBookContents CountFieldBookRecords(std::wstring_view path, platform::FileSystem& fileSystem) {
  DL_ReadFile file(fileSystem);
  if (file.Open(path) == 0) {
    throw FileError(L"Cannot open the field book", path, DescribeOpenError(file.OpenError()));
  }
  FieldBookContents contents;
  for (std::string_view piece = file.NextPiece(); !piece.empty(); piece = file.NextPiece()) {
    if (piece.find_first_not_of(" \t\r\n") == std::string_view::npos) {
      continue;
    }
    ++contents.lines;
    const std::string_view type = piece.substr(0, piece.find_first_of(",\r\n"));
    if (EqualsIgnoringAsciiCase(type, "GPS")) {
      ++contents.gpsRecords;
    } else if (OneOf(type, kTotalStationRecords)) {
      ++contents.totalStationRecords;
    } else if (!type.starts_with("--") && !OneOf(type, kOtherRecords)) {
      continue;
    }
    ++contents.rw5Lines;
  }
  return contents;
}

std::wstring DescribeNoOccupations(const FieldBookContents& contents) {
  if (contents.lines == 0) {
    return L"It is empty.";
  }
  if (contents.rw5Lines == 0) {
    return L"It does not look like an RW5 field book: none of its " +
           std::to_wstring(contents.lines) + (contents.lines == 1 ? L" line" : L" lines") +
           L" is an RW5 record.";
  }
  if (contents.gpsRecords == 0 && contents.totalStationRecords > 0) {
    return L"It holds only total-station work (" + std::to_wstring(contents.totalStationRecords) +
           (contents.totalStationRecords == 1 ? L" record" : L" records") + L"), no GPS records.";
  }
  if (contents.gpsRecords > 0) {
    return contents.gpsRecords == 1 ? L"Its GPS record has no time record (GT)."
                                    : L"Its " + std::to_wstring(contents.gpsRecords) +
                                          L" GPS records have no time records (GT).";
  }
  return L"It has no GPS records.";
}

}  // namespace orvane

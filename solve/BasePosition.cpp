#include "solve/BasePosition.h"

#include "core/DL_ReadFile.h"
#include "core/Error.h"
#include "core/NumberText.h"

#include <algorithm>
#include <cmath>

namespace orvane::solve {
namespace {

constexpr std::size_t kLabelColumn = 60;

std::string_view Label(std::string_view line) {
  if (line.size() <= kLabelColumn) {
    return {};
  }
  std::string_view label = line.substr(kLabelColumn);
  const std::size_t end = label.find_last_not_of(" \t\r\n");
  return end == std::string_view::npos ? std::string_view() : label.substr(0, end + 1);
}

std::wstring Widen(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// count numbers from the start of text (the record's columns 1-60), all of them finite.
bool ReadNumbers(std::string_view text, double* values, int count) {
  std::wstring rest = Widen(text.substr(0, kLabelColumn));
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) {
    const NumberPrefix<double> number =
        ReadRealPrefix(std::wstring_view(rest).substr(at), ExponentLetters::E);
    if (number.length == 0 || !std::isfinite(number.value)) {
      return false;
    }
    values[i] = number.value;
    at += number.length;
  }
  return true;
}

std::wstring Coordinates(const EcefPosition& xyz) {
  return FormatFixed(xyz[0], 4) + L", " + FormatFixed(xyz[1], 4) + L", " + FormatFixed(xyz[2], 4);
}

}  // namespace

BaseHeader ReadBaseHeaderText(std::string_view header) {
  BaseHeader result;
  std::size_t start = 0;
  while (start < header.size()) {
    const std::size_t end = std::min(header.find('\n', start), header.size());
    const std::string_view line = header.substr(start, end - start);
    start = end + 1;
    const std::string_view label = Label(line);
    if (label == "END OF HEADER") {
      break;
    }
    if (label == "APPROX POSITION XYZ") {
      EcefPosition xyz{};
      if (ReadNumbers(line, xyz.data(), 3) && (xyz[0] != 0 || xyz[1] != 0 || xyz[2] != 0)) {
        result.approximatePosition = xyz;
      }
    } else if (label == "ANTENNA: DELTA H/E/N") {
      double height = 0.0;
      if (ReadNumbers(line, &height, 1)) {
        result.antennaHeight = height;
      }
    }
  }
  return result;
}

BaseHeader ReadBaseHeader(std::wstring_view path, platform::FileSystem& fileSystem) {
  DL_ReadFile input(fileSystem);
  if (input.Open(path) == 0) {
    throw FileError(L"Cannot open the base observation file", path,
                    DescribeOpenError(input.OpenError()));
  }
  // Header lines are 80 columns: a longer piece is no header record and is skipped whole.
  std::string header;
  for (std::string_view piece = input.NextPiece(); !piece.empty(); piece = input.NextPiece()) {
    if (!input.PieceContinuesLine()) {
      header.append(piece);
      if (Label(piece) == "END OF HEADER") {
        break;
      }
    }
  }
  return ReadBaseHeaderText(header);
}

BasePosition ChooseBasePosition(const std::optional<EcefPosition>& given, const BaseHeader& header,
                                std::wstring_view basePath) {
  BasePosition base;
  if (given) {
    base.source = BasePosition::Source::Given;
    base.antenna = *given;
    base.marker = *given;
    return base;
  }
  if (!header.approximatePosition) {
    throw Error(L"The base observation file \"" + std::wstring(basePath) +
                L"\" has no APPROX POSITION XYZ in its header: give the base antenna's "
                L"position with --base-position X,Y,Z (geocentric metres). Nothing was solved.");
  }
  base.source = BasePosition::Source::Header;
  base.marker = *header.approximatePosition;
  base.antennaHeight = header.antennaHeight.value_or(0.0);
  base.headerHasAntennaHeight = header.antennaHeight.has_value();
  base.antenna = AlongNormal(base.marker, base.antennaHeight);
  return base;
}

std::wstring DescribeBasePosition(const BasePosition& base, std::wstring_view basePath) {
  if (base.source == BasePosition::Source::Given) {
    return L"Base antenna at " + Coordinates(base.antenna) + L" (given by the user)";
  }
  return L"Base antenna at " + Coordinates(base.antenna) + L": the marker " +
         Coordinates(base.marker) + L" (APPROX POSITION XYZ of \"" + std::wstring(basePath) +
         L"\") " +
         (base.headerHasAntennaHeight
              ? L"raised by its ANTENNA: DELTA H of " + FormatFixed(base.antennaHeight, 4) + L" m"
              : std::wstring(L"as it stands: the header has no ANTENNA: DELTA H"));
}

std::optional<EcefPosition> ParseBasePosition(std::wstring_view text) {
  EcefPosition xyz{};
  std::size_t at = 0;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    const NumberPrefix<double> number = ReadRealPrefix(text.substr(at), ExponentLetters::E);
    if (number.length == 0 || !std::isfinite(number.value)) {
      return std::nullopt;
    }
    xyz[axis] = number.value;
    at += number.length;
    at = std::min(text.find_first_not_of(L" \t", at), text.size());
    if (axis < 2) {
      if (at >= text.size() || text[at] != L',') {
        return std::nullopt;
      }
      ++at;
    }
  }
  return at == text.size() ? std::optional<EcefPosition>(xyz) : std::nullopt;
}

}  // namespace orvane::solve

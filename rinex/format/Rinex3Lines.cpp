#include "rinex/format/Rinex3Lines.h"

#include "core/platform/AsciiText.h"
#include "core/NumberText.h"
#include "rinex/format/ObsLines.h"

#include <algorithm>

namespace orvane {
namespace {

constexpr std::size_t kYearFirstColumn = 3;
constexpr std::size_t kYearLastColumn = 6;
// Points hold the calendar year minus this.
constexpr std::int32_t kPointYearBase = 2000;

std::wstring_view Columns(std::wstring_view text, std::size_t first, std::size_t last) {
  if (text.size() < first) {
    return {};
  }
  return text.substr(first - 1, last - first + 1);
}

}  // namespace

bool IsRinex3EpochLine(std::wstring_view text) {
  if (text.empty() || text.front() != L'>') {
    return false;
  }
  const std::wstring_view year = Columns(text, kYearFirstColumn, kYearLastColumn);
  return std::any_of(year.begin(), year.end(), IsAsciiDigit<wchar_t>);
}

bool IsRinex3EpochPieceSlowly(std::string_view piece, std::wstring& scratch) {
  return IsRinex3EpochLine(TextViewPrefix(piece, kYearLastColumn, scratch));
}

EpochTime ParseRinex3EpochLine(std::wstring_view text) {
  EpochTime time;
  time.year = ReadInteger(Columns(text, kYearFirstColumn, kYearLastColumn)) - kPointYearBase;
  time.month = ReadInteger(Columns(text, 8, 9));
  time.day = ReadInteger(Columns(text, 11, 12));
  time.hour = ReadInteger(Columns(text, 14, 15));
  time.minute = ReadInteger(Columns(text, 17, 18));
  time.second = ReadReal(Columns(text, 19, 29));
  return time;
}

}  // namespace orvane

#include "rinex/format/ObsLines.h"

#include "core/platform/AsciiText.h"
#include "core/NumberText.h"
#include "core/platform/TextCodec.h"

#include <algorithm>
#include <cstdint>

namespace orvane {
namespace {

// The epoch test on any kind of character: column 3 not blank, 4 blank, 6 not blank,
// 7 blank. The end of the text reads as a non-blank; a column beyond that is not there,
// and the line is then no epoch line.
template <typename Char>
bool HasEpochColumns(std::basic_string_view<Char> text) {
  struct Test {
    std::size_t column;
    bool blank;
  };
  constexpr Test kTests[] = {{3, false}, {4, true}, {6, false}, {7, true}};
  for (const Test& test : kTests) {
    if (test.column > text.size() + 1) {
      return false;
    }
    const bool blank = test.column <= text.size() && text[test.column - 1] == Char{' '};
    if (blank != test.blank) {
      return false;
    }
  }
  return true;
}

bool IsAscii(std::string_view bytes) { return AsciiPrefixLength(bytes) == bytes.size(); }

std::wstring_view Columns(std::wstring_view text, std::size_t first, std::size_t last) {
  if (text.size() < first) {
    return {};
  }
  return text.substr(first - 1, last - first + 1);
}

}  // namespace

std::wstring_view HeaderLabel(std::wstring_view text) { return Columns(text, 61, 80); }

bool LabelEquals(std::wstring_view label, std::wstring_view constant) {
  return EqualsIgnoringAsciiCase(label, constant);
}

bool IsEndOfHeaderLabel(std::wstring_view label) {
  constexpr std::wstring_view kWords = L"END OF HEADER";
  if (label.size() < kWords.size() || !LabelEquals(label.substr(0, kWords.size()), kWords)) {
    return false;
  }
  const std::wstring_view rest = label.substr(kWords.size());
  return rest.find_first_not_of(L" \r\n") == std::wstring_view::npos;
}

bool IsEpochLine(std::wstring_view text) { return HasEpochColumns(text); }

bool IsEpochPieceSlowly(std::string_view piece, std::wstring& scratch) {
  constexpr std::size_t kTestedColumns = 7;
  if (piece.size() < sizeof(std::uint64_t) && IsAscii(piece)) {
    return HasEpochColumns(piece);
  }
  return HasEpochColumns(TextViewPrefix(piece, kTestedColumns, scratch));
}

EpochTime ParseEpochLine(std::wstring_view text) {
  EpochTime time;
  time.year = ReadInteger(Columns(text, 1, 3));
  // RINEX 2 two-digit years 80 to 99 are 1980 to 1999; a point's year is less 2000.
  if (time.year >= 80 && time.year <= 99) {
    time.year -= 100;
  }
  time.month = ReadInteger(Columns(text, 4, 6));
  time.day = ReadInteger(Columns(text, 7, 9));
  time.hour = ReadInteger(Columns(text, 10, 12));
  time.minute = ReadInteger(Columns(text, 13, 15));
  time.second = ReadReal(Columns(text, 16, 26));
  return time;
}

int CompareEpochTime(const EpochTime& a, const EpochTime& b) {
  const std::int32_t left[] = {a.year, a.month, a.day, a.hour, a.minute};
  const std::int32_t right[] = {b.year, b.month, b.day, b.hour, b.minute};
  for (std::size_t i = 0; i < std::size(left); ++i) {
    if (left[i] != right[i]) {
      return left[i] > right[i] ? 1 : -1;
    }
  }
  if (a.second > b.second) {
    return 1;
  }
  return a.second == b.second ? 0 : -1;
}

bool EpochTimeEquals(const EpochTime& a, const EpochTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second;
}

std::wstring_view TextViewPrefix(std::string_view piece, std::size_t maxChars,
                                 std::wstring& scratch) {
  const std::string_view head = piece.substr(0, maxChars);
  if (IsAscii(head)) {
    // Widened in place: assign from char iterators would build a temporary string first,
    // an allocation per line.
    scratch.resize(head.size());
    std::copy(head.begin(), head.end(), scratch.begin());
    return scratch;
  }
  scratch = platform::DecodeTextPrefix(piece, maxChars);
  return scratch;
}

}  // namespace orvane

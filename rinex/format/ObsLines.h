#pragma once
// What Orvane reads from the lines of a RINEX 2 observation file: the label of header
// lines, the test that tells epoch lines from the other lines of the data section, the
// time of an epoch line, and the order of epoch times.
//
// Columns are 1-based positions in the text view of a line: its bytes decoded with
// platform::DecodeText, line end included. Blank means the space character only.

#include "core/GPSMarkerPoint.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace orvane {

inline constexpr std::wstring_view kAntennaDeltaLabel = L"ANTENNA: DELTA H/E/N";

// Columns 61 to 80 of text: fewer when the text ends sooner, none when it has 60
// characters or fewer. Line-end characters inside those columns belong to the label.
std::wstring_view HeaderLabel(std::wstring_view text);

// label equals constant, ignoring the case of ASCII letters; other characters exactly.
bool LabelEquals(std::wstring_view label, std::wstring_view constant);

// The label ends the header: "END OF HEADER" in any case, then only blanks and
// line-end characters, or nothing (most real files trim the blanks after it).
bool IsEndOfHeaderLabel(std::wstring_view label);

// True when column 3 is not a blank, column 4 is, column 6 is not and column 7 is.
// The end of the text reads as a non-blank; a text too short to reach a tested column
// (the end lies more than one position before it) is not an epoch line.
bool IsEpochLine(std::wstring_view text);

// IsEpochPiece for pieces that IsEpochPiece does not settle on its bytes alone.
bool IsEpochPieceSlowly(std::string_view piece, std::wstring& scratch);

// IsEpochLine of the text view of piece, tested on the bytes themselves when the
// tested columns are ASCII (scratch: room for a decoded view when they are not).
// Inline: it runs for every line of the data section.
inline bool IsEpochPiece(std::string_view piece, std::wstring& scratch) {
  // With its first eight bytes ASCII, a line's first seven characters are those bytes.
  std::uint64_t head = 0;
  if (piece.size() >= sizeof head) {
    std::memcpy(&head, piece.data(), sizeof head);
    if ((head & 0x8080808080808080u) == 0) {
      return piece[2] != ' ' && piece[3] == ' ' && piece[5] != ' ' && piece[6] == ' ';
    }
  }
  return IsEpochPieceSlowly(piece, scratch);
}

// The time of an epoch line: year in columns 1-3, month 4-6,
// day 7-9, hour 10-12, minute 13-15 as integers, second 16-26 as a real number; each
// field shorter or empty when the text ends sooner (reading as 0 then). The year is
// told as a point's is, the calendar year less 2000: RINEX 2 two-digit years 80 to 99
// are 1980 to 1999 and read as -20 to -1; 0 to 79 stay as they are.
EpochTime ParseEpochLine(std::wstring_view text);

// 1 when a is later than b, 0 when equal, -1 when earlier: year, month, day, hour and
// minute as signed integers, then second (-1 also when either second is not a number).
int CompareEpochTime(const EpochTime& a, const EpochTime& b);

// Every field equal, the seconds as doubles.
bool EpochTimeEquals(const EpochTime& a, const EpochTime& b);

// The first maxChars characters of the text view of piece. Lines whose leading bytes
// are ASCII, as RINEX lines are, are widened without a full decode; scratch holds the
// characters and must outlive the view.
std::wstring_view TextViewPrefix(std::string_view piece, std::size_t maxChars,
                                 std::wstring& scratch);

}  // namespace orvane

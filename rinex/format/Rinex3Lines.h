#pragma once
// The epoch records of RINEX 3 and 4 observation files: the test that tells them from
// the other lines of the data section, and their time.
//
// An epoch record reads "> yyyy mm dd hh mm ss.sssssss  fnnn...": ">" in column 1, the
// four-digit year in columns 3-6, month 8-9, day 11-12, hour 14-15, minute 17-18,
// seconds 19-29, the epoch flag in column 32 and the record count in 33-35. Columns are
// 1-based positions in the text view of a line (its bytes decoded with
// platform::DecodeText, line end included), as in rinex/format/ObsLines.h.

#include "core/GPSMarkerPoint.h"

#include <string>
#include <string_view>

namespace orvane {

// True when column 1 is ">" and one of columns 3-6 (the year field) is a decimal digit.
// An event record with a blank time is no epoch line: like every other line of the
// data section, it is copied as it is.
bool IsRinex3EpochLine(std::wstring_view text);

// IsRinex3EpochPiece for pieces whose year field is not plain ASCII.
bool IsRinex3EpochPieceSlowly(std::string_view piece, std::wstring& scratch);

// IsRinex3EpochLine of the text view of piece, tested on its bytes when they are ASCII
// (scratch: room for a decoded view when they are not). Inline: it runs for every line
// of the data section, and most lines fail on their first byte.
inline bool IsRinex3EpochPiece(std::string_view piece, std::wstring& scratch) {
  if (piece.empty() || piece.front() != '>') {
    return false;  // in every ASCII-compatible character set, byte 1 starts column 1
  }
  return IsRinex3EpochPieceSlowly(piece, scratch);
}

// The time of an epoch line in the form marker points hold it: year is the four-digit
// year of columns 3-6 minus 2000 (5 for 2005, -1 for 1999), then month, day, hour and
// minute as integers and the seconds as a real number. A field that the text ends
// before, or that holds no number, reads as 0 (the year field as -2000).
EpochTime ParseRinex3EpochLine(std::wstring_view text);

}  // namespace orvane

#pragma once
// occupations.csv: the list of a folder of occupations, one row per point of the field
// book, in field book order, marked or not.
//
// RFC 4180: fields separated by commas, every row (the header row too) ends with CR LF,
// a field holding a comma, a double quote, CR or LF is enclosed in double quotes with its
// double quotes doubled. Text is UTF-8 (no byte-order mark) whatever the locale; a name
// byte that was not valid text is read as Windows-1252 (platform::EncodeUtf8). Numbers use "." and four decimals (metres).
// Times are GPS time, "yyyy-mm-dd hh:mm:ss", with the second's fraction after a "." when
// it has one (up to 7 decimals, trailing zeros left out).

#include "core/GPSMarkerPoint.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

inline constexpr std::wstring_view kOccupationsCsvName = L"occupations.csv";

// What became of one point.
struct OccupationRow {
  const GPSMarkerPoint* point = nullptr;  // name, antenna height, x, y, z, start and end
  std::wstring outcome;                   // in the words of the command line
  std::wstring fileName;                  // empty when the point has no file
  std::uint64_t epochs = 0;               // epoch lines in its file
  std::optional<EpochTime> firstEpoch;    // four-digit years; none when it has no epoch
  std::optional<EpochTime> lastEpoch;
};

// The header row.
std::string OccupationsCsvHeader();

// The row of one point.
std::string OccupationsCsvRow(const OccupationRow& row);

// One field as RFC 4180 writes it (quoted only when it must be).
std::string CsvField(std::string_view utf8);

// time (with its calendar year in year) in the format above.
std::string CsvTime(const EpochTime& time);

}  // namespace orvane

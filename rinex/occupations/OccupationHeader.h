#pragma once
// The header of one occupation's file: the input's header with the point's own records.
//
// In every record of these labels (matched in columns 61-80, ASCII case ignored,
// trailing blanks and line ends ignored) the record is replaced by one of ours:
//   MARKER NAME           the point's name without line-end characters, cut to 60
//                         characters, left-justified in columns 1-60
//   APPROX POSITION XYZ   the point's x, y, z as "%14.4f" each
//   ANTENNA: DELTA H/E/N  the point's antenna height, 0, 0 as "%14.4f" each
//   TIME OF FIRST OBS     firstEpoch, as "%6d" year month day hour minute and "%13.7f"
//   TIME OF LAST OBS      second; the year with four digits; columns 49-51 (the time
//                         system) copied from the input's record
// A header without MARKER NAME, APPROX POSITION XYZ, ANTENNA: DELTA H/E/N or TIME OF
// LAST OBS gets that record, in this order, before its END OF HEADER line (an added
// TIME OF LAST OBS takes the time system of TIME OF FIRST OBS); TIME OF FIRST OBS is
// only replaced. Every other line is copied byte for byte. Our records have
// the label padded to column 80 and end with CR LF; text is encoded with ToAnsi.
//
// A number too wide for its field fills the field with "*", as Fortran's formatted
// output does, so that the length of the result never depends on the times: the writer
// writes the header before the occupation's epochs are known and writes it again, over
// the first, once they are.

#include "core/GPSMarkerPoint.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// time, read from an epoch line (year less 2000), with its full calendar year.
EpochTime WithFourDigitYear(EpochTime time);

// inputHeader: the input's lines from the first through its END OF HEADER line, each
// with its line end as read. firstEpoch, lastEpoch: epoch-line times (years less 2000).
std::string OccupationHeader(std::string_view inputHeader, const GPSMarkerPoint& point,
                             const EpochTime& firstEpoch, const EpochTime& lastEpoch);

}  // namespace orvane

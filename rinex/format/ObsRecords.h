#pragma once
// The records Orvane writes into RINEX observation files, byte for byte: in RINEX 2
// form, and the events in the RINEX 3 form for RINEX 3 and 4 files.
//
// Numbers are formatted as "%14.4f" (four decimals, "." whatever the locale, right-
// justified in 14 columns; a wider value widens its field; a value exactly halfway
// rounds away from zero). Every generated line ends with CR LF, whatever the input's
// line ends are; generated text is encoded with ToAnsi.

#include "core/GPSMarkerPoint.h"

#include <string>
#include <string_view>

namespace orvane {

// text in the output character set: that of the line decoding (platform::EncodeText),
// characters it cannot represent becoming '?'.
std::string ToAnsi(std::wstring_view text);

// The header's "ANTENNA: DELTA H/E/N" record with height H and zero eccentricities:
// H, 0.0000, 0.0000 in columns 1-42, 18 blanks, the label in 61-80, CR LF (82 bytes).
std::string HeaderAntennaRecord(double antennaHeight);

// The new-site-occupation event of point (epoch flag 3 in column 29, three records
// follow in column 32, blank date), then its three records:
//   "POINT" + name padded with blanks to 55 characters + "MARKER NAME"
//   x, y, z + 18 blanks + "APPROX POSITION XYZ"
//   antennaHeight, 0.0000, 0.0000 + 18 blanks + "ANTENNA: DELTA H/E/N"
// The name's CR and LF characters are left out, so that no record breaks a line.
std::string NewSiteOccupationEvent(const GPSMarkerPoint& point);

// The start-moving event: epoch flag 2 in column 29 and nothing else.
std::string StartMovingEvent();

// NewSiteOccupationEvent in RINEX 3 form: ">" in column 1, a blank time through column
// 31 (allowed for events without a significant epoch), flag 3 in column 32, the count
// of records that follow in columns 33-35 ("  3"), then the same three records.
std::string Rinex3NewSiteOccupationEvent(const GPSMarkerPoint& point);

// The start-moving event in RINEX 3 form: ">", blanks through column 31, flag 2 in
// column 32, no record count (nothing follows).
std::string Rinex3StartMovingEvent();

}  // namespace orvane

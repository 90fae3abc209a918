#pragma once
// Epoch lines of either record form (rinex/format/RinexVersion.h): the one place that says
// which test and which time reading a RINEX 2 or a RINEX 3 data section takes, for the
// marking pass and for the scan that only looks.

#include "core/GPSMarkerPoint.h"
#include "rinex/format/RinexVersion.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane {

// IsEpochPiece (RINEX 2) or IsRinex3EpochPiece (RINEX 3). scratch: as there.
bool IsEpochPieceOf(RecordForm form, std::string_view piece, std::wstring& scratch);

// The time of an epoch line of form: ParseEpochLine or ParseRinex3EpochLine of its text.
EpochTime EpochTimeOf(RecordForm form, std::string_view piece, std::wstring& scratch);

// The epoch flag and the record count (satellites for flags 0, 1 and 6) of an epoch
// line of form; a blank or missing field reads as ' ' and 0.
char EpochFlagOf(RecordForm form, std::string_view piece);
unsigned EpochRecordCountOf(RecordForm form, std::string_view piece);

// Epoch flags 0 (or blank), 1 (power failure before) and 6 (cycle slips) carry
// observations; 2 to 5 are events whose records are header lines or special records.
bool CarriesObservations(char epochFlag);

}  // namespace orvane

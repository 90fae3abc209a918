#pragma once
// The marker point: one static GPS occupation read from a field book.
//
// Units: lengths in metres, angles in decimal degrees, times in GPS time (no leap
// seconds). Plain values: copying a point copies every field, the name included.

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

// A calendar date and time in GPS time. Inside a GPSMarkerPoint, year is the calendar
// year minus 2000 (12 for 2012, -1 for 1999), which is also the two-digit year of
// RINEX 2 epoch lines. Compared only with CompareEpochTime and EpochTimeEquals.
struct EpochTime {
  std::int32_t year = 0;
  std::int32_t month = 0;   // 1 to 12 as the conversion gives it; the editor stores any
  std::int32_t day = 0;     // 1 to 31
  std::int32_t hour = 0;    // 0 to 23
  std::int32_t minute = 0;  // 0 to 59
  double second = 0.0;      // 0 <= second < 60, a fraction allowed
};

struct GPSMarkerPoint {
  std::int32_t valid = 0;  // 1: a live point; 0: empty, or the editor's request to delete it
  std::wstring name;       // as the field book gives it, nothing trimmed
  double antennaHeight = 0.0;
  double latitude = 0.0;   // geodetic, north positive
  double longitude = 0.0;  // east positive
  double ellipsoidHeight = 0.0;
  double x = 0.0;  // geocentric on WGS 84, computed once at import; edited directly after
  double y = 0.0;
  double z = 0.0;
  EpochTime startTime;  // start of the occupation
  EpochTime endTime;    // end of the occupation
};

// The working array of marker points, in field book order.
using MarkerPointArray = std::vector<GPSMarkerPoint>;

}  // namespace orvane

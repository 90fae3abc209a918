#pragma once
// The three numeric conversions that turn what a field book stores into a marker point.
// Free functions of their arguments alone: no state, any thread. None fails.
// All arithmetic is IEEE double; the constants and the order of operations are fixed,
// so results are reproducible to the last bit.

#include "core/GPSMarkerPoint.h"

#include <cstdint>

namespace orvane {

inline constexpr double kPi = 3.141592653589793;

// An angle in packed degrees-minutes-seconds form, +-DDD.MMSSsss (40.303012 is
// 40 deg 30' 30.12"), to radians, keeping the sign. Minutes and seconds of 60 and more
// are added up as they stand (12.5960 gives 13 deg). Values below 1e-10, zero included,
// take the negative path, so 0 gives -0.0; magnitudes up to 1e-9 give zero. Every
// non-zero result carries a bias of about 2.8e-12 degrees from the rounding guards that
// make values like 40.3030 split into 30' 30" rather than 30' 29.99...".
double DmsToRadians(double value);

// Latitude and longitude in decimal degrees and ellipsoidal height in metres on WGS 84
// to geocentric X, Y, Z in metres, written to xyz[0], xyz[1], xyz[2].
void GeodeticToECEF(double latitude, double longitude, double height, double* xyz);

// A GPS week (whole weeks since 6 January 1980, no roll-over; a wider number is taken
// modulo 65536) and seconds of that week to calendar time, with the full year in
// result.year. For seconds in [0, 604800) every field is in its calendar range; seconds
// outside it keep the algorithm's result (dates move by whole days, hours may leave
// 0 to 23). Fills every field of result and returns 1.
int GpsTimeToCalendar(double secondsOfWeek, std::uint16_t week, EpochTime& result);

// The days of month (1 to 12) of the full calendar year year; 0 for a month outside 1 to 12.
int DaysInMonth(int year, int month);

// GpsTimeToCalendar's inverse: the seconds since the start of GPS time (1980-01-06
// 00:00:00) of time, whose year is the full calendar year and whose fields are in their
// calendar ranges. Days before the start of GPS time give negative seconds.
double CalendarToGpsSeconds(const EpochTime& time);

// Geocentric X, Y, Z in metres on WGS 84 to latitude and longitude in decimal degrees and
// ellipsoidal height in metres (GeodeticToECEF's inverse, to well under a millimetre for
// points within 10 km of the ellipsoid), written to geodetic[0], [1], [2]. The centre of
// the Earth gives latitude 90 (the sign of z), longitude 0.
void ECEFToGeodetic(double x, double y, double z, double* geodetic);

}  // namespace orvane

#pragma once
// The numeric conversions that turn what a field book stores into a marker point, and
// back from geocentric coordinates to geodetic ones and local east/north/up directions.
// Free functions of their arguments alone: no state, any thread. None fails.
// All arithmetic is IEEE double; the constants and the order of operations are fixed,
// so results are reproducible to the last bit.

#include "core/GPSMarkerPoint.h"

#include <array>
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

// Geocentric X, Y, Z in metres on WGS 84.
using EcefPosition = std::array<double, 3>;

// Latitude and longitude in decimal degrees, ellipsoidal height in metres, on WGS 84.
struct GeodeticPosition {
  double latitude = 0.0;
  double longitude = 0.0;
  double height = 0.0;
};

// The inverse of GeodeticToECEF, iterated to a fixed point: within a micrometre of height
// and 1e-11 degrees from 100 km below the ellipsoid to beyond GNSS orbits. A point on the
// polar axis takes longitude 0.
GeodeticPosition EcefToGeodetic(const EcefPosition& xyz);

// The unit vector of the ellipsoid's normal (the local vertical, pointing up) at latitude
// and longitude in decimal degrees, in geocentric axes.
EcefPosition UpDirection(double latitude, double longitude);

// xyz moved distance metres along the ellipsoid normal through it (up when positive). The
// normal through a point is the same line at every height, so the result's ellipsoidal
// height differs by distance and its latitude and longitude are those of xyz.
EcefPosition AlongNormal(const EcefPosition& xyz, double distance);

// Local offsets in metres, east, north and up, of a geocentric difference at latitude and
// longitude in decimal degrees.
struct LocalOffset {
  double east = 0.0;
  double north = 0.0;
  double up = 0.0;
};
LocalOffset EcefToLocal(const EcefPosition& difference, double latitude, double longitude);

// A GPS week (whole weeks since 6 January 1980, no roll-over; a wider number is taken
// modulo 65536) and seconds of that week to calendar time, with the full year in
// result.year. For seconds in [0, 604800) every field is in its calendar range; seconds
// outside it keep the algorithm's result (dates move by whole days, hours may leave
// 0 to 23). Fills every field of result and returns 1.
int GpsTimeToCalendar(double secondsOfWeek, std::uint16_t week, EpochTime& result);

}  // namespace orvane

#pragma once
// WGS 84 positions for the synthetic survey: geodetic and geocentric, the local up
// direction, elevation angles and the packed degrees-minutes-seconds text of a field book.
// Angles in decimal degrees unless named otherwise, lengths in metres.

#include "tests/support/gnss/GpsEphemeris.h"

#include <string>

namespace orvane::gnss {

struct Geodetic {
  double latitude = 0.0;   // north positive
  double longitude = 0.0;  // east positive
  double height = 0.0;     // above the ellipsoid
};

// Geocentric X, Y, Z of a geodetic position (the core's GeodeticToECEF).
Vector3 ToEcef(const Geodetic& position);

// The geodetic position of geocentric X, Y, Z, to well below a micrometre.
Geodetic ToGeodetic(const Vector3& ecef);

// The elevation angle in radians of target (ECEF) seen from observer, above the plane
// normal to the ellipsoid at the observer.
double ElevationOf(const Vector3& target, const Geodetic& observer);

// An angle as a field book writes it, packed +-DDD.MMSSssssss (seconds to six
// decimals, 0.03 mm on the ground), e.g. "35.0939150100".
std::string PackedDms(double degrees);

}  // namespace orvane::gnss

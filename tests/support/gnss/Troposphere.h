#pragma once
// The one atmospheric delay in the synthetic observations: the hydrostatic troposphere
// that RTKLIB's relative positioning always subtracts, whatever its troposphere option
// (zdres in rtkpos.c): Saastamoinen's zenith delay of a standard atmosphere with no
// humidity, mapped with Niell's hydrostatic mapping function, as RTKLIB computes them.
// Without it in the data, rnx2rtkp's heights would come out a few millimetres off.

#include "tests/support/gnss/Geodesy.h"
#include "tests/support/gnss/GpsEphemeris.h"

namespace orvane::gnss {

// The slant hydrostatic delay in metres at receiver for a satellite at elevation
// (radians) at time t; 0 below the horizon or outside RTKLIB's height range.
double HydrostaticDelay(const Geodetic& receiver, double elevation, GpsTime t);

}  // namespace orvane::gnss

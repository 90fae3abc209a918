#pragma once
// The text of a RINEX 2.11 GPS observation file: the header and one record per epoch
// (flag 0, no receiver clock offset), observations C1 P2 L1 L2 and, when asked, S1 S2.
// Ranges in metres, phases in cycles, signal strengths in dB-Hz; loss-of-lock and
// signal-strength indicators are left blank.

#include "tests/support/gnss/GpsEphemeris.h"

#include <string>
#include <vector>

namespace orvane::gnss {

struct ObsHeader {
  std::string markerName;
  std::string receiverType;
  std::string antennaType;      // up to 20 characters, as in an ANTEX name
  Vector3 approxPosition{};     // APPROX POSITION XYZ
  double interval = 1.0;        // s
  bool signalStrength = false;  // S1 and S2 after the four observations
};

struct SatelliteObs {
  int prn = 0;
  double c1 = 0.0, p2 = 0.0;  // m
  double l1 = 0.0, l2 = 0.0;  // cycles
  double s1 = 0.0, s2 = 0.0;  // dB-Hz
};

struct ObsEpoch {
  GpsTime time;
  std::vector<SatelliteObs> satellites;
};

// The whole file; TIME OF FIRST OBS and TIME OF LAST OBS come from the first and last of
// epochs (which must not be empty).
std::string Rinex2ObsText(const ObsHeader& header, const std::vector<ObsEpoch>& epochs);

}  // namespace orvane::gnss

#include "solve/AntennaHeight.h"

namespace orvane::solve {

L1Height PhaseCentreHeight(const GPSMarkerPoint& point, const AntennaNote& note) {
  return HeightOfL1PhaseCentre(point, note);
}

}  // namespace orvane::solve

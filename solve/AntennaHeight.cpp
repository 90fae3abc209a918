#include "solve/AntennaHeight.h"

namespace orvane::solve {

double PhaseCentreHeight(const GPSMarkerPoint& point) { return point.antennaHeight; }

}  // namespace orvane::solve

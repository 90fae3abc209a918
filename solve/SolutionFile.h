#pragma once
// The solution file rnx2rtkp writes with the options of EngineConfiguration.h: comment
// lines starting with "%", then one line per epoch with a solution,
//
//   yyyy/mm/dd hh:mm:ss.sss  x  y  z  Q  ns  sdx sdy sdz sdxy sdyz sdzx  age  ratio
//
// in GPS time, geocentric metres on WGS 84 (of the rover's antenna as the engine sees
// it), Q the quality (1 fixed, 2 float, 4 DGPS, 5 single), ns the satellites used and
// ratio the ambiguity validation ratio (0 when no fix was tried).

#include "core/Conversions.h"
#include "core/GPSMarkerPoint.h"

#include <string_view>
#include <vector>

namespace orvane::solve {

inline constexpr int kFixedQuality = 1;

struct SolutionEpoch {
  EpochTime time;  // GPS time; year less 2000, as a marker point's
  EcefPosition position{};
  int quality = 0;
  int satellites = 0;
  double ratio = 0.0;
};

// The epochs of a solution file's text, in file order. Blank lines and "%" lines are
// skipped. Errors throw orvane::Error naming path and the line's number when a line has
// fewer than the 15 fields above or a field is no number where one is due.
std::vector<SolutionEpoch> ParseSolutionText(std::string_view text, std::wstring_view path);

}  // namespace orvane::solve

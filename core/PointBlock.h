#pragma once
// The ten lines that show one marker point in the point list and in `orvane-cli points`.
//
// Line 1 is "Point " and the name; lines 2 to 10 start with 13 spaces. Numbers use "."
// and round to the digits shown, a value exactly halfway away from zero; seconds show
// as whole seconds (59.5 shows as 60). The year is the stored one (12 for 2012).

#include "core/GPSMarkerPoint.h"

#include <array>
#include <string>

namespace orvane {

inline constexpr std::size_t kPointBlockLines = 10;
using PointBlock = std::array<std::wstring, kPointBlockLines>;

// The block of point, with its name as it stands (line-end characters included).
PointBlock FormatPointBlock(const GPSMarkerPoint& point);

}  // namespace orvane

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

// The block of point as bytes appended to bytes, for a listing written to a file or a
// pipe: each line ended by a line feed, the name without its CR and LF characters (a
// name's line end would break the block) and encoded as platform::EncodeText does
// (core/platform/TextCodec.h), so that it keeps the bytes it was read from. No
// allocation beyond the growth of bytes.
void AppendPointBlockBytes(std::string& bytes, const GPSMarkerPoint& point);

}  // namespace orvane

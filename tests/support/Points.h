#pragma once
// Marker points and times in tests: how GoogleTest prints them, how two times are
// compared, and the points the tests build.

#include "core/GPSMarkerPoint.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace orvane {

// Found by argument-dependent lookup, so a failed EXPECT shows the values instead of
// their bytes. A time prints as "12-03-15 10:20:07.5" (year as stored, may be negative).
void PrintTo(const EpochTime& time, std::ostream* os);
void PrintTo(const GPSMarkerPoint& point, std::ostream* os);

}  // namespace orvane

namespace orvane::test {

// Success when every field of actual equals expected's, the seconds exactly; the
// failure message shows both times.
::testing::AssertionResult SameTime(const EpochTime& expected, const EpochTime& actual);

// As SameTime, but the seconds may differ by up to 4 units in the last place, the
// tolerance of EXPECT_DOUBLE_EQ: for seconds that went through a calculation.
::testing::AssertionResult AlmostSameTime(const EpochTime& expected, const EpochTime& actual);

// A live point (valid 1) with the given name, geocentric position and antenna height;
// every other field zero.
GPSMarkerPoint LivePoint(std::wstring name, double x, double y, double z, double antennaHeight);

// A live point with an occupation window and a position that makes its event records
// recognisable: what the writer uses of a point.
GPSMarkerPoint WindowPoint(std::wstring name, EpochTime start, EpochTime end,
                           double antennaHeight = 1.25);

}  // namespace orvane::test

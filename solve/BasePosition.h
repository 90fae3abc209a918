#pragma once
// Where the base antenna is, for the engine: given by the user (--base-position X,Y,Z,
// geocentric metres, taken as the antenna's position), or else from the base file's
// header, whose APPROX POSITION XYZ is the marker, raised by its ANTENNA: DELTA H along
// the ellipsoid normal (east and north offsets are not applied: surveyors centre the
// antenna over the marker). The engine then gets that point with no antenna offset of
// its own, so the height is applied exactly once.

#include "core/Conversions.h"
#include "core/platform/FileSystem.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvane::solve {

// The two header records the base position may come from; absent when the header has no
// such record or its numbers cannot be read (an APPROX POSITION XYZ of 0, 0, 0 counts as
// absent: receivers write it when they know no position).
struct BaseHeader {
  std::optional<EcefPosition> approximatePosition;
  std::optional<double> antennaHeight;  // ANTENNA: DELTA H, metres
};

// The records of a header's text (the lines up to END OF HEADER; later lines are not
// read).
BaseHeader ReadBaseHeaderText(std::string_view header);

// The header of the base file at path. Errors throw orvane::FileError naming path when it
// cannot be opened or read.
BaseHeader ReadBaseHeader(std::wstring_view path,
                          platform::FileSystem& fileSystem = platform::SystemFileSystem());

struct BasePosition {
  enum class Source { Given, Header };
  Source source = Source::Given;
  EcefPosition antenna{};      // what the engine gets
  EcefPosition marker{};       // Header: APPROX POSITION XYZ; Given: the antenna
  double antennaHeight = 0.0;  // Header: DELTA H (0 when the header has none)
  bool headerHasAntennaHeight = false;
};

// The base position from given when set, else from header. Errors throw orvane::Error
// naming basePath when neither is there.
BasePosition ChooseBasePosition(const std::optional<EcefPosition>& given, const BaseHeader& header,
                                std::wstring_view basePath);

// One line for the user saying which position was used and where it came from.
std::wstring DescribeBasePosition(const BasePosition& base, std::wstring_view basePath);

// "X,Y,Z" in metres (blanks around the numbers allowed); none when text is not three
// finite numbers.
std::optional<EcefPosition> ParseBasePosition(std::wstring_view text);

}  // namespace orvane::solve

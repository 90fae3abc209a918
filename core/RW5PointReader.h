#pragma once
// RW5PointReader: the marker points of one RW5 field book, one per GPS occupation, in
// file order.
//
// Of the RW5 format three kinds of line count: "LS" records (field 1: the antenna
// height in metres), "GPS" records (field 1: the name, 2 and 3: latitude and longitude
// in packed degrees-minutes-seconds, 4: the ellipsoidal height in metres), and the
// time record, which is always the second line after a "GPS" record (fields 2 to 5:
// start week, start milliseconds of the week, end week, end milliseconds). Lines are
// split at every comma with no quoting and nothing trimmed; the record type (field 0)
// matches as a whole, ignoring ASCII case; every other field used loses its first two
// characters, the tag, unexamined. Malformed content is never reported: missing fields
// read as empty, values with no number at their start as 0.
//
// Lines are decoded with platform::DecodeText, so names keep their bytes (TextCodec.h).

#include "core/GPSMarkerPoint.h"
#include "core/platform/FileSystem.h"

#include <string_view>
#include <system_error>

namespace orvane {

class DL_ReadFile;

class RW5PointReader {
public:
  // The antenna height of the last "LS" record read by any Load of this reader; 0.0 at
  // first. Load never resets it: a field book without an "LS" record before its first
  // "GPS" record takes the height of the file loaded before.
  double m_antennaHeight = 0.0;
  // The points of the file loaded last. Emptied by every Load, even one that fails.
  MarkerPointArray m_points;

  // Reads the field book at path in fileSystem (tests and fuzz targets pass their own).
  // Returns 1 when the file was opened (with or without
  // points), 0 when it cannot be opened (m_points then stays empty). A read error of
  // the OS throws orvane::FileError; the points appended so far stay. Running out of
  // memory throws orvane::Error naming the file, with m_points emptied.
  int Load(std::wstring_view path,
           platform::FileSystem& fileSystem = platform::SystemFileSystem());

  // Why the last Load returned 0 (the OS error); empty after a Load that returned 1.
  std::error_code OpenError() const noexcept { return m_openError; }

private:
  void ReadPoints(DL_ReadFile& file);

  std::error_code m_openError;
};

}  // namespace orvane

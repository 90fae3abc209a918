#pragma once
// RW5PointReader: the marker points of one RW5 field book, one per GPS occupation, in
// file order, and the findings of the book's check (FieldBookCheck.h).
//
// Lines are split at every comma with no quoting and nothing trimmed; the record type
// (field 0) matches as a whole, ignoring ASCII case. A field's tag is its first two
// characters, its value the rest. Malformed content never stops the reading: missing
// fields read as empty, values with no number at their start as 0. Four kinds of line
// count:
//  - "MO" (mode): its first field tagged "UN" sets the unit of the LS heights after it
//    in the same file: UN0 international foot (0.3048 m), UN1 metre, UN2 US survey foot
//    (1200/3937 m); any other value leaves the unit as it was. Each Load starts in metres.
//  - "LS" (setup): the antenna (rod) height is the value of its first field after
//    field 0 tagged "HR", or else of field 1 (HI, the instrument height, comes first in
//    total-station setups). It is converted to metres when read.
//  - "GPS": when its fields after field 0 carry each of the tags PN, LA, LN and EL
//    exactly once, in any order, the name, latitude, longitude (packed degrees-minutes-
//    seconds) and ellipsoidal height in metres are read from those fields, without the
//    line end; otherwise from fields 1 to 4 by position (the last keeps the line end).
//  - the time record: field 0 "--GT" or "GT", fields 2 to 5 by position: start week,
//    start milliseconds of the week, end week, end milliseconds. When the second line
//    after a GPS record is one, it is that record's (the first line is passed over
//    whatever it holds). Otherwise it is the first one from the first line on, looking
//    no further than the next GPS or LS record or the end of the file; the lines up to
//    it are passed over, and a GPS or LS record where the search stopped is read as
//    usual. A GPS record without a time record makes no point (a finding says so).
// Besides, SurvCE's notes on the antenna of each setup ("--Antenna Type: ...",
// "--Entered Rover HR: ...") are kept for each point (AntennaNoteOf, AntennaNote.h);
// they change no height.
//
// Lines are decoded with platform::DecodeText, so names keep their bytes (TextCodec.h).
// Line numbers count line feeds; a line longer than 1024 bytes reads as several lines
// (DL_ReadFile.h) that share its number.

#include "core/AntennaNote.h"
#include "core/FieldBookCheck.h"
#include "core/GPSMarkerPoint.h"
#include "core/platform/FileSystem.h"

#include <cstdint>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvane {

// The unit an LS height was recorded in.
enum class HeightUnit : std::uint8_t { Metre, InternationalFoot, UsSurveyFoot };

// Where the antenna height of a point came from: the LS record that set it last
// before the point's GPS record in the same file.
struct HeightSource {
  std::uint32_t lsLine = 0;  // 0: no LS record before it in this file
  bool tagged = false;       // read from a field tagged HR (not from field 1 untagged)
  HeightUnit unit = HeightUnit::Metre;
};

// Where one occupation stands in the file it was loaded from.
struct OccupationSource {
  std::uint32_t gpsLine = 0;
  std::uint32_t timeLine = 0;
  HeightSource height;
};

class RW5PointReader {
public:
  // The antenna height in metres of the last "LS" record read by any Load of this
  // reader; 0.0 at first. Load never resets it: a field book without an "LS" record
  // before its first "GPS" record takes the height of the file loaded before.
  double m_antennaHeight = 0.0;
  // The points of the file loaded last. Emptied by every Load, even one that fails.
  MarkerPointArray m_points;

  // Reads the field book at path in fileSystem (tests and fuzz targets pass their own).
  // The file is read twice: first its GPS records are counted, so that m_points is
  // allocated once, then the points are read; the errors below are the second reading's.
  // Returns 1 when the file was opened (with or without points), 0 when it cannot be
  // opened (m_points then stays empty). A read error of the OS throws
  // orvane::FileError; the points appended so far stay. Running out of memory throws
  // orvane::Error naming the file, with m_points, the findings and sources emptied.
  int Load(std::wstring_view path,
           platform::FileSystem& fileSystem = platform::SystemFileSystem());

  // Why the last Load returned 0 (the OS error); empty after a Load that returned 1.
  std::error_code OpenError() const noexcept { return m_openError; }

  // The findings of the check of the file loaded last, in line order.
  const std::vector<FieldBookFinding>& Findings() const noexcept { return findings_; }

  // One per point of m_points as loaded, in the same order; an edit of m_points does
  // not follow here.
  const std::vector<OccupationSource>& Sources() const noexcept { return sources_; }

  // The antenna notes of the setup that set the height of point index of m_points as
  // loaded (empty when it has none; HeightOfL1PhaseCentre takes them). index must be
  // below the number of points the last Load made; an edit of m_points does not follow.
  const AntennaNote& AntennaNoteOf(std::size_t index) const {
    return setupNotes_[noteOfPoint_[index]];
  }

private:
  std::error_code m_openError;
  std::vector<FieldBookFinding> findings_;
  std::vector<OccupationSource> sources_;
  // Each setup's notes stored once, not per point (a book may hold millions of points):
  // setupNotes_[0] is the empty note, then one per LS record that has notes.
  std::vector<AntennaNote> setupNotes_;
  std::vector<std::uint32_t> noteOfPoint_;  // one per point: its index in setupNotes_
};

// The antenna height for the header of a marked observation file, in metres: that of
// the last point of reader.m_points (as loaded or as edited since), the height of the
// receiver's antenna at the end of its occupations; reader.m_antennaHeight when there
// are no points.
double HeaderAntennaHeight(const RW5PointReader& reader);

}  // namespace orvane

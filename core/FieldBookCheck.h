#pragma once
// The check of a field book: what in its records is probably not what the surveyor
// meant. The RW5 reader produces the findings while it loads a book (RW5PointReader::
// Findings()), so every front end shows the same ones.
//
// A finding never changes what is read: the points stay as the reader made them.

#include "core/GPSMarkerPoint.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

enum class FindingKind {
  NoTimeRecord,    // a GPS record without its time record: no point was made
  ZeroLength,      // the occupation ends in the second it starts
  EndBeforeStart,  // its end lies before its start
  OutOfTimeOrder,  // it starts before the occupation before it in the book
  Overlap,         // it starts before the occupation before it has ended
  AntennaHeight,   // an antenna height of 0 or above kMaxPlausibleAntennaHeight
  WeekOutOfRange,  // a GPS week outside kFirstPlausibleWeek to kLastPlausibleWeek
  UntaggedHeight,  // an LS record set the height from a field without the HR tag,
                   // in a job that also has HR-tagged LS records
  LongLine,        // a line longer than the reader's piece: its rest was not read
};

struct FieldBookFinding {
  FindingKind kind = FindingKind::NoTimeRecord;
  std::uint32_t line = 0;  // 1-based line of the record the finding is about
  std::wstring text;       // one line for the user: "line 27: point 9000: ..."
};

inline constexpr double kMaxPlausibleAntennaHeight = 5.0;  // metres
inline constexpr std::int32_t kFirstPlausibleWeek = 1000;  // March 1999
inline constexpr std::int32_t kLastPlausibleWeek = 4000;   // 2056

// One occupation as the field book states it: raw GPS weeks and milliseconds of the
// week from its time record, and where its records stand.
struct OccupationRecord {
  const GPSMarkerPoint* point = nullptr;  // the point made of it (name, antenna height)
  std::uint32_t gpsLine = 0;
  std::uint32_t timeLine = 0;
  std::int32_t startWeek = 0;
  std::int32_t startMilliseconds = 0;
  std::int32_t endWeek = 0;
  std::int32_t endMilliseconds = 0;
};

// Checks the occupations of one book in book order, each against itself and against
// the one before it. Times are compared in whole seconds, as the points hold them.
class OccupationChecker {
public:
  // Appends the findings about occupation to findings.
  void Check(const OccupationRecord& occupation, std::vector<FieldBookFinding>& findings);

private:
  bool havePrevious_ = false;
  std::int64_t previousStart_ = 0;  // GpsTicks (core/GpsTime.h)
  std::int64_t previousEnd_ = 0;
  std::wstring previousName_;
};

// The finding for a GPS record at gpsLine (name as read) that has no time record.
FieldBookFinding NoTimeRecordFinding(std::uint32_t gpsLine, std::wstring_view name);

// The finding for an LS record at lsLine that took heightMetres from an untagged field.
FieldBookFinding UntaggedHeightFinding(std::uint32_t lsLine, double heightMetres);

// The finding for a line longer than readBytes, of which only the first readBytes were
// read as its record.
FieldBookFinding LongLineFinding(std::uint32_t line, std::size_t readBytes);

}  // namespace orvane

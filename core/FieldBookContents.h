#pragma once
// What kind of records a field book holds, for telling the user why a book gave no
// occupations: it has no lines, it is not an RW5 field book, it records only
// total-station work, or its GPS records lack their time records.
//
// A record's type is its field 0 (up to the first comma), matched ignoring ASCII case:
// "GPS" is a GPS record; SP, OC, BK, LS, SS, TR, BD, BR, FD and FS are the total
// station's records (LS counts there: a GPS job has it too, but alone it says nothing
// of GPS); JB, MO, GS, GT, "--" comments and the other RW5 records count as RW5 lines.
// Lines are read with DL_ReadFile (a piece of a long line counts as a line).

#include "core/platform/FileSystem.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

struct FieldBookContents {
  std::uint64_t lines = 0;                // lines that hold anything but white space
  std::uint64_t rw5Lines = 0;             // of them, records RW5 defines (comments too)
  std::uint64_t gpsRecords = 0;           // "GPS" records
  std::uint64_t totalStationRecords = 0;  // SP, OC, BK, LS, SS, TR, BD, BR, FD, FS
};

// Counts the records of the field book at path. Throws orvane::FileError naming the
// file when it cannot be opened or read.
FieldBookContents CountFieldBookRecords(
    std::wstring_view path, platform::FileSystem& fileSystem = platform::SystemFileSystem());

// Why a book with these contents gave no occupations, as a sentence for the user: "It
// is empty.", "It does not look like an RW5 field book: none of its 12 lines is an RW5
// record.", "It holds only total-station work (40 records), no GPS records.", "Its 3 GPS
// records have no time records (GT)."; "It has no GPS records." otherwise.
std::wstring DescribeNoOccupations(const FieldBookContents& contents);

}  // namespace orvane

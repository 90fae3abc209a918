#pragma once
// Writing marker points as an RW5 field book that RW5PointReader reads back to the same
// points: the window's "save edits to a new field book".
//
// Each live point (valid 1) becomes four lines, CR LF ended: an "LS" record with its
// antenna height in metres (the book starts with "MO,UN1": metres), a "GPS" record with
// its name, the latitude and longitude of its X, Y, Z (ECEFToGeodetic) in packed
// degrees-minutes-seconds and its ellipsoidal height, a "--GS" record and a "--GT"
// record with the GPS week and milliseconds of its start and end. Read back, names,
// antenna heights and times are equal (the reader keeps whole seconds, so a fraction of
// a second is lost) and X, Y, Z agree to well under a millimetre. Points whose valid is
// 0 are left out.
//
// Times: a point's year is the calendar year less 2000 (GPSMarkerPoint.h).

#include "core/GPSMarkerPoint.h"
#include "core/platform/FileSystem.h"

#include <string>
#include <string_view>

namespace orvane {

// The book's bytes. A name holding a comma, CR or LF cannot be read back as one field:
// throws orvane::Error naming the point.
std::string FieldBookText(const MarkerPointArray& points);

// The name of the number-th new book beside fileName: "A.RW5" gives "A_edited.RW5",
// then "A_edited_1.RW5", ... (the extension kept as it was).
std::wstring EditedFieldBookName(std::wstring_view fileName, unsigned long long number);

// Writes FieldBookText(points) into folder under the first free EditedFieldBookName
// of fileName, never over an existing file (core/PublishedOutput.h), and returns its path.
// Errors throw orvane::Error or FileError naming the folder or the file.
std::wstring WriteEditedFieldBook(std::wstring_view folder, std::wstring_view fileName,
                                  const MarkerPointArray& points,
                                  platform::FileSystem& fileSystem = platform::SystemFileSystem());

}  // namespace orvane

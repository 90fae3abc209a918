#pragma once
// The commands of orvane-cli. Each returns the process exit status: 0 on success,
// 1 when a file cannot be read or written or memory runs out (a message naming the
// file is on standard error). No exception leaves them.

#include "core/Conversions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::cli {

// Prints every marker point of the field book as its ten-line block; each finding of
// the book's check goes to standard error as a warning line.
int PrintPoints(std::wstring_view fieldBook);

// Prints the occupations of the field book as a table (OccupationTable.h) and the
// findings of its check. With an observation file (not empty), the table also tells for
// each occupation the epochs of that file in its window and whether the marking would
// mark it. Findings do not change the exit status.
int CheckFieldBook(std::wstring_view fieldBook, std::wstring_view observationFile);

// Writes the marked copy of the observation file beside it, with the points and the
// antenna height of the field book; prints the output path, then a line per point.
int MarkObservationFile(std::wstring_view fieldBook, std::wstring_view observationFile,
                        bool onlyPoint);

// Draws the timeline of the field book's occupations against the observation file into
// output, a new file published whole (timeline/PictureFile.h): ".svg" is drawn here;
// ".png" by orvane-timeline-png, the helper beside this program that renders with Qt
// offscreen and hands the bytes back, so that orvane-cli itself needs neither Qt nor a
// display. Prints the path written. SIGINT and SIGTERM remove the unfinished picture.
// timeOffsetMinutes: the axis reads GPS time plus this (timeline/TimeOffset.h).
int DrawTimeline(std::wstring_view fieldBook, std::wstring_view observationFile,
                 std::wstring_view output, int timeOffsetMinutes = 0);

// Whether name ends in extension (".svg"), ignoring the case of ASCII letters.
bool HasExtension(std::wstring_view name, std::wstring_view extension);
// Writes one file per occupation of the field book into a new folder beside the
// observation file; prints the folder's path, then a line per point naming its file.
int SplitObservationFile(std::wstring_view fieldBook, std::wstring_view observationFile);

// The command line of solve.
struct SolveOptions {
  std::wstring fieldBook;
  std::wstring rover;
  std::wstring base;
  std::vector<std::wstring> navigation;
  std::optional<EcefPosition> basePosition;  // --base-position
  bool solveStatic = true;
  bool solveKinematic = false;
  double elevationMask = 15.0;  // degrees
  std::wstring csv;             // empty: no CSV
  std::wstring geoJson;         // empty: no GeoJSON
  std::wstring engine;          // --rnx2rtkp; empty: found on the PATH
};

// Solves every occupation of the field book with RTKLIB's rnx2rtkp (solve/Solver.h):
// prints the base position used and a table of the marks, writes the CSV and GeoJSON
// files asked for (never replacing a file: the next free numbered name instead) and
// prints their paths; a line per point solved goes to standard error. SIGINT and SIGTERM
// stop it, removing the engine's files: exit status 128 + the signal's number.
int SolvePoints(const SolveOptions& options);

}  // namespace orvane::cli

#pragma once
// The commands of orvane-cli. Each returns the process exit status: 0 on success,
// 1 when a file cannot be read or written or memory runs out (a message naming the
// file is on standard error). No exception leaves them.

#include <string_view>

namespace orvane::cli {

// Prints every marker point of the field book as its ten-line block.
int PrintPoints(std::wstring_view fieldBook);

// Writes the marked copy of the observation file beside it, with the points and the
// antenna height of the field book; prints the output path, then a line per point.
int MarkObservationFile(std::wstring_view fieldBook, std::wstring_view observationFile,
                        bool onlyPoint);

// Writes one file per occupation of the field book into a new folder beside the
// observation file; prints the folder's path, then a line per point naming its file.
int SplitObservationFile(std::wstring_view fieldBook, std::wstring_view observationFile);

}  // namespace orvane::cli

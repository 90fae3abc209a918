#pragma once
// The order of the windows' file lists: by name, ignoring case.
//
// The first version listed files in the file system's order, which is the name order on
// the platform it was written for and effectively random on Linux (outputs interleave
// with their inputs there). Sorting makes the lists read the same everywhere.

#include <QStringList>

namespace orvane::ui {

// names sorted by name ignoring case; names equal but for case in case-sensitive order,
// so that the order never depends on the order given.
QStringList SortedByName(QStringList names);

}  // namespace orvane::ui

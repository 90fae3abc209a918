#pragma once
// The order of the windows' file lists: by name, ignoring case.
//
// The file system's own order is effectively random on Linux (outputs would interleave with
// their inputs); sorting makes the lists read the same everywhere, the receiver's file
// before the copies made from it.

#include <QStringList>

namespace orvane::ui {

// names sorted by name ignoring case; names equal but for case in case-sensitive order,
// so that the order never depends on the order given.
QStringList SortedByName(QStringList names);

}  // namespace orvane::ui

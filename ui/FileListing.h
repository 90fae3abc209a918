#pragma once
// The folder listings of the two windows: which file names they offer, in the order in
// which the file system enumerates them, and how a name is joined to its folder.

#include <QString>
#include <QStringList>

namespace orvane::ui {

// The folder with "/" appended unless it already ends in a separator ("/", or on Windows
// also "\"); an empty folder gives "/".
QString WithTrailingSeparator(const QString& folder);

// folder, "/" unless folder already ends in a separator, then name.
QString JoinFolder(const QString& folder, const QString& name);

// The names of every entry of folder that is not a directory (hidden and system entries
// included), unsorted: in the order of the file system's enumeration. The folder is
// joined as JoinFolder does, so an empty folder lists the root. A folder that cannot be
// read gives no names.
QStringList FileNamesIn(const QString& folder);

// A field book's name: longer than four characters, its last three "RW5" in any case.
bool IsRW5FileName(const QString& name);

// What a name says an observation file is packed in: "Compact RINEX" (.crx, .YYd),
// "RINEX inside gzip" (.gz), "Compact RINEX inside Unix compress" (.Z), "... inside
// bzip2" (.bz2), "... inside ZIP" (.zip); empty for a plain RINEX name. The RINEX part is
// told by the name without its packing suffix.
QString PackingKind(const QString& name);

// A RINEX observation file's name, plain or packed: without its packing suffix it ends
// in ".YYo" or ".YYd" (two digits), ".rnx", ".crx" or ".obs", ignoring case.
bool IsObservationFileName(const QString& name);

// A RINEX navigation file's name, plain or packed: without its packing suffix it ends in
// ".YYn", ".YYg", ".YYh", ".YYl", ".YYp", ".YYq" or ".YYf" (two digits), ".nav", or is a long
// RINEX 3 name of navigation data ("..._MN.rnx", "..._GN.rnx": "_", a letter, "N.rnx"),
// ignoring case.
bool IsNavigationFileName(const QString& name);

// Whether the list shows name for the filter typed in the extension edit. An empty
// filter or "*" shows every observation file (IsObservationFileName); otherwise the name,
// or the name without its packing suffix, ends in the filter (a leading "*" dropped),
// ignoring the case of ASCII letters, and is longer than it: ".21o", "21o", "o" and
// "rnx" all match "site1350.21o". A filter ending in "o" also shows the Compact RINEX
// file of the same name ending in "d".
bool MatchesObsFilter(const QString& name, const QString& filter);

}  // namespace orvane::ui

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

// An observation file's name: longer than four characters, its last three equal to the
// whole extension, ignoring the case of ASCII letters. Only a three-character extension
// can match; the character before the last three is not examined.
bool HasObsExtension(const QString& name, const QString& extension);

}  // namespace orvane::ui

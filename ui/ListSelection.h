#pragma once
// The selected line of a single-selection list, as the windows' handlers read and set it.

class QAbstractItemView;

namespace orvane::ui {

// The index of the selected line, or -1 when no line is selected.
int SelectedRow(const QAbstractItemView& list);

// Selects line row (and makes it current) without telling the list's listeners; -1
// leaves no line selected or current.
void SelectRowQuietly(QAbstractItemView& list, int row);

}  // namespace orvane::ui

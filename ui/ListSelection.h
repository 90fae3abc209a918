#pragma once
// The selected line of a single-selection list, as the windows' handlers read and set it.

class QListWidget;

namespace orvane::ui {

// The index of the selected line, or -1 when no line is selected.
int SelectedRow(const QListWidget& list);

// Selects line row (and makes it current) without telling the list's listeners.
void SelectRowQuietly(QListWidget& list, int row);

}  // namespace orvane::ui

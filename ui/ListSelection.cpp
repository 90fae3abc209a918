#include "ui/ListSelection.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace orvane::ui {

int SelectedRow(const QListWidget& list) {
  const QList<QListWidgetItem*> selected = list.selectedItems();
  return selected.isEmpty() ? -1 : list.row(selected.first());
}

void SelectRowQuietly(QListWidget& list, int row) {
  const QSignalBlocker blocker(list);
  list.setCurrentRow(row);
}

}  // namespace orvane::ui

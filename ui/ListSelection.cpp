#include "ui/ListSelection.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QSignalBlocker>

namespace orvane::ui {

int SelectedRow(const QAbstractItemView& list) {
  const QModelIndexList selected = list.selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void SelectRowQuietly(QAbstractItemView& list, int row) {
  const QSignalBlocker blocker(list);
  list.setCurrentIndex(list.model()->index(row, 0));
}

}  // namespace orvane::ui

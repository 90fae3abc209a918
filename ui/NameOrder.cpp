#include "ui/NameOrder.h"

#include <algorithm>

namespace orvane::ui {

QStringList SortedByName(QStringList names) {
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int ignoringCase = QString::compare(a, b, Qt::CaseInsensitive);
    return ignoringCase != 0 ? ignoringCase < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
  });
  return names;
}

}  // namespace orvane::ui

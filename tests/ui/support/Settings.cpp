#include "tests/ui/support/Settings.h"

#include <QSettings>
#include <QTemporaryDir>

namespace orvane::test {

void UseFreshSettings() {
  static QTemporaryDir folder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
  QSettings().clear();
}

}  // namespace orvane::test

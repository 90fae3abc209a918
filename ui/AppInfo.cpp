#include "ui/AppInfo.h"

namespace orvane::ui {

QIcon AppIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 256}) {
    icon.addFile(QStringLiteral(":/icons/orvane-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace orvane::ui

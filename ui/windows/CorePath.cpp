// ToCorePath and FromCorePath (ui/CoreText.h) on Windows: the wide name itself. Going
// through QFile::encodeName would take it through the ANSI code page and lose every
// character outside it.

#include "ui/CoreText.h"

#include <QDir>

namespace orvane::ui {

std::wstring ToCorePath(const QString& path) {
  return QDir::toNativeSeparators(path).toStdWString();
}

QString FromCorePath(std::wstring_view path) {
  return QString::fromWCharArray(path.data(), static_cast<qsizetype>(path.size()));
}

}  // namespace orvane::ui

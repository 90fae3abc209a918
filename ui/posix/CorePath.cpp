// ToCorePath and FromCorePath (ui/CoreText.h) on POSIX: through the bytes of the name.

#include "ui/CoreText.h"

#include "core/platform/TextCodec.h"

#include <QFile>

namespace orvane::ui {

std::wstring ToCorePath(const QString& path) {
  return platform::DecodeText(QFile::encodeName(path).toStdString());
}

QString FromCorePath(std::wstring_view path) {
  return QFile::decodeName(QByteArray::fromStdString(platform::EncodeText(path)));
}

}  // namespace orvane::ui

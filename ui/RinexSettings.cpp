#include "ui/RinexSettings.h"

#include <QSettings>

namespace orvane::ui {
namespace {

const QString kFolder = QStringLiteral("rinex/folder");
const QString kExtension = QStringLiteral("rinex/extension");
const QString kAll = QStringLiteral("rinex/allObsFiles");

}  // namespace

RinexChoices LoadRinexChoices() {
  const QSettings settings;
  return {settings.value(kFolder).toString(), settings.value(kExtension).toString(),
          settings.value(kAll, false).toBool()};
}

void SaveRinexChoices(const RinexChoices& choices) {
  QSettings settings;
  settings.setValue(kFolder, choices.folder);
  settings.setValue(kExtension, choices.extension);
  settings.setValue(kAll, choices.allObsFiles);
}

}  // namespace orvane::ui

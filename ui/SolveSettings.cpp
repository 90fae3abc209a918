#include "ui/SolveSettings.h"

#include <QSettings>

namespace orvane::ui {
namespace {

const QString kFolder = QStringLiteral("solve/folder");
const QString kMode = QStringLiteral("solve/mode");
const QString kElevationMask = QStringLiteral("solve/elevationMask");

}  // namespace

SolveChoices LoadSolveChoices() {
  const QSettings settings;
  SolveChoices choices;
  choices.folder = settings.value(kFolder).toString();
  const int mode = settings.value(kMode, 0).toInt();
  if (mode >= 0 && mode <= static_cast<int>(SolveModeChoice::Both)) {
    choices.mode = static_cast<SolveModeChoice>(mode);
  }
  bool read = false;
  const double mask = settings.value(kElevationMask).toDouble(&read);
  if (read && mask >= 0.0 && mask <= 90.0) {
    choices.elevationMask = mask;
  }
  return choices;
}

void SaveSolveChoices(const SolveChoices& choices) {
  QSettings settings;
  settings.setValue(kFolder, choices.folder);
  settings.setValue(kMode, static_cast<int>(choices.mode));
  settings.setValue(kElevationMask, choices.elevationMask);
}

}  // namespace orvane::ui

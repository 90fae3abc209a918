#include "ui/TimelineSettings.h"

#include "timeline/TimeOffset.h"

#include <QSettings>

namespace orvane::ui {
namespace {

const QString kOffset = QStringLiteral("timeline/timeOffsetMinutes");

}  // namespace

int LoadTimelineOffset() {
  const QSettings settings;
  bool isNumber = false;
  const int minutes = settings.value(kOffset, 0).toInt(&isNumber);
  return isNumber && timeline::IsTimeOffset(minutes) ? minutes : 0;
}

void SaveTimelineOffset(int minutes) {
  QSettings settings;
  settings.setValue(kOffset, minutes);
}

}  // namespace orvane::ui

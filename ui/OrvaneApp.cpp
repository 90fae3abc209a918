#include "ui/OrvaneApp.h"

#include "core/platform/Locale.h"
#include "ui/AppInfo.h"
#include "ui/OrvaneDlg.h"
#include "ui/QtUserPrompts.h"

namespace orvane::ui {

COrvaneApp::COrvaneApp(int& argc, char** argv) : QApplication(argc, argv) {
  platform::UseEnvironmentLocale();
  setOrganizationName(QString::fromLatin1(kAppName));  // where QSettings keeps the choices
  setApplicationName(QString::fromLatin1(kAppName));
  setApplicationVersion(QString::fromLatin1(kAppVersion));
  setDesktopFileName(QStringLiteral("orvane"));
  setWindowIcon(AppIcon());
}

int COrvaneApp::InitInstance() {
  QtUserPrompts prompts;
  COrvaneDlg mainWindow(prompts);
  mainWindow.exec();
  return 0;
}

}  // namespace orvane::ui

#include "ui/OrvaneApp.h"

#include "ui/AppInfo.h"
#include "ui/OrvaneDlg.h"
#include "ui/QtUserPrompts.h"

#include <clocale>

namespace orvane::ui {

COrvaneApp::COrvaneApp(int& argc, char** argv) : QApplication(argc, argv) {
  std::setlocale(LC_CTYPE, "");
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

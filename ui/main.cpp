// orvane: the desktop application.

#include "ui/OrvaneApp.h"

int main(int argc, char** argv) {
  orvane::ui::COrvaneApp app(argc, argv);
  return app.InitInstance();
}

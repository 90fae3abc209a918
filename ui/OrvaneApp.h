#pragma once
// COrvaneApp: the one application object of the run. Start-up runs the main window
// modally; when it ends, the program ends. The command line is not read (Qt takes its own
// display options from it), and nothing is saved or restored between runs.

#include <QApplication>

namespace orvane::ui {

class COrvaneApp : public QApplication {
public:
  // Sets the character set of the C locale from the environment, as the core's text
  // codec expects (core/platform/TextCodec.h).
  COrvaneApp(int& argc, char** argv);

  // Start-up: runs the main window until the user ends it. The program's exit status.
  int InitInstance();
};

}  // namespace orvane::ui

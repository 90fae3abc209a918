#pragma once
// CAboutDlg: the About box, "About Orvane": the application icon, the line
// "Orvane, Version 1.0" and an "OK" button. "OK", Esc and the close box end it; nothing
// else happens.

#include <QDialog>

namespace orvane::ui {

class CAboutDlg : public QDialog {
  Q_OBJECT

public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace orvane::ui

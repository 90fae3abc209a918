#include "ui/AboutDlg.h"

#include "ui/TemplateControls.h"

#include <QPushButton>

namespace orvane::ui {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  BuildFromTemplate(*this, AboutTemplate());
  auto* ok = TemplateControl<QPushButton>(*this, "buttonOk");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  ok->setFocus();
}

}  // namespace orvane::ui

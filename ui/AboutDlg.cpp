#include "ui/AboutDlg.h"

#include "ui/AppInfo.h"
#include "ui/DialogUnits.h"
#include "ui/TemplateControls.h"

#include <QLabel>
#include <QPushButton>

namespace orvane::ui {
namespace {

constexpr int kIconPixels = 32;  // the standard large icon

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("aboutDialog"));
  setWindowTitle(tr("About Orvane"));
  setFont(DialogFont());
  const DialogUnits units = DialogUnits::Of(font());
  setFixedSize(units.Size(170, 62));
  TemplateControls controls(*this, units);

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("iconLabel"));
  icon->setPixmap(AppIcon().pixmap(kIconPixels, kIconPixels));
  // An icon control takes the size of its icon, whatever the template says.
  icon->setGeometry(QRect(units.Rect(14, 14, 18, 16).topLeft(), QSize(kIconPixels, kIconPixels)));

  controls.Label(tr("Orvane, Version 1.0"), {42, 14, 114, 8})
      ->setObjectName(QStringLiteral("versionLabel"));

  QPushButton* ok = controls.PushButton("buttonOk", tr("OK"), {113, 41, 50, 14});
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  ok->setFocus();
}

}  // namespace orvane::ui

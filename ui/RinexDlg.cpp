#include "ui/RinexDlg.h"

#include "core/Error.h"
#include "rinex/MarkedObsWriter.h"
#include "ui/CoreText.h"
#include "ui/DialogUnits.h"
#include "ui/FileListing.h"
#include "ui/ListSelection.h"
#include "ui/MarkingReport.h"
#include "ui/TemplateControls.h"
#include "ui/UserPrompts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <exception>
#include <optional>

namespace orvane::ui {

CRinexDlg::CRinexDlg(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
  setObjectName(QStringLiteral("rinexDialog"));
  setWindowTitle(tr("Rinex"));
  setFont(DialogFont());
  const DialogUnits units = DialogUnits::Of(font());
  setFixedSize(units.Size(131, 147));
  TemplateControls controls(*this, units);

  createButton_ = controls.PushButton("buttonCreateObsFile", tr("Create OBS file"), {3, 131, 74, 14});
  createButton_->setDefault(true);
  QPushButton* exitButton = controls.PushButton("buttonExit", tr("Exit"), {88, 131, 38, 14});
  controls.Label(tr("Rinex Folder"), {7, 3, 47, 8});
  folderEdit_ = controls.Edit("editRinexFolder", {5, 13, 105, 12});
  folderEdit_->setReadOnly(true);
  extensionEdit_ = controls.Edit("editObsExtension", {86, 26, 40, 12});
  controls.Label(tr("Ext. observation"), {7, 29, 70, 8});
  m_listObsFiles = controls.ListBox("listObsFiles", {5, 40, 121, 74});
  QPushButton* browseButton = controls.PushButton("buttonBrowse", tr("..."), {111, 13, 15, 12});
  onlyPointCheck_ = controls.CheckBox("checkOnlyPoint", tr("Only point"), {6, 118, 83, 10});
  SetTabOrder({createButton_, exitButton, folderEdit_, extensionEdit_, m_listObsFiles, browseButton,
               onlyPointCheck_});

  connect(browseButton, &QPushButton::clicked, this, &CRinexDlg::OnBrowseRinexFolder);
  connect(extensionEdit_, &QLineEdit::textChanged, this, &CRinexDlg::ListObsFiles);
  connect(createButton_, &QPushButton::clicked, this, &CRinexDlg::OnCreateObsFile);
  connect(onlyPointCheck_, &QCheckBox::clicked, this, &CRinexDlg::OnOnlyPoint);
  connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

int CRinexDlg::exec() {
  UpdateData(false);
  ListObsFiles();
  createButton_->setFocus();
  return QDialog::exec();
}

void CRinexDlg::UpdateData(bool save) {
  if (save) {
    m_strRinexFolder = folderEdit_->text();
    m_strObsExtension = extensionEdit_->text();
    m_bOnlyPoint = onlyPointCheck_->isChecked() ? 1 : 0;
    return;
  }
  folderEdit_->setText(m_strRinexFolder);
  {
    // The callers list the files themselves, once.
    const QSignalBlocker blocker(extensionEdit_);
    extensionEdit_->setText(m_strObsExtension);
  }
  onlyPointCheck_->setChecked(m_bOnlyPoint != 0);
}

void CRinexDlg::ListObsFiles() {
  m_listObsFiles->clear();
  UpdateData(true);
  for (const QString& name : FileNamesIn(m_strRinexFolder)) {
    if (HasObsExtension(name, m_strObsExtension)) {
      m_listObsFiles->addItem(name);
    }
  }
}

void CRinexDlg::OnBrowseRinexFolder() {
  const QString folder = prompts_.ChooseFolder(this, tr("Please select the Rinex folder path"));
  if (folder.isEmpty()) {
    return;
  }
  m_strRinexFolder = folder;
  UpdateData(false);
  ListObsFiles();
}

void CRinexDlg::OnOnlyPoint() { m_bOnlyPoint = m_bOnlyPoint == 0 ? 1 : 0; }

void CRinexDlg::OnCreateObsFile() {
  const int row = SelectedRow(*m_listObsFiles);
  if (row < 0) {
    Warn(tr("Please select an observation file!"));
    return;
  }
  CreateObsFile(m_listObsFiles->item(row)->text());
}

void CRinexDlg::CreateObsFile(const QString& fileName) {
  std::optional<MarkedObsFile> marked;
  QString failure;
  {
    const std::unique_ptr<ProgressTracker> progress =
        prompts_.StartProgress(this, tr("Creating the marked copy of %1...").arg(fileName));
    try {
      marked = CreateMarkedObsFile(
          ToCorePath(m_strRinexFolder), ToCorePath(fileName), m_points, m_antennaHeight,
          m_bOnlyPoint != 0, [&progress](std::uint64_t bytesDone, std::uint64_t bytesTotal) {
            return progress->Advance(bytesDone, bytesTotal);
          });
    } catch (const Error& error) {
      failure = FromCoreText(error.message());
    } catch (const std::exception& error) {
      failure = QString::fromLocal8Bit(error.what());
    }
  }
  if (!marked) {
    Warn(failure);
    return;
  }
  Warn(SuccessText(FromCorePath(marked->path)));
  const QString unmarked = UnmarkedPointsText(m_points, marked->points);
  if (!unmarked.isEmpty()) {
    Warn(unmarked);
  }
}

void CRinexDlg::Warn(const QString& text) { prompts_.ShowMessage(this, tr("Warning"), text); }

}  // namespace orvane::ui

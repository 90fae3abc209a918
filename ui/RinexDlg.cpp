#include "ui/RinexDlg.h"

#include "core/Error.h"
#include "core/platform/Path.h"
#include "rinex/marking/MarkedObsWriter.h"
#include "rinex/occupations/OccupationFilesWriter.h"
#include "ui/CoreText.h"
#include "ui/FileListing.h"
#include "ui/ListSelection.h"
#include "ui/MarkingReport.h"
#include "ui/MarkingReportDlg.h"
#include "ui/NameOrder.h"
#include "ui/RinexSettings.h"
#include "ui/SolveDlg.h"
#include "ui/TemplateControls.h"
#include "ui/TimelineDlg.h"
#include "ui/UserPrompts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <exception>
#include <new>
#include <optional>

namespace orvane::ui {

CRinexDlg::CRinexDlg(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
  BuildFromTemplate(*this, RinexTemplate());
  createButton_ = TemplateControl<QPushButton>(*this, "buttonCreateObsFile");
  auto* timelineButton = TemplateControl<QPushButton>(*this, "buttonTimeline");
  auto* solveButton = TemplateControl<QPushButton>(*this, "buttonSolve");
  auto* exitButton = TemplateControl<QPushButton>(*this, "buttonExit");
  auto* browseButton = TemplateControl<QPushButton>(*this, "buttonBrowse");
  folderEdit_ = TemplateControl<QLineEdit>(*this, "editRinexFolder");
  extensionEdit_ = TemplateControl<QLineEdit>(*this, "editObsExtension");
  m_listObsFiles = TemplateControl<QListWidget>(*this, "listObsFiles");
  onlyPointCheck_ = TemplateControl<QCheckBox>(*this, "checkOnlyPoint");
  filePerPointCheck_ = TemplateControl<QCheckBox>(*this, "checkFilePerPoint");
  allFilesCheck_ = TemplateControl<QCheckBox>(*this, "checkAllObsFiles");
  // Shown when the edit is empty, which lists every observation file.
  extensionEdit_->setPlaceholderText(QStringLiteral("*"));

  connect(browseButton, &QPushButton::clicked, this, &CRinexDlg::OnBrowseRinexFolder);
  connect(extensionEdit_, &QLineEdit::textChanged, this, &CRinexDlg::ListObsFiles);
  connect(createButton_, &QPushButton::clicked, this, &CRinexDlg::OnCreateObsFile);
  connect(timelineButton, &QPushButton::clicked, this, &CRinexDlg::OnTimeline);
  connect(solveButton, &QPushButton::clicked, this, &CRinexDlg::OnSolve);
  connect(onlyPointCheck_, &QCheckBox::clicked, this, &CRinexDlg::OnOnlyPoint);
  connect(filePerPointCheck_, &QCheckBox::clicked, this, &CRinexDlg::OnFilePerPoint);
  connect(allFilesCheck_, &QCheckBox::toggled, this, &CRinexDlg::ListObsFiles);
  connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_listObsFiles, &QListWidget::currentRowChanged, this,
          [this] { createButton_->setEnabled(true); });
}

int CRinexDlg::exec() {
  UpdateData(false);
  ListObsFiles();
  createButton_->setFocus();
  const int result = QDialog::exec();
  UpdateData(true);
  SaveRinexChoices({m_strRinexFolder, m_strObsExtension, m_bAllObsFiles != 0});
  return result;
}

void CRinexDlg::UpdateData(bool save) {
  if (save) {
    m_strRinexFolder = folderEdit_->text();
    m_strObsExtension = extensionEdit_->text();
    m_bOnlyPoint = onlyPointCheck_->isChecked() ? 1 : 0;
    m_bFilePerPoint = filePerPointCheck_->isChecked() ? 1 : 0;
    m_bAllObsFiles = allFilesCheck_->isChecked() ? 1 : 0;
    extensionEdit_->setEnabled(m_bAllObsFiles == 0);
    return;
  }
  folderEdit_->setText(m_strRinexFolder);
  {
    // The callers list the files themselves, once.
    const QSignalBlocker blocker(extensionEdit_);
    extensionEdit_->setText(m_strObsExtension);
  }
  onlyPointCheck_->setChecked(m_bOnlyPoint != 0);
  filePerPointCheck_->setChecked(m_bFilePerPoint != 0);
  {
    const QSignalBlocker blocker(allFilesCheck_);
    allFilesCheck_->setChecked(m_bAllObsFiles != 0);
  }
  extensionEdit_->setEnabled(m_bAllObsFiles == 0);
}

void CRinexDlg::ListObsFiles() {
  m_listObsFiles->clear();
  UpdateData(true);
  QStringList names;
  for (const QString& name : FileNamesIn(m_strRinexFolder)) {
    if (m_bAllObsFiles != 0 ? IsObservationFileName(name)
                            : MatchesObsFilter(name, m_strObsExtension)) {
      names.append(name);
    }
  }
  for (const QString& name : SortedByName(names)) {
    const QString kind = PackingKind(name);
    auto* item =
        new QListWidgetItem(kind.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, kind),
                            m_listObsFiles);
    item->setData(Qt::UserRole, name);
  }
}

QString CRinexDlg::FileNameAt(int row) const {
  return m_listObsFiles->item(row)->data(Qt::UserRole).toString();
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

// The two outputs exclude each other: checking one unchecks the other.
void CRinexDlg::OnOnlyPoint() {
  createButton_->setEnabled(true);  // another kind of output
  m_bOnlyPoint = m_bOnlyPoint == 0 ? 1 : 0;
  if (m_bOnlyPoint != 0) {
    m_bFilePerPoint = 0;
    filePerPointCheck_->setChecked(false);
  }
}

void CRinexDlg::OnFilePerPoint() {
  createButton_->setEnabled(true);
  m_bFilePerPoint = m_bFilePerPoint == 0 ? 1 : 0;
  if (m_bFilePerPoint != 0) {
    m_bOnlyPoint = 0;
    onlyPointCheck_->setChecked(false);
  }
}

void CRinexDlg::OnCreateObsFile() {
  const int row = SelectedRow(*m_listObsFiles);
  if (row < 0) {
    Warn(tr("Please select an observation file!"));
    return;
  }
  CreateObsFile(FileNameAt(row));
}

void CRinexDlg::OnTimeline() {
  const int row = SelectedRow(*m_listObsFiles);
  if (row < 0) {
    Warn(tr("Please select an observation file!"));
    return;
  }
  OpenTimeline(FileNameAt(row));
}

void CRinexDlg::OpenTimeline(const QString& fileName) {
  CTimelineDlg timeline(prompts_, this);
  if (timeline.Load(m_points, m_strRinexFolder, fileName, m_strFieldBook)) {
    timeline.exec();
  }
}

void CRinexDlg::OnSolve() {
  const int row = SelectedRow(*m_listObsFiles);
  if (row < 0) {
    Warn(tr("Please select an observation file!"));
    return;
  }
  CSolveDlg solve(prompts_, this);
  solve.SetRover(JoinFolder(m_strRinexFolder, FileNameAt(row)), m_points, m_antennaNotes);
  solve.exec();
}

void CRinexDlg::RelistKeepingSelection(const QString& fileName) {
  ListObsFiles();
  for (int row = 0; row < m_listObsFiles->count(); ++row) {
    if (FileNameAt(row) == fileName) {
      m_listObsFiles->setCurrentRow(row);
      break;
    }
  }
}

void CRinexDlg::CreateObsFile(const QString& fileName) {
  // The marked copy, or the folder of occupations, as far as the messages need it.
  std::optional<MarkedObsFile> written;
  QString failure;
  createButton_->setEnabled(false);
  {
    const std::unique_ptr<ProgressTracker> progress = prompts_.StartProgress(
        this, m_bFilePerPoint != 0 ? tr("Writing one file per point of %1...").arg(fileName)
                                   : tr("Creating the marked copy of %1...").arg(fileName));
    const MarkingProgress advance = [&progress](std::uint64_t bytesDone, std::uint64_t bytesTotal) {
      return progress->Advance(bytesDone, bytesTotal);
    };
    try {
      if (m_bFilePerPoint != 0) {
        const OccupationFolderResult split = CreateOccupationFiles(
            ToCorePath(m_strRinexFolder), ToCorePath(fileName), m_points, advance);
        written.emplace(MarkedObsFile{split.path, {}, split.inputGrew, split.inputLengthAtOpen});
        for (const PointOccupation& point : split.points) {
          written->points.push_back(point.marking);
        }
      } else {
        written = CreateMarkedObsFile(ToCorePath(m_strRinexFolder), ToCorePath(fileName),
                                      m_points, m_antennaHeight, m_bOnlyPoint != 0, advance);
      }
    } catch (const Error& error) {
      failure = FromCoreText(error.message());
    } catch (const std::bad_alloc&) {
      failure = tr("Not enough memory to mark %1. Nothing was written.").arg(fileName);
    } catch (const std::exception& error) {
      failure = QString::fromLocal8Bit(error.what());
    }
  }
  // The new file (or what a failure left) shows behind the messages.
  RelistKeepingSelection(fileName);
  if (!written) {
    createButton_->setEnabled(true);
    Warn(failure);
    return;
  }
  m_lastMarkings = written->points;
  // Enter again would write a second copy: Create waits for another selection.
  createButton_->setEnabled(false);
  Warn(SuccessText(FromCorePath(written->path)));
  if (AnyNotMarkedInFull(written->points)) {
    CMarkingReportDlg report(m_points, written->points, this);
    if (report.exec() == CMarkingReportDlg::kOpenTimeline) {
      OpenTimeline(fileName);
    }
  }
  const std::wstring inputPath =
      platform::JoinPath(ToCorePath(m_strRinexFolder), ToCorePath(fileName));
  if (written->inputGrew) {
    Warn(FromCoreText(DescribeGrownInput(inputPath, written->inputLengthAtOpen)));
  }
}

void CRinexDlg::Warn(const QString& text) { prompts_.ShowMessage(this, tr("Warning"), text); }

}  // namespace orvane::ui

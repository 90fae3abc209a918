#include "ui/OrvaneDlg.h"

#include "core/Error.h"
#include "core/PointBlock.h"
#include "ui/AboutDlg.h"
#include "ui/AppInfo.h"
#include "ui/BusyCursor.h"
#include "ui/CoreText.h"
#include "ui/EditPointDlg.h"
#include "ui/FileListing.h"
#include "ui/FindingsMessage.h"
#include "ui/ListSelection.h"
#include "ui/NameOrder.h"
#include "ui/PointListModel.h"
#include "ui/RinexDlg.h"
#include "ui/TemplateControls.h"
#include "ui/UserPrompts.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <exception>

namespace orvane::ui {
namespace {

constexpr int kBlockLines = static_cast<int>(kPointBlockLines);

}  // namespace

COrvaneDlg::COrvaneDlg(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_hIcon(AppIcon()), prompts_(prompts) {
  // A window of its own with a task-bar entry: caption, system menu, close box only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowIcon(m_hIcon);
  BuildFromTemplate(*this, MainWindowTemplate());
  auto* startButton = TemplateControl<QPushButton>(*this, "buttonStart");
  auto* exitButton = TemplateControl<QPushButton>(*this, "buttonExit");
  auto* browseButton = TemplateControl<QPushButton>(*this, "buttonBrowse");
  folderEdit_ = TemplateControl<QLineEdit>(*this, "editRW5Folder");
  m_listRW5Files = TemplateControl<QListWidget>(*this, "listRW5Files");
  m_listMarkerPoints = TemplateControl<QListView>(*this, "listMarkerPoints");
  pointLines_ = new PointListModel(m_reader.m_points, this);
  m_listMarkerPoints->setModel(pointLines_);

  // Where a window manager offers no system menu to extend: the context menu, F1 and the
  // help button.
  auto* about = new QAction(tr("&About Orvane..."), this);
  about->setObjectName(QStringLiteral("actionAbout"));
  about->setShortcut(QKeySequence::HelpContents);
  addAction(about);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* aboutButton = TemplateControl<QToolButton>(*this, "buttonAbout");

  connect(browseButton, &QPushButton::clicked, this, &COrvaneDlg::OnBrowseRW5Folder);
  connect(m_listRW5Files, &QListWidget::itemSelectionChanged, this,
          &COrvaneDlg::OnSelchangeRW5Files);
  connect(m_listMarkerPoints, &QListView::doubleClicked, this, &COrvaneDlg::OnDblclkMarkerPoints);
  connect(startButton, &QPushButton::clicked, this, &COrvaneDlg::OnStart);
  connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(about, &QAction::triggered, this, &COrvaneDlg::OnAbout);
  connect(aboutButton, &QToolButton::clicked, about, &QAction::trigger);
  startButton->setFocus();
}

void COrvaneDlg::ListRW5Files(const QString& folder) {
  QStringList names;
  for (const QString& name : FileNamesIn(folder)) {
    if (IsRW5FileName(name)) {
      names.append(name);
    }
  }
  m_listRW5Files->addItems(SortedByName(names));
}

void COrvaneDlg::ListMarkerPoints() {
  pointLines_->Relist();
  m_listMarkerPoints->scrollToTop();  // a new list starts at its first point
}

void COrvaneDlg::OnBrowseRW5Folder() {
  const QString folder = prompts_.ChooseFolder(this, tr("Please select the RW5 folder path"));
  if (folder.isEmpty()) {
    return;
  }
  m_strRW5Folder = folder;
  {
    const QSignalBlocker blocker(m_listRW5Files);
    m_listRW5Files->clear();
  }
  ListRW5Files(m_strRW5Folder);
  folderEdit_->setText(m_strRW5Folder);
  if (m_listRW5Files->count() > 0) {
    // The program's own selection raises no selection event: load the file here.
    SelectRowQuietly(*m_listRW5Files, 0);
    OnSelchangeRW5Files();
  }
}

void COrvaneDlg::OnSelchangeRW5Files() {
  const int row = SelectedRow(*m_listRW5Files);
  if (row < 0) {
    return;
  }
  const QString path = JoinFolder(m_strRW5Folder, m_listRW5Files->item(row)->text());
  QString failure;
  bool opened = true;
  {
    const BusyCursor busy;
    try {
      opened = m_reader.Load(ToCorePath(path)) != 0;  // if not, no points are left
    } catch (const Error& error) {
      failure = FromCoreText(error.message());
    } catch (const std::exception& error) {
      failure = QString::fromLocal8Bit(error.what());
    }
    ListMarkerPoints();
  }
  if (!opened) {
    ReportUnopenedFieldBook(path);
  }
  if (!failure.isEmpty()) {
    prompts_.ShowMessage(this, QString::fromLatin1(kAppName),
                         tr("The field book could not be read to its end; the points read "
                            "before the failure are listed.\n\n%1")
                             .arg(failure));
  }
  const QString findings = FindingsText(m_listRW5Files->item(row)->text(), m_reader.Findings());
  if (!findings.isEmpty()) {
    prompts_.ShowMessage(this, QString::fromLatin1(kAppName), findings);
  }
}

void COrvaneDlg::ReportUnopenedFieldBook(const QString& path) {
  prompts_.ShowMessage(this, QString::fromLatin1(kAppName),
                       tr("The field book could not be opened:\n%1\n\n%2")
                           .arg(path, FromCoreText(DescribeOpenError(m_reader.OpenError()))));
}

void COrvaneDlg::OnDblclkMarkerPoints() {
  const int selected = SelectedRow(*m_listMarkerPoints);
  if (selected < 0) {
    return;
  }
  const int point = selected / kBlockLines;
  const int first = point * kBlockLines;
  SelectRowQuietly(*m_listMarkerPoints, first);

  const auto index = static_cast<std::size_t>(point);  // the list shows the whole array
  CEditPointDlg editor(prompts_, this);
  editor.m_point = m_reader.m_points[index];
  if (editor.exec() != QDialog::Accepted) {
    return;
  }
  if (editor.m_point.valid != 0) {
    pointLines_->ReplacePoint(index, editor.m_point);
  } else {
    pointLines_->RemovePoint(index);
  }
  // The line that now stands where the edited point was has not been touched.
  m_listMarkerPoints->clearSelection();
  m_listMarkerPoints->setCurrentIndex(QModelIndex());
}

void COrvaneDlg::OnStart() {
  CRinexDlg rinex(prompts_, this);
  rinex.m_points = m_reader.m_points;
  rinex.m_antennaHeight = HeaderAntennaHeight(m_reader);
  rinex.m_strRinexFolder = m_strRW5Folder;
  rinex.exec();
}

void COrvaneDlg::OnAbout() {
  CAboutDlg about(this);
  about.exec();
}

}  // namespace orvane::ui

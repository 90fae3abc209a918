#include "ui/OrvaneDlg.h"

#include "core/AsciiText.h"
#include "core/Error.h"
#include "core/PointBlock.h"
#include "ui/AboutDlg.h"
#include "ui/AppInfo.h"
#include "ui/BusyCursor.h"
#include "ui/CoreText.h"
#include "ui/DialogUnits.h"
#include "ui/EditPointDlg.h"
#include "ui/FileListing.h"
#include "ui/ListSelection.h"
#include "ui/RinexDlg.h"
#include "ui/TemplateControls.h"
#include "ui/UserPrompts.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <exception>

namespace orvane::ui {
namespace {

constexpr int kBlockLines = static_cast<int>(kPointBlockLines);

// The ten lines of a point; a line end in the name would break its line in two.
QStringList PointLines(const GPSMarkerPoint& point) {
  PointBlock block = FormatPointBlock(point);
  block[0] = WithoutLineEnds(block[0]);
  QStringList lines;
  lines.reserve(kBlockLines);
  for (const std::wstring& line : block) {
    lines.append(FromCoreText(line));
  }
  return lines;
}

}  // namespace

COrvaneDlg::COrvaneDlg(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_hIcon(AppIcon()), prompts_(prompts) {
  setObjectName(QStringLiteral("orvaneDialog"));
  // A window of its own with a task-bar entry: caption, system menu, close box only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowTitle(tr("Rinex Orvane"));
  setWindowIcon(m_hIcon);
  setFont(DialogFont());
  const DialogUnits units = DialogUnits::Of(font());
  setFixedSize(units.Size(346, 201));
  TemplateControls controls(*this, units);

  QPushButton* startButton = controls.PushButton("buttonStart", tr("Start"), {231, 179, 50, 16});
  startButton->setDefault(true);
  QPushButton* exitButton = controls.PushButton("buttonExit", tr("Exit"), {290, 179, 50, 16});
  controls.Label(tr("RW5 Folder"), {5, 5, 48, 8});
  folderEdit_ = controls.Edit("editRW5Folder", {5, 16, 103, 12});
  folderEdit_->setReadOnly(true);
  m_listRW5Files = controls.ListBox("listRW5Files", {5, 49, 119, 124});
  controls.Label(tr("RW5 File"), {5, 37, 80, 8});
  m_listMarkerPoints = controls.ListBox("listMarkerPoints", {133, 16, 205, 158});
  controls.Label(tr("Marker Points"), {133, 5, 92, 8});
  QPushButton* browseButton = controls.PushButton("buttonBrowse", tr("..."), {109, 16, 15, 12});
  SetTabOrder({startButton, exitButton, folderEdit_, m_listRW5Files, m_listMarkerPoints,
               browseButton});

  // Where a window manager offers no system menu to extend: the context menu, F1 and a
  // small button outside the tab order.
  auto* about = new QAction(tr("&About Orvane..."), this);
  about->setObjectName(QStringLiteral("actionAbout"));
  about->setShortcut(QKeySequence::HelpContents);
  addAction(about);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* aboutButton = new QToolButton(this);
  aboutButton->setObjectName(QStringLiteral("buttonAbout"));
  aboutButton->setText(QStringLiteral("?"));
  aboutButton->setToolTip(tr("About Orvane"));
  aboutButton->setAutoRaise(true);
  aboutButton->setFocusPolicy(Qt::NoFocus);
  units.Place(*aboutButton, 326, 3, 12, 11);

  connect(browseButton, &QPushButton::clicked, this, &COrvaneDlg::OnBrowseRW5Folder);
  connect(m_listRW5Files, &QListWidget::itemSelectionChanged, this,
          &COrvaneDlg::OnSelchangeRW5Files);
  connect(m_listMarkerPoints, &QListWidget::itemDoubleClicked, this,
          &COrvaneDlg::OnDblclkMarkerPoints);
  connect(startButton, &QPushButton::clicked, this, &COrvaneDlg::OnStart);
  connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(about, &QAction::triggered, this, &COrvaneDlg::OnAbout);
  connect(aboutButton, &QToolButton::clicked, about, &QAction::trigger);
  startButton->setFocus();
}

void COrvaneDlg::ListRW5Files(const QString& folder) {
  for (const QString& name : FileNamesIn(folder)) {
    if (IsRW5FileName(name)) {
      m_listRW5Files->addItem(name);
    }
  }
}

void COrvaneDlg::ListMarkerPoints() {
  m_listMarkerPoints->clear();
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(m_reader.m_points.size()) * kBlockLines);
  for (const GPSMarkerPoint& point : m_reader.m_points) {
    lines.append(PointLines(point));
  }
  m_listMarkerPoints->addItems(lines);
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
  {
    const BusyCursor busy;
    try {
      m_reader.Load(ToCorePath(path));  // a file that cannot be opened leaves no points
    } catch (const Error& error) {
      failure = FromCoreText(error.message());
    } catch (const std::exception& error) {
      failure = QString::fromLocal8Bit(error.what());
    }
    ListMarkerPoints();
  }
  if (!failure.isEmpty()) {
    prompts_.ShowMessage(this, QString::fromLatin1(kAppName),
                         tr("The field book could not be read to its end; the points read "
                            "before the failure are listed.\n\n%1")
                             .arg(failure));
  }
}

void COrvaneDlg::OnDblclkMarkerPoints() {
  const int selected = SelectedRow(*m_listMarkerPoints);
  if (selected < 0) {
    return;
  }
  const int point = selected / kBlockLines;
  const int first = point * kBlockLines;
  SelectRowQuietly(*m_listMarkerPoints, first);

  MarkerPointArray& points = m_reader.m_points;
  const auto index = static_cast<std::size_t>(point);
  const bool inArray = index < points.size();
  CEditPointDlg editor(prompts_, this);
  if (inArray) {
    editor.m_point = points[index];  // otherwise a point of valid 0: the editor ends at once
  }
  if (editor.exec() != QDialog::Accepted) {
    return;
  }
  for (int line = first + kBlockLines - 1; line >= first; --line) {
    delete m_listMarkerPoints->takeItem(line);
  }
  if (editor.m_point.valid != 0) {
    if (inArray) {
      points[index] = editor.m_point;
    }
    InsertPointBlock(first, editor.m_point);
  } else if (inArray) {
    points.erase(points.begin() + point);
  }
}

void COrvaneDlg::InsertPointBlock(int firstLine, const GPSMarkerPoint& point) {
  m_listMarkerPoints->insertItems(firstLine, PointLines(point));
}

void COrvaneDlg::OnStart() {
  CRinexDlg rinex(prompts_, this);
  rinex.m_points = m_reader.m_points;
  rinex.m_antennaHeight = m_reader.m_antennaHeight;
  rinex.m_strRinexFolder = m_strRW5Folder;
  rinex.exec();
}

void COrvaneDlg::OnAbout() {
  CAboutDlg about(this);
  about.exec();
}

}  // namespace orvane::ui

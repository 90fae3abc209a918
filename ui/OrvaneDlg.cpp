#include "ui/OrvaneDlg.h"

#include "core/Error.h"
#include "core/FieldBookContents.h"
#include "core/FieldBookWriter.h"
#include "core/PointBlock.h"
#include "rinex/format/ObsLines.h"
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
#include "ui/PointTableModel.h"
#include "ui/RinexDlg.h"
#include "ui/RinexSettings.h"
#include "ui/TemplateControls.h"
#include "ui/UserPrompts.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <numeric>

namespace orvane::ui {
namespace {

constexpr int kBlockLines = static_cast<int>(kPointBlockLines);
// The size the window opens with, so that a few dozen rows or points show at once.
constexpr QSize kOpeningSize(1000, 640);

bool SamePoint(const GPSMarkerPoint& a, const GPSMarkerPoint& b) {
  return a.valid == b.valid && a.name == b.name && a.antennaHeight == b.antennaHeight &&
         a.latitude == b.latitude && a.longitude == b.longitude &&
         a.ellipsoidHeight == b.ellipsoidHeight && a.x == b.x && a.y == b.y && a.z == b.z &&
         EpochTimeEquals(a.startTime, b.startTime) && EpochTimeEquals(a.endTime, b.endTime);
}

}  // namespace

COrvaneDlg::COrvaneDlg(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_hIcon(AppIcon()), prompts_(prompts) {
  // A window of its own with a task-bar entry: caption, system menu, maximise and close.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowIcon(m_hIcon);
  BuildFromTemplate(*this, MainWindowTemplate());
  templateSize_ = minimumSize();
  setSizeGripEnabled(true);

  startButton_ = TemplateControl<QPushButton>(*this, "buttonStart");
  auto* exitButton = TemplateControl<QPushButton>(*this, "buttonExit");
  auto* browseButton = TemplateControl<QPushButton>(*this, "buttonBrowse");
  folderEdit_ = TemplateControl<QLineEdit>(*this, "editRW5Folder");
  m_listRW5Files = TemplateControl<QListWidget>(*this, "listRW5Files");
  m_listMarkerPoints = TemplateControl<QListView>(*this, "listMarkerPoints");
  rowsCheck_ = TemplateControl<QCheckBox>(*this, "checkPointRows");
  pointLines_ = new PointListModel(m_reader.m_points, this);
  m_listMarkerPoints->setModel(pointLines_);

  // The rows stand where the lines do; one of the two shows.
  pointRows_ = new PointTableModel(m_reader.m_points, this);
  sortedRows_ = new QSortFilterProxyModel(this);
  sortedRows_->setSourceModel(pointRows_);
  sortedRows_->setSortRole(Qt::UserRole);
  m_tablePoints = new QTableView(this);
  m_tablePoints->setObjectName(QStringLiteral("tablePoints"));
  m_tablePoints->setModel(sortedRows_);
  m_tablePoints->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_tablePoints->setSelectionMode(QAbstractItemView::SingleSelection);
  m_tablePoints->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tablePoints->setSortingEnabled(true);
  m_tablePoints->sortByColumn(-1, Qt::AscendingOrder);  // book order until a header is clicked
  m_tablePoints->verticalHeader()->hide();
  m_tablePoints->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  m_tablePoints->horizontalHeader()->setStretchLastSection(true);
  const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  const int widths[] = {8, 8, 17, 17, 11};
  for (int column = 0; column < 5; ++column) {
    m_tablePoints->setColumnWidth(column, widths[column] * digit + 2 * digit);
  }
  m_tablePoints->setGeometry(m_listMarkerPoints->geometry());
  m_tablePoints->hide();
  QWidget::setTabOrder(m_listMarkerPoints, m_tablePoints);

  anchored_ = {
      {startButton_, startButton_->geometry(), true, true, false, false},
      {exitButton, exitButton->geometry(), true, true, false, false},
      {m_listRW5Files, m_listRW5Files->geometry(), false, false, false, true},
      {m_listMarkerPoints, m_listMarkerPoints->geometry(), false, false, true, true},
      {m_tablePoints, m_listMarkerPoints->geometry(), false, false, true, true},
      {rowsCheck_, rowsCheck_->geometry(), false, true, false, false},
      {TemplateControl<QToolButton>(*this, "buttonAbout"),
       TemplateControl<QToolButton>(*this, "buttonAbout")->geometry(), true, false, false, false},
  };

  // Where a window manager offers no system menu to extend: the context menu, F1 and the
  // help button.
  auto* about = new QAction(tr("&About Orvane..."), this);
  about->setObjectName(QStringLiteral("actionAbout"));
  about->setShortcut(QKeySequence::HelpContents);
  addAction(about);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* aboutButton = TemplateControl<QToolButton>(*this, "buttonAbout");

  for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_listMarkerPoints),
                                  static_cast<QAbstractItemView*>(m_tablePoints)}) {
    view->installEventFilter(this);
    connect(view, &QAbstractItemView::doubleClicked, this, &COrvaneDlg::OnDblclkMarkerPoints);
  }
  connect(browseButton, &QPushButton::clicked, this, &COrvaneDlg::OnBrowseRW5Folder);
  connect(m_listRW5Files, &QListWidget::itemSelectionChanged, this,
          &COrvaneDlg::OnSelchangeRW5Files);
  connect(m_listRW5Files, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { OnFileClicked(m_listRW5Files->row(item)); });
  connect(rowsCheck_, &QCheckBox::toggled, this, &COrvaneDlg::ShowRows);
  connect(startButton_, &QPushButton::clicked, this, &COrvaneDlg::OnStart);
  connect(exitButton, &QPushButton::clicked, this, &COrvaneDlg::reject);
  connect(about, &QAction::triggered, this, &COrvaneDlg::OnAbout);
  connect(aboutButton, &QToolButton::clicked, about, &QAction::trigger);

  QSize opening = kOpeningSize;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    opening = opening.boundedTo(screen->availableGeometry().size() * 9 / 10);
  }
  resize(opening.expandedTo(templateSize_));
  startButton_->setFocus();
}

void COrvaneDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int wider = std::max(0, width() - templateSize_.width());
  const int taller = std::max(0, height() - templateSize_.height());
  for (const Anchored& control : anchored_) {
    QRect rect = control.rect;
    rect.translate(control.moveRight ? wider : 0, control.moveDown ? taller : 0);
    rect.setWidth(rect.width() + (control.stretchWide ? wider : 0));
    rect.setHeight(rect.height() + (control.stretchTall ? taller : 0));
    control.widget->setGeometry(rect);
  }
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
  pointRows_->Relist();
  m_listMarkerPoints->scrollToTop();  // a new list starts at its first point
  m_tablePoints->scrollToTop();
}

bool COrvaneDlg::HasUnsavedEdits() const {
  const MarkerPointArray& points = m_reader.m_points;
  return points.size() != bookPoints_.size() ||
         !std::equal(points.begin(), points.end(), bookPoints_.begin(), SamePoint);
}

void COrvaneDlg::reject() {
  if (MayDropEdits()) {
    QDialog::reject();
  }
}

bool COrvaneDlg::MayDropEdits() {
  if (!HasUnsavedEdits()) {
    return true;
  }
  const int answer =
      prompts_.AskChoice(this, QString::fromLatin1(kAppName),
                         tr("The points of %1 have edits that are not saved.").arg(bookName_),
                         {tr("Save edits to a new field book"), tr("Discard edits"), tr("Cancel")});
  if (answer == 1) {
    return true;
  }
  if (answer != 0) {
    return false;
  }
  QString written;
  try {
    written = FromCorePath(
        WriteEditedFieldBook(ToCorePath(bookFolder_), ToCorePath(bookName_), m_reader.m_points));
  } catch (const Error& error) {
    prompts_.ShowMessage(this, QString::fromLatin1(kAppName),
                         tr("The edits were not saved.\n\n%1").arg(FromCoreText(error.message())));
    return false;
  }
  bookPoints_ = m_reader.m_points;
  if (bookFolder_ == m_strRW5Folder) {
    // The new book shows in the list; the selection stays on the same name.
    const int selected = SelectedRow(*m_listRW5Files);
    const QString selectedName = selected < 0 ? QString() : m_listRW5Files->item(selected)->text();
    const QString loadedName = bookRow_ < 0 ? QString() : m_listRW5Files->item(bookRow_)->text();
    {
      const QSignalBlocker blocker(m_listRW5Files);
      m_listRW5Files->clear();
      ListRW5Files(m_strRW5Folder);
    }
    const auto rowOf = [this](const QString& name) {
      const QList<QListWidgetItem*> found = m_listRW5Files->findItems(name, Qt::MatchExactly);
      return found.isEmpty() ? -1 : m_listRW5Files->row(found.first());
    };
    bookRow_ = rowOf(loadedName);
    SelectRowQuietly(*m_listRW5Files, rowOf(selectedName));
  }
  prompts_.ShowMessage(this, QString::fromLatin1(kAppName),
                       tr("The edited points were saved to a new field book:\n%1").arg(written));
  return true;
}

void COrvaneDlg::OnBrowseRW5Folder() {
  const QString folder = prompts_.ChooseFolder(this, tr("Please select the RW5 folder path"));
  if (folder.isEmpty()) {
    return;
  }
  bool hasBooks = false;
  for (const QString& name : FileNamesIn(folder)) {
    hasBooks = hasBooks || IsRW5FileName(name);
  }
  if (hasBooks && !MayDropEdits()) {
    return;
  }
  m_strRW5Folder = folder;
  {
    const QSignalBlocker blocker(m_listRW5Files);
    m_listRW5Files->clear();
  }
  bookRow_ = -1;
  ListRW5Files(m_strRW5Folder);
  folderEdit_->setText(m_strRW5Folder);
  if (m_listRW5Files->count() > 0) {
    // The program's own selection raises no selection event: load the file here.
    SelectRowQuietly(*m_listRW5Files, 0);
    LoadFieldBook(0);
  }
}

void COrvaneDlg::OnSelchangeRW5Files() {
  const int row = SelectedRow(*m_listRW5Files);
  if (row < 0 || row == bookRow_) {
    return;
  }
  if (!MayDropEdits()) {
    SelectRowQuietly(*m_listRW5Files, bookRow_);
    return;
  }
  // A new book saved beside the old one may have moved the lines.
  LoadFieldBook(SelectedRow(*m_listRW5Files));
}

void COrvaneDlg::OnFileClicked(int row) {
  // A click on the book already loaded reads it again, once its edits were dealt with.
  if (row == bookRow_ && HasUnsavedEdits() && MayDropEdits()) {
    LoadFieldBook(bookRow_);
  }
}

void COrvaneDlg::LoadFieldBook(int row) {
  const QString name = m_listRW5Files->item(row)->text();
  const QString path = JoinFolder(m_strRW5Folder, name);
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
    bookPoints_ = m_reader.m_points;
    loadedIndex_.resize(m_reader.m_points.size());
    std::iota(loadedIndex_.begin(), loadedIndex_.end(), std::size_t{0});
    bookFolder_ = m_strRW5Folder;
    bookName_ = name;
    bookRow_ = row;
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
  if (opened && failure.isEmpty() && m_reader.m_points.empty()) {
    ReportNoOccupations(path);
  }
  const QString findings = FindingsText(name, m_reader.Findings());
  if (!findings.isEmpty()) {
    prompts_.ShowMessage(this, QString::fromLatin1(kAppName), findings);
  }
}

void COrvaneDlg::ReportUnopenedFieldBook(const QString& path) {
  prompts_.ShowMessage(this, QString::fromLatin1(kAppName),
                       tr("The field book could not be opened:\n%1\n\n%2")
                           .arg(path, FromCoreText(DescribeOpenError(m_reader.OpenError()))));
}

void COrvaneDlg::ReportNoOccupations(const QString& path) {
  QString why;
  try {
    why = FromCoreText(DescribeNoOccupations(CountFieldBookRecords(ToCorePath(path))));
  } catch (const Error& error) {
    why = FromCoreText(error.message());
  }
  prompts_.ShowMessage(
      this, QString::fromLatin1(kAppName),
      tr("The field book has no GPS occupations to mark:\n%1\n\n%2").arg(path, why));
}

bool COrvaneDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_listMarkerPoints || watched == m_tablePoints) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      UpdateDefaultButton();
    } else if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) {
        EditPoint(CurrentPoint());
        return true;
      }
      if (key == Qt::Key_Delete) {
        DeletePoint(CurrentPoint());
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void COrvaneDlg::UpdateDefaultButton() {
  const bool inPoints = m_listMarkerPoints->hasFocus() || m_tablePoints->hasFocus();
  startButton_->setDefault(!inPoints);
  startButton_->setAutoDefault(!inPoints);
}

int COrvaneDlg::CurrentPoint() const {
  if (!m_tablePoints->isHidden()) {
    const QModelIndexList rows = m_tablePoints->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : sortedRows_->mapToSource(rows.first()).row();
  }
  const int line = SelectedRow(*m_listMarkerPoints);
  return line < 0 ? -1 : line / kBlockLines;
}

void COrvaneDlg::SelectPoint(int point) {
  if (point < 0 || static_cast<std::size_t>(point) >= m_reader.m_points.size()) {
    m_listMarkerPoints->clearSelection();
    m_listMarkerPoints->setCurrentIndex(QModelIndex());
    m_tablePoints->clearSelection();
    return;
  }
  SelectRowQuietly(*m_listMarkerPoints, point * kBlockLines);
  const QModelIndex row = sortedRows_->mapFromSource(pointRows_->index(point, 0));
  m_tablePoints->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
}

void COrvaneDlg::OnDblclkMarkerPoints() { EditPoint(CurrentPoint()); }

void COrvaneDlg::EditPoint(int point) {
  if (point < 0) {
    return;
  }
  SelectPoint(point);
  const auto index = static_cast<std::size_t>(point);  // the views show the whole array
  CEditPointDlg editor(prompts_, this);
  editor.m_point = m_reader.m_points[index];
  if (editor.exec() != QDialog::Accepted) {
    return;
  }
  if (editor.m_point.valid == 0) {
    RemovePoint(index);
  } else {
    pointLines_->ReplacePoint(index, editor.m_point);
    pointRows_->PointChanged(index);
  }
  // The edited point, or the one that took the place of the deleted one.
  SelectPoint(std::min(point, static_cast<int>(m_reader.m_points.size()) - 1));
}

void COrvaneDlg::DeletePoint(int point) {
  if (point < 0) {
    return;
  }
  const auto index = static_cast<std::size_t>(point);
  const int answer = prompts_.AskChoice(
      this, QString::fromLatin1(kAppName),
      tr("Delete point %1 from the list?").arg(FromCoreText(m_reader.m_points[index].name)),
      {tr("Delete"), tr("Keep")});
  if (answer != 0) {
    return;
  }
  RemovePoint(index);
  SelectPoint(std::min(point, static_cast<int>(m_reader.m_points.size()) - 1));
}

void COrvaneDlg::RemovePoint(std::size_t index) {
  pointRows_->BeginRemove(index);
  pointLines_->RemovePoint(index);
  pointRows_->EndRemove();
  loadedIndex_.erase(loadedIndex_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::vector<AntennaNote> COrvaneDlg::AntennaNotes() const {
  std::vector<AntennaNote> notes;
  notes.reserve(loadedIndex_.size());
  for (const std::size_t index : loadedIndex_) {
    notes.push_back(m_reader.AntennaNoteOf(index));
  }
  return notes;
}

void COrvaneDlg::ShowRows(bool rows) {
  const int point = CurrentPoint();
  m_tablePoints->setVisible(rows);
  m_listMarkerPoints->setVisible(!rows);
  rowsCheck_->setChecked(rows);
  SelectPoint(point);
}

void COrvaneDlg::OnStart() {
  CRinexDlg rinex(prompts_, this);
  rinex.m_points = m_reader.m_points;
  rinex.m_antennaHeight = HeaderAntennaHeight(m_reader);
  rinex.m_antennaNotes = AntennaNotes();
  rinex.m_strFieldBook = bookName_;
  // The folder and filter kept from the last run, else the field books' folder.
  const RinexChoices kept = LoadRinexChoices();
  rinex.m_strRinexFolder =
      !kept.folder.isEmpty() && QDir(kept.folder).exists() ? kept.folder : m_strRW5Folder;
  if (!kept.extension.isEmpty()) {
    rinex.m_strObsExtension = kept.extension;
  }
  rinex.m_bAllObsFiles = kept.allObsFiles ? 1 : 0;
  rinex.exec();
  if (!rinex.m_lastMarkings.empty()) {
    pointRows_->SetOutcomes(rinex.m_lastMarkings);
  }
}

void COrvaneDlg::OnAbout() {
  CAboutDlg about(this);
  about.exec();
}

}  // namespace orvane::ui

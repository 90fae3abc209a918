#include "ui/SolveDlg.h"

#include "core/Error.h"
#include "solve/BasePosition.h"
#include "solve/Engine.h"
#include "solve/ReportFile.h"
#include "solve/ReportText.h"
#include "ui/AppInfo.h"
#include "ui/CoreText.h"
#include "ui/FileListing.h"
#include "ui/NameOrder.h"
#include "ui/UserPrompts.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <new>

namespace orvane::ui {
namespace {

constexpr QSize kOpeningSize(1100, 640);

QPushButton* NamedButton(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

template <class Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Fills the list with the entries of names, each showing its packing after it.
void FillList(QListWidget& list, const QStringList& names) {
  list.clear();
  for (const QString& name : SortedByName(names)) {
    const QString kind = PackingKind(name);
    auto* item =
        new QListWidgetItem(kind.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, kind),
                            &list);
    item->setData(Qt::UserRole, name);
  }
}

}  // namespace

CSolveDlg::CSolveDlg(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
  setObjectName(QStringLiteral("solveDialog"));
  setWindowTitle(tr("Solve"));
  setSizeGripEnabled(true);

  roverEdit_ = Named(new QLineEdit(this), "editRover");
  roverEdit_->setReadOnly(true);
  folderEdit_ = Named(new QLineEdit(this), "editSolveFolder");
  folderEdit_->setReadOnly(true);
  browseButton_ = NamedButton(tr("..."), "buttonBrowse", this);
  baseList_ = Named(new QListWidget(this), "listBaseFiles");
  navigationList_ = Named(new QListWidget(this), "listNavigationFiles");
  navigationList_->setSelectionMode(QAbstractItemView::MultiSelection);
  modeCombo_ = Named(new QComboBox(this), "comboMode");
  modeCombo_->addItems({tr("Static"), tr("Kinematic"), tr("Static and kinematic")});
  maskSpin_ = Named(new QDoubleSpinBox(this), "spinElevationMask");
  maskSpin_->setRange(0.0, 90.0);
  maskSpin_->setDecimals(1);
  maskSpin_->setSuffix(QStringLiteral("\u00b0"));
  basePositionEdit_ = Named(new QLineEdit(this), "editBasePosition");
  basePositionEdit_->setPlaceholderText(tr("X, Y, Z in metres; empty: the base file's header"));
  solveButton_ = NamedButton(tr("Solve"), "buttonSolve", this);
  cancelButton_ = NamedButton(tr("Cancel"), "buttonCancel", this);
  progress_ = Named(new QProgressBar(this), "progressSolve");
  progress_->setFormat(tr("%v of %m solved"));
  progress_->setRange(0, 1);
  progress_->setValue(0);
  status_ = Named(new QLabel(this), "labelStatus");
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  table_ = Named(new QTableWidget(0, 0, this), "tableResults");
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  table_->horizontalHeader()->setStretchLastSection(true);
  QStringList heading;
  for (const std::wstring& name : solve::SolveTableHeading()) {
    heading.append(FromCoreText(name));
  }
  table_->setColumnCount(static_cast<int>(heading.size()));
  table_->setHorizontalHeaderLabels(heading);
  copyButton_ = NamedButton(tr("Copy"), "buttonCopy", this);
  saveButton_ = NamedButton(tr("Save CSV..."), "buttonSaveCsv", this);
  auto* closeButton = NamedButton(tr("Close"), "buttonClose", this);

  auto* files = new QGridLayout;
  files->addWidget(new QLabel(tr("Rover"), this), 0, 0);
  files->addWidget(roverEdit_, 0, 1, 1, 3);
  files->addWidget(new QLabel(tr("Base and navigation folder"), this), 1, 0);
  files->addWidget(folderEdit_, 1, 1, 1, 2);
  files->addWidget(browseButton_, 1, 3);
  files->addWidget(new QLabel(tr("Base observation file"), this), 2, 1);
  files->addWidget(new QLabel(tr("Navigation files"), this), 2, 2, 1, 2);
  files->addWidget(baseList_, 3, 1);
  files->addWidget(navigationList_, 3, 2, 1, 2);
  files->setColumnStretch(1, 1);
  files->setColumnStretch(2, 1);

  auto* options = new QHBoxLayout;
  options->addWidget(new QLabel(tr("Mode"), this));
  options->addWidget(modeCombo_);
  options->addSpacing(12);
  options->addWidget(new QLabel(tr("Elevation mask"), this));
  options->addWidget(maskSpin_);
  options->addSpacing(12);
  options->addWidget(new QLabel(tr("Base position"), this));
  options->addWidget(basePositionEdit_, 1);

  auto* run = new QHBoxLayout;
  run->addWidget(solveButton_);
  run->addWidget(cancelButton_);
  run->addWidget(progress_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(copyButton_);
  buttons->addWidget(saveButton_);
  buttons->addStretch(1);
  buttons->addWidget(closeButton);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(files, 1);
  layout->addLayout(options);
  layout->addLayout(run);
  layout->addWidget(status_);
  layout->addWidget(table_, 3);
  layout->addLayout(buttons);

  // Enter solves; the other buttons act only when clicked.
  solveButton_->setDefault(true);
  for (QPushButton* button :
       {cancelButton_, copyButton_, saveButton_, closeButton, browseButton_}) {
    button->setAutoDefault(false);
  }
  connect(browseButton_, &QPushButton::clicked, this, &CSolveDlg::OnBrowse);
  connect(solveButton_, &QPushButton::clicked, this, &CSolveDlg::OnSolve);
  connect(cancelButton_, &QPushButton::clicked, this, &CSolveDlg::OnCancel);
  connect(copyButton_, &QPushButton::clicked, this, &CSolveDlg::OnCopy);
  connect(saveButton_, &QPushButton::clicked, this, &CSolveDlg::OnSaveCsv);
  connect(closeButton, &QPushButton::clicked, this, &CSolveDlg::reject);

  SetRunning(false);
  resize(kOpeningSize);
}

CSolveDlg::~CSolveDlg() {
  if (worker_) {
    stop_ = true;
    worker_->wait();
  }
}

void CSolveDlg::SetRover(const QString& roverPath, const MarkerPointArray& points,
                         std::vector<AntennaNote> antennaNotes) {
  roverPath_ = roverPath;
  points_ = points;
  antennaNotes_ = std::move(antennaNotes);
  roverEdit_->setText(roverPath_);
  setWindowTitle(tr("Solve - %1").arg(QFileInfo(roverPath_).fileName()));
}

int CSolveDlg::exec() {
  const SolveChoices kept = LoadSolveChoices();
  modeCombo_->setCurrentIndex(static_cast<int>(kept.mode));
  maskSpin_->setValue(kept.elevationMask);
  ListFolder(!kept.folder.isEmpty() && QDir(kept.folder).exists()
                 ? kept.folder
                 : QFileInfo(roverPath_).absolutePath());
  solveButton_->setFocus();
  const int result = QDialog::exec();
  SaveSolveChoices(Choices());
  return result;
}

SolveChoices CSolveDlg::Choices() const {
  return {folder_, static_cast<SolveModeChoice>(modeCombo_->currentIndex()), maskSpin_->value()};
}

void CSolveDlg::reject() {
  if (IsSolving()) {
    closeWhenDone_ = true;
    OnCancel();
    return;
  }
  QDialog::reject();
}

void CSolveDlg::ListFolder(const QString& folder) {
  folder_ = folder;
  folderEdit_->setText(folder);
  const QString roverName = QFileInfo(roverPath_).fileName();
  const bool roverHere = QFileInfo(roverPath_).absoluteDir() == QDir(folder);
  QStringList bases;
  QStringList navigation;
  for (const QString& name : FileNamesIn(folder)) {
    if (IsNavigationFileName(name)) {
      navigation.append(name);
    } else if (IsObservationFileName(name) && !(roverHere && name == roverName)) {
      bases.append(name);
    }
  }
  FillList(*baseList_, bases);
  FillList(*navigationList_, navigation);
  if (baseList_->count() == 1) {
    baseList_->setCurrentRow(0);
  }
  navigationList_->selectAll();
}

void CSolveDlg::OnBrowse() {
  const QString folder =
      prompts_.ChooseFolder(this, tr("Please select the folder of the base and navigation files"));
  if (!folder.isEmpty()) {
    ListFolder(folder);
  }
}

void CSolveDlg::OnSolve() {
  if (IsSolving()) {
    return;
  }
  const QList<QListWidgetItem*> base = baseList_->selectedItems();
  if (base.isEmpty()) {
    Warn(tr("Please select a base observation file!"));
    return;
  }
  const QList<QListWidgetItem*> navigation = navigationList_->selectedItems();
  if (navigation.isEmpty()) {
    Warn(tr("Please select a navigation file!"));
    return;
  }
  solve::SolveRequest request;
  const QString positionText = basePositionEdit_->text().trimmed();
  if (!positionText.isEmpty()) {
    request.basePosition = solve::ParseBasePosition(ToCoreText(positionText));
    if (!request.basePosition) {
      Warn(tr("The base position \"%1\" is not three numbers X, Y, Z in metres. Leave it empty "
              "to take the position from the base file's header.")
               .arg(positionText));
      return;
    }
  }
  basePath_ = JoinFolder(folder_, base.front()->data(Qt::UserRole).toString());
  request.points = points_;
  request.antennaNotes = antennaNotes_;
  request.rover = ToCorePath(roverPath_);
  request.base = ToCorePath(basePath_);
  for (const QListWidgetItem* item : navigation) {
    request.navigation.push_back(
        ToCorePath(JoinFolder(folder_, item->data(Qt::UserRole).toString())));
  }
  const SolveModeChoice mode = Choices().mode;
  request.solveStatic = mode != SolveModeChoice::Kinematic;
  request.solveKinematic = mode != SolveModeChoice::Static;
  request.elevationMask = maskSpin_->value();

  const int modes = request.solveStatic && request.solveKinematic ? 2 : 1;
  solved_ = 0;
  progress_->setRange(0, std::max(1, static_cast<int>(points_.size()) * modes));
  progress_->setValue(0);
  report_.reset();
  table_->setRowCount(0);
  status_->setText(tr("Solving the points of %1...").arg(QFileInfo(roverPath_).fileName()));
  stop_ = false;
  SetRunning(true);

  worker_.reset(QThread::create([this, request]() mutable {
    Outcome outcome;
    try {
      request.engine = solve::FindEngine(L"");
      outcome.engine = request.engine;
      outcome.report = solve::Solve(
          request,
          [this](const solve::PointReport&) {
            QMetaObject::invokeMethod(
                this, [this] { PointSolved(); }, Qt::QueuedConnection);
          },
          [this] { return stop_.load(); });
    } catch (const solve::SolveCancelled& cancelled) {
      outcome.cancelled = true;
      outcome.failure = FromCoreText(cancelled.message());
    } catch (const Error& error) {
      outcome.failure = FromCoreText(error.message());
    } catch (const std::bad_alloc&) {
      outcome.failure =
          tr("Not enough memory to solve the points of %1. Nothing was solved.").arg(roverPath_);
    } catch (const std::exception& error) {
      outcome.failure = QString::fromLocal8Bit(error.what());
    }
    QMetaObject::invokeMethod(
        this, [this, outcome] { Finished(outcome); }, Qt::QueuedConnection);
  }));
  worker_->start();
}

void CSolveDlg::OnCancel() {
  if (!IsSolving()) {
    return;
  }
  stop_ = true;
  cancelButton_->setEnabled(false);
  status_->setText(tr("Cancelling..."));
}

void CSolveDlg::PointSolved() {
  ++solved_;
  progress_->setValue(std::min(solved_, progress_->maximum()));
}

void CSolveDlg::Finished(const Outcome& outcome) {
  worker_->wait();
  worker_.reset();
  SetRunning(false);
  if (outcome.report) {
    report_ = outcome.report;
    ShowReport(*report_, outcome.engine);
  } else {
    status_->setText(outcome.cancelled ? tr("Cancelled. %1").arg(outcome.failure)
                                       : tr("Not solved."));
  }
  if (closeWhenDone_) {
    QDialog::reject();
    return;
  }
  if (!outcome.report && !outcome.cancelled) {
    Warn(outcome.failure);
  }
}

void CSolveDlg::ShowReport(const solve::SolveReport& report, const std::wstring& engine) {
  status_->setText(FromCoreText(solve::DescribeBasePosition(report.base, ToCorePath(basePath_))) +
                   QStringLiteral("\n") + tr("Engine %1").arg(FromCorePath(engine)));
  table_->setRowCount(static_cast<int>(report.reports.size()));
  // Point and mode first, the findings last (SolveTableHeading), figures between.
  const int findings = table_->columnCount() - 1;
  for (int row = 0; row < table_->rowCount(); ++row) {
    const std::vector<std::wstring> cells =
        solve::SolveTableCells(report.reports[static_cast<std::size_t>(row)], points_);
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
      auto* item = new QTableWidgetItem(FromCoreText(cells[static_cast<std::size_t>(column)]));
      // Figures line up on their decimal point; names, modes and findings read from the left.
      const bool figure = column >= 2 && column < findings;
      item->setTextAlignment(Qt::AlignVCenter | (figure ? Qt::AlignRight : Qt::AlignLeft));
      if (column == findings) {
        item->setToolTip(item->text());  // however narrow the column
      }
      table_->setItem(row, column, item);
    }
  }
  // The findings take the room the figures leave.
  for (int column = 0; column < findings; ++column) {
    table_->resizeColumnToContents(column);
  }
  copyButton_->setEnabled(!report.reports.empty());
  saveButton_->setEnabled(true);
}

void CSolveDlg::SetRunning(bool running) {
  for (QWidget* control :
       std::initializer_list<QWidget*>{browseButton_, baseList_, navigationList_, modeCombo_,
                                       maskSpin_, basePositionEdit_, solveButton_}) {
    control->setEnabled(!running);
  }
  cancelButton_->setEnabled(running);
  copyButton_->setEnabled(!running && report_ && !report_->reports.empty());
  saveButton_->setEnabled(!running && report_.has_value());
}

QString CSolveDlg::TableText() const {
  QStringList lines;
  QStringList heading;
  for (int column = 0; column < table_->columnCount(); ++column) {
    heading.append(table_->horizontalHeaderItem(column)->text());
  }
  lines.append(heading.join(u'\t'));
  for (int row = 0; row < table_->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < table_->columnCount(); ++column) {
      // A tab in a name would start another cell.
      cells.append(table_->item(row, column)->text().replace(u'\t', u' '));
    }
    lines.append(cells.join(u'\t'));
  }
  return lines.join(u'\n') + u'\n';
}

void CSolveDlg::OnCopy() { QGuiApplication::clipboard()->setText(TableText()); }

QString CSolveDlg::SaveCsv(const QString& path) const {
  if (!report_) {
    return tr("Nothing to save: solve first.");
  }
  try {
    solve::PublishReport(ToCorePath(path), solve::SolveCsv(*report_, points_),
                         solve::ReportNaming::Exact);
  } catch (const Error& error) {
    return FromCoreText(error.message());
  } catch (const std::exception& error) {
    return QString::fromLocal8Bit(error.what());
  }
  return {};
}

void CSolveDlg::OnSaveCsv() {
  const QFileInfo rover(roverPath_);
  const QString path =
      prompts_.ChooseSaveFile(this, tr("Save CSV"),
                              JoinFolder(rover.absolutePath(),
                                         rover.completeBaseName() + QStringLiteral("-solve.csv")),
                              tr("CSV file (*.csv)"));
  if (path.isEmpty()) {
    return;
  }
  const QString failure = SaveCsv(path);
  Warn(failure.isEmpty() ? tr("The table was saved as CSV:\n%1").arg(path) : failure);
}

void CSolveDlg::Warn(const QString& text) {
  prompts_.ShowMessage(this, QString::fromLatin1(kAppName), text);
}

}  // namespace orvane::ui

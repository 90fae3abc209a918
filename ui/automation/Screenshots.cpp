// orvane-screenshots: renders the dialogs into PNG files for the README, with the
// bundled samples loaded: the main window with the field book's points (as ten lines per
// point and as one row per point), the point editor on one of them, the RINEX output
// dialog on the observation file, the marking report of that file, the timeline of the
// field book against it, the timeline of a made-up job of 1,000 occupations (compact,
// zoomed in, with the overview strip and local time on the axis), the solve dialog's
// table for RTKLIB's rover and base pair of the tests (rnx2rtkp must be installed) and
// the About box. The application settings are a fresh set of this run's own, so that no
// choice a user made shows.
// Each picture gets a plain title bar, since an offscreen window has no frame.
//
// Usage: QT_QPA_PLATFORM=offscreen orvane-screenshots OUTDIR

#include "core/Error.h"
#include "core/RW5PointReader.h"
#include "rinex/marking/EpochScan.h"
#include "timeline/TimelineModel.h"
#include "ui/AboutDlg.h"
#include "ui/AppInfo.h"
#include "ui/EditPointDlg.h"
#include "ui/MarkingReportDlg.h"
#include "ui/OrvaneDlg.h"
#include "ui/RinexDlg.h"
#include "ui/SolveDlg.h"
#include "ui/TimelineDlg.h"
#include "ui/TimelineView.h"
#include "ui/automation/NextModal.h"
#include "ui/automation/ScriptedPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>

namespace {

using namespace orvane::ui;

constexpr int kTitleHeight = 26;
constexpr int kBorder = 1;
constexpr int kShownPoint = 2;  // CP17, the third occupation of the sample day
constexpr QSize kTimelineSize(1000, 370);
constexpr int kLocalOffsetMinutes = 120;  // the long job's axis in local time, GPS +2:00
constexpr double kLongJobZoom = 5;
constexpr QSize kMainWindowSize(960, 520);
constexpr QSize kSolveSize(1240, 560);
constexpr qint64 kSolveWaitMs = 120000;

// window's picture under a title bar with its icon, caption and close box.
QImage Framed(QWidget& window) {
  const QPixmap client = window.grab();
  QImage image(client.width() + 2 * kBorder, client.height() + kTitleHeight + kBorder,
               QImage::Format_ARGB32);
  image.fill(QColor(0x3c, 0x40, 0x46));
  QPainter painter(&image);
  window.windowIcon().paint(&painter, QRect(8, (kTitleHeight - 16) / 2, 16, 16));
  QFont title = window.font();
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(Qt::white);
  const QRect bar(0, 0, image.width(), kTitleHeight);
  painter.drawText(bar.adjusted(32, 0, -32, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   window.windowTitle());
  painter.drawText(bar.adjusted(bar.width() - 28, 0, -4, 0), Qt::AlignCenter,
                   QStringLiteral("\u2715"));
  painter.drawPixmap(kBorder, kTitleHeight, client);
  return image;
}

bool Save(QWidget& window, const QDir& folder, const QString& name) {
  const QString path = folder.filePath(name);
  if (!Framed(window).save(path)) {
    std::fprintf(stderr, "orvane-screenshots: cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// Shows dialog modally just long enough to take its picture.
template <class Dialog>
bool Capture(Dialog& dialog, const QDir& folder, const QString& name,
             const std::function<void(Dialog&)>& prepare = {}) {
  bool saved = false;
  AnswerNextModal<Dialog>([&](Dialog& shown) {
    if (prepare) {
      prepare(shown);
    }
    saved = Save(shown, folder, name);
    shown.reject();
  });
  dialog.exec();
  return saved;
}

// A made-up job of 1,000 occupations of 20 minutes, 25 minutes apart, against a file of
// 30-second epochs with a pause now and then, in which the last ones are not covered.
orvane::timeline::TimelineData ThousandOccupations() {
  using namespace orvane::timeline;
  constexpr double kStart = 2314 * 604800.0 + 2 * 86400.0 + 6 * 3600.0;
  constexpr int kCount = 1000;
  TimelineData data;
  orvane::EpochSummary& epochs = data.epochs;
  epochs.firstEpoch = kStart - 600;
  epochs.lastEpoch = kStart + 1500.0 * (kCount - 40);
  epochs.interval = 30;
  epochs.epochCount = static_cast<std::uint64_t>((epochs.lastEpoch - epochs.firstEpoch) / 30);
  epochs.bucketOrigin = epochs.firstEpoch;
  epochs.bucketWidth = (epochs.lastEpoch - epochs.firstEpoch) / 4096;
  for (int i = 0; i < 4096; ++i) {
    const auto satellites = static_cast<std::uint16_t>(8 + (i * 7 % 11));
    epochs.buckets.push_back({10, satellites, satellites});
  }
  for (int i = 1; i < kCount / 50; ++i) {
    const double at = kStart + 1500.0 * 50 * i + 300;
    epochs.gaps.push_back({at, at + 900});
  }
  for (int i = 0; i < kCount; ++i) {
    const std::wstring name = L"P" + std::to_wstring(1000 + i);
    const double start = kStart + 1500.0 * i;
    const BarKind kind = i >= kCount - 40       ? BarKind::NotCovered
                         : i % 50 == 0 && i > 0 ? BarKind::EndsInside
                                                : BarKind::Marked;
    data.occupations.push_back({name + L" (2.000 m)", L"Point " + name, start, start + 1200, kind,
                                name, kind == BarKind::NotCovered ? 0u : 40u});
  }
  data.title = TimelineTitle(L"long-job.rw5", L"long-job.24o", L"BASE", epochs);
  return data;
}

bool CopySample(const QString& name, const QDir& to) {
  return QFile::copy(QStringLiteral(ORVANE_SAMPLES_DIR "/") + name, to.filePath(name));
}

// The solve dialog over RTKLIB's rover and base pair (tests/data), both modes, once its
// table is filled.
bool CaptureSolve(ScriptedPrompts& prompts, QWidget& owner, const QDir& out) {
  QDir pair(QDir::tempPath() + QStringLiteral("/orvane-solve-pair"));
  pair.removeRecursively();
  const QString data = QStringLiteral(ORVANE_TEST_DATA_DIR "/");
  const QString book = QStringLiteral("gsi-0759-three-setups.rw5");
  if (!pair.mkpath(QStringLiteral(".")) ||
      !QFile::copy(data + QStringLiteral("rinex/07590920.05o"),
                   pair.filePath(QStringLiteral("07590920.05o"))) ||
      !QFile::copy(data + QStringLiteral("rinex/30400920.05o"),
                   pair.filePath(QStringLiteral("30400920.05o"))) ||
      !QFile::copy(data + QStringLiteral("nav/07590920.05n"),
                   pair.filePath(QStringLiteral("07590920.05n"))) ||
      !QFile::copy(data + QStringLiteral("rw5/") + book, pair.filePath(book))) {
    std::fprintf(stderr, "orvane-screenshots: cannot copy the rover and base pair\n");
    return false;
  }
  orvane::RW5PointReader reader;
  if (reader.Load(pair.filePath(book).toStdWString()) == 0) {
    return false;
  }
  std::vector<orvane::AntennaNote> notes;
  for (std::size_t i = 0; i < reader.m_points.size(); ++i) {
    notes.push_back(reader.AntennaNoteOf(i));
  }
  CSolveDlg solve(prompts, &owner);
  solve.SetRover(pair.filePath(QStringLiteral("07590920.05o")), reader.m_points, std::move(notes));
  solve.resize(kSolveSize);
  int rows = 0;
  const bool saved =
      Capture<CSolveDlg>(solve, out, QStringLiteral("solve.png"), [&](CSolveDlg& shown) {
        shown.ListFolder(pair.path());
        shown.findChild<QComboBox*>(QStringLiteral("comboMode"))->setCurrentIndex(2);
        shown.findChild<QDoubleSpinBox*>(QStringLiteral("spinElevationMask"))->setValue(15.0);
        shown.findChild<QPushButton*>(QStringLiteral("buttonSolve"))->click();
        QElapsedTimer waited;
        waited.start();
        while (shown.IsSolving() && waited.elapsed() < kSolveWaitMs) {
          QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        rows = shown.Table().rowCount();
      });
  pair.removeRecursively();
  if (rows == 0) {
    std::fprintf(stderr, "orvane-screenshots: the solve gave no table (is rnx2rtkp installed?)\n");
  }
  return saved && rows > 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");
  QApplication app(argc, argv);
  app.setWindowIcon(AppIcon());
  if (argc != 2) {
    std::fprintf(stderr, "usage: orvane-screenshots OUTDIR\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  // The samples are copied, so that nothing lands in the repository, to a folder of a
  // fixed name, so that the pictures come out the same on every run.
  QDir samples(QDir::tempPath() + QStringLiteral("/orvane-sample-day"));
  samples.removeRecursively();
  if (!out.mkpath(QStringLiteral(".")) || !samples.mkpath(QStringLiteral(".")) ||
      !CopySample(QStringLiteral("survey-day.rw5"), samples) ||
      !CopySample(QStringLiteral("survey-day.24o"), samples)) {
    std::fprintf(stderr, "orvane-screenshots: cannot prepare the folders\n");
    return 1;
  }

  ScriptedPrompts prompts;
  prompts.everyFolderAnswer = samples.path();
  COrvaneDlg mainWindow(prompts);
  mainWindow.resize(kMainWindowSize);  // the offscreen screen would make it smaller
  mainWindow.show();
  mainWindow.activateWindow();
  mainWindow.findChild<QPushButton*>(QStringLiteral("buttonBrowse"))->click();
  QListView& points = *mainWindow.m_listMarkerPoints;
  const QModelIndex shownLine = points.model()->index(kShownPoint * 10, 0);
  points.setCurrentIndex(shownLine);
  points.scrollTo(shownLine, QAbstractItemView::PositionAtCenter);
  QApplication::processEvents();
  bool ok = Save(mainWindow, out, QStringLiteral("main-window.png"));
  mainWindow.findChild<QCheckBox*>(QStringLiteral("checkPointRows"))->setChecked(true);
  QApplication::processEvents();
  ok = Save(mainWindow, out, QStringLiteral("main-window-rows.png")) && ok;
  mainWindow.findChild<QCheckBox*>(QStringLiteral("checkPointRows"))->setChecked(false);

  CEditPointDlg editor(prompts, &mainWindow);
  editor.m_point = mainWindow.m_reader.m_points.at(kShownPoint);
  ok = Capture(editor, out, QStringLiteral("edit-point.png")) && ok;

  CRinexDlg rinex(prompts, &mainWindow);
  rinex.m_points = mainWindow.m_reader.m_points;
  rinex.m_antennaHeight = HeaderAntennaHeight(mainWindow.m_reader);
  rinex.m_strRinexFolder = mainWindow.m_strRW5Folder;
  rinex.m_strObsExtension = QStringLiteral("24o");
  ok = Capture<CRinexDlg>(rinex, out, QStringLiteral("rinex.png"),
                          [](CRinexDlg& shown) { shown.m_listObsFiles->setCurrentRow(0); }) &&
       ok;

  try {
    const orvane::ObservationScan scan = orvane::ScanObservationFile(
        samples.filePath(QStringLiteral("survey-day.24o")).toStdWString(), rinex.m_points);
    CMarkingReportDlg report(rinex.m_points, scan.points, &mainWindow);
    ok = Capture(report, out, QStringLiteral("marking-report.png")) && ok;
  } catch (const orvane::Error&) {
    ok = false;
  }

  CTimelineDlg timeline(prompts, &mainWindow);
  if (timeline.Load(rinex.m_points, rinex.m_strRinexFolder, QStringLiteral("survey-day.24o"),
                    QStringLiteral("survey-day.rw5"))) {
    timeline.resize(kTimelineSize);
    ok = Capture(timeline, out, QStringLiteral("timeline.png")) && ok;
  } else {
    ok = false;
  }

  CTimelineDlg manyTimeline(prompts, &mainWindow);
  manyTimeline.View().SetData(ThousandOccupations());
  manyTimeline.setWindowTitle(QStringLiteral("Timeline - long-job.24o"));
  manyTimeline.resize(kTimelineSize);
  ok = Capture<CTimelineDlg>(manyTimeline, out, QStringLiteral("timeline-1000.png"),
                             [](CTimelineDlg& shown) {
                               auto* offset =
                                   shown.findChild<QComboBox*>(QStringLiteral("comboTimeOffset"));
                               offset->setCurrentIndex(offset->findData(kLocalOffsetMinutes));
                               TimelineView& view = shown.View();
                               view.Fit();
                               const orvane::timeline::TimeAxis& axis = view.Axis();
                               view.ZoomAt(kLongJobZoom, axis.left() + axis.width() * 0.3);
                               QApplication::processEvents();
                             }) &&
       ok;

  ok = CaptureSolve(prompts, mainWindow, out) && ok;

  CAboutDlg about(&mainWindow);
  ok = Capture(about, out, QStringLiteral("about.png")) && ok;
  samples.removeRecursively();
  return ok ? 0 : 1;
}

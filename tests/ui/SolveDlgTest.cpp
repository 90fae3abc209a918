// The solve dialog over the synthetic survey (tests/support/gnss/SyntheticSurvey.h): with
// Debian's rnx2rtkp every point lands on its true mark in the table, from the header's base
// position or one typed in; Copy and Save CSV give the table and the solve layer's CSV.
// With a stand-in engine that waits: Cancel and Esc stop a run and leave no temporary
// folder. Failures are messages naming the problem, and the folder, mode and mask are kept
// for the next run.

#include "core/Conversions.h"
#include "core/RW5PointReader.h"
#include "core/platform/Process.h"
#include "solve/ReportText.h"
#include "solve/Solver.h"
#include "tests/support/gnss/SyntheticSurvey.h"
#include "tests/ui/support/Driving.h"
#include "tests/ui/support/FieldBooks.h"
#include "tests/ui/support/Settings.h"
#include "ui/CoreText.h"
#include "ui/SolveDlg.h"
#include "ui/automation/NextModal.h"
#include "ui/automation/ScriptedPrompts.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>

using namespace orvane;
using namespace orvane::ui;
using orvane::test::ClickButton;

namespace {

constexpr int kRunMs = 120000;                 // a run of the real engine over the short survey
constexpr double kStaticTolerance = 0.003;     // m, 3-D, as SolveSyntheticTest
constexpr double kKinematicTolerance = 0.005;  // m, 3-D

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
  ScopedEnvironment(const char* name, const QByteArray& value)
      : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
  }
  ~ScopedEnvironment() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }

private:
  const char* name_;
  QByteArray old_;
  bool had_;
};

// The synthetic survey (an epoch every 5 s) in a folder of its own, with its field book read.
class Survey {
public:
  Survey() {
    QVERIFY(dir_.isValid());
    gnss::SurveyOptions options;
    options.interval = 5.0;
    survey_ = gnss::MakeSyntheticSurvey(std::filesystem::path(ORVANE_TEST_DATA_DIR) / "nav" /
                                            "07590920.05n",
                                        options);
    gnss::WriteSyntheticSurvey(survey_, std::filesystem::path(ToCorePath(dir_.path())));
    QCOMPARE(reader_.Load(ToCorePath(File(QString::fromLatin1(gnss::kFieldBookName)))), 1);
    QCOMPARE(reader_.m_points.size(), std::size_t{3});
  }

  QString Folder() const { return dir_.path(); }
  QString File(const QString& name) const { return QDir(dir_.path()).filePath(name); }
  QString Rover() const { return File(QString::fromLatin1(gnss::kRoverObsName)); }
  const MarkerPointArray& Points() const { return reader_.m_points; }
  std::vector<AntennaNote> Notes() const {
    std::vector<AntennaNote> notes;
    for (std::size_t i = 0; i < reader_.m_points.size(); ++i) {
      notes.push_back(reader_.AntennaNoteOf(i));
    }
    return notes;
  }
  // The true base antenna as the base position edit takes it.
  QString BaseText() const {
    return QStringLiteral("%1, %2, %3")
        .arg(survey_.base[0], 0, 'f', 4)
        .arg(survey_.base[1], 0, 'f', 4)
        .arg(survey_.base[2], 0, 'f', 4);
  }
  EcefPosition TrueMark(std::size_t point) const {
    const gnss::Vector3 mark = gnss::ToEcef(survey_.occupations[point].mark);
    return {mark[0], mark[1], mark[2]};
  }

  // The request orvane-cli solve makes of these files, in both modes.
  solve::SolveRequest Request(double elevationMask) const {
    solve::SolveRequest request;
    request.points = reader_.m_points;
    request.antennaNotes = Notes();
    request.rover = ToCorePath(Rover());
    request.base = ToCorePath(File(QString::fromLatin1(gnss::kBaseObsName)));
    request.navigation = {ToCorePath(File(QString::fromLatin1(gnss::kNavigationName)))};
    request.solveStatic = true;
    request.solveKinematic = true;
    request.elevationMask = elevationMask;
    request.engine = platform::FindProgram(L"rnx2rtkp");
    return request;
  }

private:
  QTemporaryDir dir_;
  gnss::SyntheticSurvey survey_;
  RW5PointReader reader_;
};

// A folder holding a stand-in rnx2rtkp that says it started and waits for the file "go"
// (then fails): a run that lasts until the test lets it end.
class WaitingEngine {
public:
  WaitingEngine() {
    QVERIFY(dir_.isValid());
    const QString script = QStringLiteral(
                               "#!/bin/sh\n: > '%1'\nwhile [ ! -e '%2' ]; do sleep 0.02; "
                               "done\nexit 1\n")
                               .arg(Started(), File(QStringLiteral("go")));
    test::WriteFile(File(QStringLiteral("rnx2rtkp")), script.toUtf8());
    QVERIFY(QFile::setPermissions(File(QStringLiteral("rnx2rtkp")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }
  QString Folder() const { return dir_.path(); }
  // PATH with the stand-in first, so that it is the engine found and its shell finds sleep.
  QByteArray SearchPath() const { return Folder().toLocal8Bit() + ':' + qgetenv("PATH"); }
  QString Started() const { return File(QStringLiteral("started")); }
  void Release() const { test::WriteFile(File(QStringLiteral("go")), ""); }

private:
  QString File(const QString& name) const { return QDir(dir_.path()).filePath(name); }
  QTemporaryDir dir_;
};

// Runs the dialog; act works inside it, and a dialog still open afterwards is closed.
void Run(CSolveDlg& dialog, const std::function<void(CSolveDlg&)>& act) {
  const auto answered = AnswerNextModal<CSolveDlg>([&](CSolveDlg& shown) {
    act(shown);
    if (shown.isVisible()) {
      QTRY_VERIFY_WITH_TIMEOUT(!shown.IsSolving(), kRunMs);
      shown.reject();
    }
  });
  dialog.exec();
  QVERIFY2(*answered, "the dialog was not shown");
}

void ChooseMode(CSolveDlg& dialog, int mode, double mask) {
  dialog.findChild<QComboBox*>(QStringLiteral("comboMode"))->setCurrentIndex(mode);
  dialog.findChild<QDoubleSpinBox*>(QStringLiteral("spinElevationMask"))->setValue(mask);
}

// Selects the base file named name.
void SelectBase(CSolveDlg& dialog, const QString& name) {
  auto* list = dialog.findChild<QListWidget*>(QStringLiteral("listBaseFiles"));
  for (int row = 0; row < list->count(); ++row) {
    if (list->item(row)->data(Qt::UserRole).toString() == name) {
      list->setCurrentRow(row);
      return;
    }
  }
  QFAIL(qPrintable(QStringLiteral("%1 is not listed").arg(name)));
}

// The cells of every row of the results table.
QList<QStringList> TableRows(CSolveDlg& dialog) {
  QList<QStringList> rows;
  const QTableWidget& table = dialog.Table();
  for (int row = 0; row < table.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < table.columnCount(); ++column) {
      cells.append(table.item(row, column)->text());
    }
    rows.append(cells);
  }
  return rows;
}

QString StatusText(CSolveDlg& dialog) {
  return dialog.findChild<QLabel*>(QStringLiteral("labelStatus"))->text();
}

// The names of the engine's temporary folders in folder.
QStringList WorkFolders(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("orvane-solve-*")},
                                QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Point, mode, latitude, longitude, height, ...: every row of both modes on its true mark.
void ExpectTrueMarks(const Survey& survey, const QList<QStringList>& rows) {
  QCOMPARE(rows.size(), qsizetype{6});
  const QStringList names = {"SYN1", "SYN1", "SYN2", "SYN2", "SYN3", "SYN3"};
  for (int row = 0; row < rows.size(); ++row) {
    const QStringList& cells = rows[row];
    QCOMPARE(cells[0], names[row]);
    QCOMPARE(cells[1], row % 2 == 0 ? QStringLiteral("static") : QStringLiteral("kinematic"));
    EcefPosition mark{};
    GeodeticToECEF(cells[2].toDouble(), cells[3].toDouble(), cells[4].toDouble(), mark.data());
    const EcefPosition truth = survey.TrueMark(static_cast<std::size_t>(row / 2));
    const double distance = std::hypot(mark[0] - truth[0], mark[1] - truth[1], mark[2] - truth[2]);
    qInfo("%s %s: %.2f mm from the truth (%s fixed)", qPrintable(cells[0]), qPrintable(cells[1]),
          distance * 1000.0, qPrintable(cells[8]));
    QVERIFY2(distance < (row % 2 == 0 ? kStaticTolerance : kKinematicTolerance),
             qPrintable(cells.join(u'|')));
  }
}

}  // namespace

class SolveDlgTest : public QObject {
  Q_OBJECT

private slots:
  void init() { orvane::test::UseFreshSettings(); }

  void solvesEveryPointOntoItsTrueMarkAndCopiesAndSavesTheTable() {
    if (platform::FindProgram(L"rnx2rtkp").empty()) {
      QSKIP("RTKLIB's rnx2rtkp was not found on the PATH (on Debian: package rtklib)");
    }
    const Survey survey;
    ScriptedPrompts prompts;
    const QString csvPath = survey.File(QStringLiteral("marks.csv"));
    prompts.saveFileAnswers = {csvPath, csvPath};
    CSolveDlg dialog(prompts);
    dialog.SetRover(survey.Rover(), survey.Points(), survey.Notes());
    QStringList bases;
    QStringList navigation;
    QList<QStringList> rows;
    int progressValue = -1;
    int progressMaximum = -1;
    QString status;
    QString copied;
    QString givenStatus;
    QList<QStringList> givenRows;
    Run(dialog, [&](CSolveDlg& shown) {
      bases = test::Lines(*shown.findChild<QListWidget*>(QStringLiteral("listBaseFiles")));
      for (const QListWidgetItem* item :
           shown.findChild<QListWidget*>(QStringLiteral("listNavigationFiles"))->selectedItems()) {
        navigation.append(item->text());
      }
      // The survey's mask: above 15 degrees the first minutes see too few satellites to fix.
      ChooseMode(shown, 2, 10.0);
      ClickButton(shown, QStringLiteral("buttonSolve"));
      QVERIFY(shown.IsSolving());
      QTRY_VERIFY_WITH_TIMEOUT(!shown.IsSolving(), kRunMs);
      const auto* progress = shown.findChild<QProgressBar*>(QStringLiteral("progressSolve"));
      progressValue = progress->value();
      progressMaximum = progress->maximum();
      status = StatusText(shown);
      rows = TableRows(shown);
      ClickButton(shown, QStringLiteral("buttonCopy"));
      copied = QGuiApplication::clipboard()->text();
      ClickButton(shown, QStringLiteral("buttonSaveCsv"));
      ClickButton(shown, QStringLiteral("buttonSaveCsv"));  // the same name again

      // The true base antenna typed in: used, and said so.
      test::TypeInto(*shown.findChild<QLineEdit*>(QStringLiteral("editBasePosition")),
                     survey.BaseText());
      ClickButton(shown, QStringLiteral("buttonSolve"));
      QTRY_VERIFY_WITH_TIMEOUT(!shown.IsSolving(), kRunMs);
      givenStatus = StatusText(shown);
      givenRows = TableRows(shown);
    });
    QCOMPARE(bases, QStringList({QString::fromLatin1(gnss::kBaseObsName)}));
    QCOMPARE(navigation, QStringList({QString::fromLatin1(gnss::kNavigationName)}));
    QCOMPARE(progressValue, 6);
    QCOMPARE(progressMaximum, 6);
    QVERIFY2(status.contains(QStringLiteral("APPROX POSITION XYZ")), qPrintable(status));

    ExpectTrueMarks(survey, rows);
    QVERIFY2(givenStatus.contains(QStringLiteral("given by the user")), qPrintable(givenStatus));
    ExpectTrueMarks(survey, givenRows);

    QStringList heading;
    for (const std::wstring& name : solve::SolveTableHeading()) {
      heading.append(FromCoreText(name));
    }
    QStringList expectedCopy = {heading.join(u'\t')};
    for (const QStringList& cells : rows) {
      expectedCopy.append(cells.join(u'\t'));
    }
    QCOMPARE(copied, expectedCopy.join(u'\n') + u'\n');

    // The file is the CSV the solve layer writes for the command line's request.
    QFile saved(csvPath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const solve::SolveRequest request = survey.Request(10.0);
    const std::string expected =
        solve::SolveCsv(solve::Solve(
                            request, [](const solve::PointReport&) {}, [] { return false; }),
                        request.points);
    QCOMPARE(saved.readAll(), QByteArray::fromStdString(expected));
    QCOMPARE(prompts.saveFileTitles.size(), qsizetype{2});
    QCOMPARE(prompts.messages.size(), std::size_t{2});
    QVERIFY(prompts.messages[0].text.contains(csvPath));
    QVERIFY2(prompts.messages[1].text.contains(csvPath) &&
                 prompts.messages[1].text.contains(QStringLiteral("exists")),
             qPrintable(prompts.messages[1].text));
    QVERIFY(!QFile::exists(survey.File(QStringLiteral("marks_1.csv"))));
  }

  // Cancel keeps the window open; Esc closes it once the run has ended. Both end the
  // engine's run under way.
  void cancelOrEscStopsTheRunAndLeavesNoTemporaryFolder_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Esc") << true;
  }
  void cancelOrEscStopsTheRunAndLeavesNoTemporaryFolder() {
    QFETCH(bool, escape);
    const Survey survey;
    const WaitingEngine engine;
    QTemporaryDir temporary;
    const ScopedEnvironment path("PATH", engine.SearchPath());
    const ScopedEnvironment tmp("TMPDIR", temporary.path().toLocal8Bit());
    ScriptedPrompts prompts;
    CSolveDlg dialog(prompts);
    dialog.SetRover(survey.Rover(), survey.Points(), survey.Notes());
    bool openAfterRun = false;
    bool cancelEnabled = false;
    QStringList foldersDuringRun;
    int rows = -1;
    QString status;
    Run(dialog, [&](CSolveDlg& shown) {
      ChooseMode(shown, 2, 10.0);
      ClickButton(shown, QStringLiteral("buttonSolve"));
      QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(engine.Started()), kRunMs);
      foldersDuringRun = WorkFolders(temporary.path());
      cancelEnabled = shown.findChild<QWidget*>(QStringLiteral("buttonCancel"))->isEnabled();
      if (escape) {
        QTest::keyClick(&shown, Qt::Key_Escape);
      } else {
        ClickButton(shown, QStringLiteral("buttonCancel"));
      }
      // The engine never ends by itself: the run ends because the engine is ended.
      QTRY_VERIFY_WITH_TIMEOUT(!shown.IsSolving(), kRunMs);
      engine.Release();  // so that an engine that survived ends too
      openAfterRun = shown.isVisible();
      rows = shown.Table().rowCount();
      status = StatusText(shown);
    });
    QVERIFY(cancelEnabled);
    QCOMPARE(foldersDuringRun.size(), qsizetype{1});
    QCOMPARE(openAfterRun, !escape);
    QCOMPARE(rows, 0);
    QVERIFY2(status.startsWith(QStringLiteral("Cancelled")), qPrintable(status));
    QCOMPARE(prompts.messages.size(), std::size_t{0});
    QCOMPARE(WorkFolders(temporary.path()), QStringList());
  }

  // Each failure is one message that names the problem; nothing is shown in the table.
  void failuresAreMessagesNamingTheProblem_data() {
    QTest::addColumn<bool>("withEngine");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("named");
    QTest::newRow("no engine") << false << "base0920.05o" << "" << "rnx2rtkp";
    QTest::newRow("cut-off gzip base") << true << "base0920.05o.gz" << "" << "base0920.05o.gz";
    QTest::newRow("base without a position") << true << "nopos0920.05o" << "" << "nopos0920.05o";
    QTest::newRow("base position of two numbers") << true << "base0920.05o" << "1, 2" << "\"1, 2\"";
  }
  void failuresAreMessagesNamingTheProblem() {
    QFETCH(bool, withEngine);
    QFETCH(QString, base);
    QFETCH(QString, position);
    QFETCH(QString, named);
    const Survey survey;
    const WaitingEngine engine;
    engine.Release();
    QFile header(survey.File(QString::fromLatin1(gnss::kBaseObsName)));
    QVERIFY(header.open(QIODevice::ReadOnly));
    const QByteArray baseBytes = header.readAll();
    // A gzip file cut off after its first bytes, and a base whose header lost its position.
    test::WriteFile(survey.File(QStringLiteral("base0920.05o.gz")), "\x1f\x8b\x08");
    QByteArray withoutPosition = baseBytes;
    const qsizetype at = withoutPosition.indexOf("APPROX POSITION XYZ");
    QVERIFY(at > 0);
    withoutPosition.replace(at, 19, "COMMENT            ");
    test::WriteFile(survey.File(QStringLiteral("nopos0920.05o")), withoutPosition);
    QTemporaryDir emptyFolder;
    const ScopedEnvironment path("PATH",
                                 withEngine ? engine.SearchPath() : emptyFolder.path().toLocal8Bit());
    ScriptedPrompts prompts;
    CSolveDlg dialog(prompts);
    dialog.SetRover(survey.Rover(), survey.Points(), survey.Notes());
    int rows = -1;
    Run(dialog, [&](CSolveDlg& shown) {
      SelectBase(shown, base);
      test::TypeInto(*shown.findChild<QLineEdit*>(QStringLiteral("editBasePosition")), position);
      ClickButton(shown, QStringLiteral("buttonSolve"));
      QTRY_VERIFY_WITH_TIMEOUT(!shown.IsSolving(), kRunMs);
      rows = shown.Table().rowCount();
    });
    QCOMPARE(prompts.messages.size(), std::size_t{1});
    QVERIFY2(prompts.messages[0].text.contains(named), qPrintable(prompts.messages[0].text));
    QCOMPARE(rows, 0);
  }

  void keepsTheFolderModeAndMaskForTheNextRun() {
    const Survey survey;
    QTemporaryDir other;
    test::WriteFile(QDir(other.path()).filePath(QStringLiteral("cors1350.24o")), "x");
    test::WriteFile(QDir(other.path()).filePath(QStringLiteral("brdc1350.24n")), "x");
    ScriptedPrompts prompts;
    prompts.folderAnswers = {other.path()};
    {
      CSolveDlg first(prompts);
      first.SetRover(survey.Rover(), survey.Points(), survey.Notes());
      Run(first, [&](CSolveDlg& shown) {
        ClickButton(shown, QStringLiteral("buttonBrowse"));
        ChooseMode(shown, 1, 12.5);
      });
    }
    CSolveDlg second(prompts);
    second.SetRover(survey.Rover(), survey.Points(), survey.Notes());
    QString folder;
    QStringList bases;
    int mode = -1;
    double mask = 0.0;
    Run(second, [&](CSolveDlg& shown) {
      folder = shown.findChild<QLineEdit*>(QStringLiteral("editSolveFolder"))->text();
      bases = test::Lines(*shown.findChild<QListWidget*>(QStringLiteral("listBaseFiles")));
      mode = shown.findChild<QComboBox*>(QStringLiteral("comboMode"))->currentIndex();
      mask = shown.findChild<QDoubleSpinBox*>(QStringLiteral("spinElevationMask"))->value();
    });
    QCOMPARE(folder, other.path());
    QCOMPARE(bases, QStringList({"cors1350.24o"}));
    QCOMPARE(mode, 1);
    QCOMPARE(mask, 12.5);
  }
};

QTEST_MAIN(SolveDlgTest)
#include "SolveDlgTest.moc"

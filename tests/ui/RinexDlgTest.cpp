// The RINEX output dialog: the listing of observation files, the selection warning, the
// marked file with its success message, what Enter does, errors and Cancel.

#include "core/RW5PointReader.h"
#include "tests/ui/support/Driving.h"
#include "tests/ui/support/FieldBooks.h"
#include "tests/ui/support/Settings.h"
#include "ui/CoreText.h"
#include "ui/RinexDlg.h"
#include "ui/RinexSettings.h"
#include "ui/SolveDlg.h"
#include "ui/automation/NextModal.h"
#include "ui/automation/ScriptedPrompts.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;
using namespace orvane::ui;
using orvane::test::ClickButton;
using orvane::test::ClickLine;
using orvane::test::Lines;
using orvane::test::TypeInto;

namespace {

const QString kSample = QStringLiteral("survey-day.24o");

// A folder holding a copy of the sample observation file.
class ObsFolder {
public:
  ObsFolder() {
    QVERIFY(dir_.isValid());
    QVERIFY(QFile::copy(orvane::test::SamplePath(kSample), File(kSample)));
  }
  QString Path() const { return dir_.path(); }
  QString File(const QString& name) const { return QDir(dir_.path()).filePath(name); }

private:
  QTemporaryDir dir_;
};

// The sample field book's points and antenna height, as the main window hands them over,
// with the folder and the extension of the sample observation file.
void HandOverSample(CRinexDlg& dialog, const QString& folder) {
  // A copy: the reader holds what it reads exclusively, and another test may be reading
  // the sample at the same moment.
  QTemporaryDir copy;
  const QString book = copy.filePath(QStringLiteral("survey-day.rw5"));
  QVERIFY(QFile::copy(orvane::test::SamplePath(QStringLiteral("survey-day.rw5")), book));
  RW5PointReader reader;
  QCOMPARE(reader.Load(ToCorePath(book)), 1);
  dialog.m_points = reader.m_points;
  dialog.m_antennaHeight = reader.m_antennaHeight;
  dialog.m_strRinexFolder = folder;
  dialog.m_strObsExtension = QStringLiteral("24o");
}

QLineEdit* Extension(QDialog& dialog) {
  return dialog.findChild<QLineEdit*>(QStringLiteral("editObsExtension"));
}

// Runs the dialog; act works inside it, and a dialog still open afterwards is rejected.
int Run(CRinexDlg& dialog, const std::function<void(CRinexDlg&)>& act) {
  const auto answered = AnswerNextModal<CRinexDlg>([&](CRinexDlg& shown) {
    act(shown);
    if (shown.isVisible()) {
      shown.reject();
    }
  });
  const int result = dialog.exec();
  if (!*answered) {
    qWarning("the dialog was not shown");
  }
  return result;
}

QStringList Sorted(QStringList names) {
  names.sort();
  return names;
}

// A folder with observation-like names, a directory among them.
void MakeListingFolder(const QTemporaryDir& dir) {
  for (const char* name : {"base.12o", "site12o", "a.12o", "a12o", "x.24o", "notes.txt",
                           "SITE00USA_R_20241351355_04H_30S_MO.rnx"}) {
    orvane::test::WriteFile(QDir(dir.path()).filePath(QString::fromLatin1(name)), "x");
  }
  QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("data.12o")));
}

}  // namespace

class RinexDlgTest : public QObject {
  Q_OBJECT

private slots:
  void init() { orvane::test::UseFreshSettings(); }

  void listsTheFolderAtStart() {
    QTemporaryDir dir;
    MakeListingFolder(dir);
    ScriptedPrompts prompts;
    CRinexDlg dialog(prompts);
    dialog.m_strRinexFolder = dir.path();
    QStringList listed;
    QString folder;
    QString extension;
    bool onlyPoint = true;
    Run(dialog, [&](CRinexDlg& shown) {
      listed = Lines(*shown.m_listObsFiles);
      folder = shown.findChild<QLineEdit*>(QStringLiteral("editRinexFolder"))->text();
      extension = Extension(shown)->text();
      onlyPoint = shown.findChild<QCheckBox*>(QStringLiteral("checkOnlyPoint"))->isChecked();
    });
    QCOMPARE(Sorted(listed), QStringList({"a.12o", "a12o", "base.12o", "site12o"}));
    QCOMPARE(folder, dir.path());
    QCOMPARE(extension, QStringLiteral("12o"));
    QVERIFY(!onlyPoint);
  }

  // The receiver's file comes before the outputs made from it, whatever the file system's
  // order.
  void listsObservationFilesByNameIgnoringCase() {
    QTemporaryDir dir;
    for (const char* name : {"survey-day_1.24o", "survey-day_1_0.24o", "survey-day.24o",
                             "Survey-day_0.24o", "B.24o", "a.24O"}) {
      orvane::test::WriteFile(QDir(dir.path()).filePath(QString::fromLatin1(name)), "x");
    }
    ScriptedPrompts prompts;
    CRinexDlg dialog(prompts);
    dialog.m_strRinexFolder = dir.path();
    dialog.m_strObsExtension = QStringLiteral("24o");
    QStringList listed;
    Run(dialog, [&](CRinexDlg& shown) { listed = Lines(*shown.m_listObsFiles); });
    QCOMPARE(listed, QStringList({"a.24O", "B.24o", "survey-day.24o", "Survey-day_0.24o",
                                  "survey-day_1.24o", "survey-day_1_0.24o"}));
  }

  void extensionNarrowsTheList_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("other case") << "12O" << QStringList({"a.12o", "a12o", "base.12o", "site12o"});
    QTest::newRow("with its dot") << ".24o" << QStringList({"x.24o"});
    QTest::newRow("last letter") << "o" << QStringList({"a.12o", "a12o", "base.12o", "site12o", "x.24o"});
    QTest::newRow("star") << "*" << QStringList({"SITE00USA_R_20241351355_04H_30S_MO.rnx", "a.12o", "base.12o", "x.24o"});
    QTest::newRow("another extension") << "24o" << QStringList({"x.24o"});
    QTest::newRow("long RINEX 3 names")
        << "rnx" << QStringList({"SITE00USA_R_20241351355_04H_30S_MO.rnx"});
    QTest::newRow("two characters") << "12" << QStringList();
    QTest::newRow("four characters") << "012o" << QStringList();
  }
  void extensionNarrowsTheList() {
    QFETCH(QString, extension);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    MakeListingFolder(dir);
    ScriptedPrompts prompts;
    CRinexDlg dialog(prompts);
    dialog.m_strRinexFolder = dir.path();
    QStringList shown;
    Run(dialog, [&](CRinexDlg& open) {
      TypeInto(*Extension(open), extension);
      shown = Lines(*open.m_listObsFiles);
    });
    QCOMPARE(Sorted(shown), listed);
    QCOMPARE(dialog.m_strObsExtension, extension);
  }

  // "Solve..." solves the selected file as the rover, and asks for a selection first.
  void solveOpensForTheSelectedFile() {
    ObsFolder folder;
    ScriptedPrompts prompts;
    CRinexDlg dialog(prompts);
    HandOverSample(dialog, folder.Path());
    QString rover;
    Run(dialog, [&](CRinexDlg& shown) {
      ClickButton(shown, "buttonSolve");
      ClickLine(*shown.m_listObsFiles, 0);
      AnswerNextModal<CSolveDlg>([&](CSolveDlg& solve) {
        rover = solve.findChild<QLineEdit*>(QStringLiteral("editRover"))->text();
        solve.reject();
      });
      ClickButton(shown, "buttonSolve");
    });
    QCOMPARE(prompts.messages.size(), std::size_t{1});
    QCOMPARE(prompts.messages[0].text, QStringLiteral("Please select an observation file!"));
    QCOMPARE(rover, folder.File(kSample));
  }

  void typingClearsTheSelectionAndCreateWarns() {
    ObsFolder folder;
    ScriptedPrompts prompts;
    CRinexDlg dialog(prompts);
    HandOverSample(dialog, folder.Path());
    bool open = false;
    Run(dialog, [&](CRinexDlg& shown) {
      ClickLine(*shown.m_listObsFiles, 0);
      TypeInto(*Extension(shown), QStringLiteral("24o"));
      ClickButton(shown, "buttonCreateObsFile");
      open = shown.isVisible();
    });
    QVERIFY(open);
    QCOMPARE(prompts.messages.size(), std::size_t{1});
    QCOMPARE(prompts.messages[0].caption, QStringLiteral("Warning"));
    QCOMPARE(prompts.messages[0].text, QStringLiteral("Please select an observation file!"));
    QVERIFY(!QFileInfo::exists(folder.File(QStringLiteral("survey-day_0.24o"))));
  }

  void createsMarkedFilesAndStaysOpen() {
    ObsFolder folder;
    ScriptedPrompts prompts;
    CRinexDlg dialog(prompts);
    HandOverSample(dialog, folder.Path());
    const MarkerPointArray handedOver = dialog.m_points;
    bool openAfterFirst = false;
    QString selectedAfterFirst;
    QStringList listedAfterFirst;
    bool enabledAfterFirst = true;
    bool enabledAfterReselect = false;
    const test::ReportAnswers reports;
    QCOMPARE(Run(dialog,
                 [&](CRinexDlg& shown) {
                   ClickLine(*shown.m_listObsFiles, 0);
                   ClickButton(shown, "buttonCreateObsFile");
                   openAfterFirst = shown.isVisible();
                   selectedAfterFirst = shown.m_listObsFiles->selectedItems().value(0)->text();
                   listedAfterFirst = Lines(*shown.m_listObsFiles);
                   auto* create = shown.findChild<QPushButton*>(QStringLiteral("buttonCreateObsFile"));
                   enabledAfterFirst = create->isEnabled();
                   QTest::keyClick(shown.m_listObsFiles, Qt::Key_Return);  // no second copy
                   ClickLine(*shown.m_listObsFiles, 1);
                   ClickLine(*shown.m_listObsFiles, 0);
                   enabledAfterReselect = create->isEnabled();
                   ClickButton(shown, "buttonCreateObsFile");
                   ClickButton(shown, "buttonExit");
                 }),
             int(QDialog::Rejected));
    QVERIFY(openAfterFirst);
    QCOMPARE(selectedAfterFirst, kSample);
    QCOMPARE(listedAfterFirst, QStringList({kSample, "survey-day_0.24o"}));
    QVERIFY(!enabledAfterFirst);
    QVERIFY(enabledAfterReselect);
    QCOMPARE(prompts.messages.size(), std::size_t{2});
    const QString first = folder.File(QStringLiteral("survey-day_0.24o"));
    const QString second = folder.File(QStringLiteral("survey-day_1.24o"));
    QCOMPARE(prompts.messages[0].caption, QStringLiteral("Warning"));
    QCOMPARE(prompts.messages[0].text, QStringLiteral("Create file succeed! Path name:\n") + first);
    QCOMPARE(reports.shown.size(), 2);
    QVERIFY2(reports.shown[0].rows.first().startsWith(QStringLiteral("1005|Not marked|")),
             qPrintable(reports.shown[0].rows.join(u'\n')));
    QVERIFY(reports.shown[0].rows.filter(QStringLiteral("CP17|")).value(0).startsWith(
        QStringLiteral("CP17|Marked|")));
    QCOMPARE(prompts.messages[1].text, QStringLiteral("Create file succeed! Path name:\n") + second);
    QVERIFY(!QFileInfo::exists(folder.File(QStringLiteral("survey-day_2.24o"))));
    QVERIFY(QFileInfo::exists(first));
    QVERIFY(QFileInfo::exists(second));
    QCOMPARE(dialog.m_points.size(), handedOver.size());
    QVERIFY(dialog.m_points.back().name == handedOver.back().name);
  }

  void copiesNulBytesWithoutAWarning() {
    ObsFolder folder;
    QFile obs(folder.File(kSample));
    QVERIFY(obs.open(QIODevice::Append));
    const QByteArray tail("\0after\n", 7);
    obs.write(tail);
    obs.close();
    ScriptedPrompts prompts;
    CRinexDlg dialog(prompts);
    HandOverSample(dialog, folder.Path());
    const test::ReportAnswers reports;
    Run(dialog, [&](CRinexDlg& shown) {
      ClickLine(*shown.m_listObsFiles, 0);
      ClickButton(shown, "buttonCreateObsFile");
    });
    // The success and the report of the sample's unmarked point; nothing about the zero byte.
    QCOMPARE(prompts.messages.size(), std::size_t{1});
    QCOMPARE(reports.shown.size(), 1);
    QVERIFY(prompts.messages[0].text.startsWith(QStringLiteral("Create file succeed!")));
    QFile marked(folder.File(QStringLiteral("survey-day_0.24o")));
    QVERIFY(marked.open(QIODevice::ReadOnly));
    QVERIFY(marked.readAll().endsWith(tail));
  }

  void enterRunsCreateAndKeepsTheDialogOpen_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("extension edit") << "editObsExtension";
    QTest::newRow("folder edit") << "editRinexFolder";
    QTest::newRow("file list") << "listObsFiles";
    QTest::newRow("check box") << "checkOnlyPoint";
    QTest::newRow("file per point") << "checkFilePerPoint";
    QTest::newRow("Create OBS file") << "buttonCreateObsFile";
  }
  void enterRunsCreateAndKeepsTheDialogOpen() {
    QFETCH(QString, focus);
    ObsFolder folder;
    ScriptedPrompts prompts;
    CRinexDlg dialog(prompts);
    HandOverSample(dialog, folder.Path());
    bool open = false;
    Run(dialog, [&](CRinexDlg& shown) {
      QWidget* widget = shown.findChild<QWidget*>(focus);
      widget->setFocus();
      QTest::keyClick(widget, Qt::Key_Return);
      open = shown.isVisible();
    });
    QVERIFY(open);
    QCOMPARE(prompts.messages.size(), std::size_t{1});
    QCOMPARE(prompts.messages[0].text, QStringLiteral("Please select an observation file!"));
  }

  void onlyPointLeavesOutTheEpochsBetween() {
    ObsFolder folder;
    ScriptedPrompts prompts;
    CRinexDlg dialog(prompts);
    HandOverSample(dialog, folder.Path());
    int checked = -1;
    const test::ReportAnswers reports;
    Run(dialog, [&](CRinexDlg& shown) {
      ClickLine(*shown.m_listObsFiles, 0);
      ClickButton(shown, "checkOnlyPoint");
      checked = shown.m_bOnlyPoint;
      ClickButton(shown, "buttonCreateObsFile");
      ClickButton(shown, "checkOnlyPoint");
      ClickButton(shown, "buttonCreateObsFile");
    });
    QCOMPARE(checked, 1);
    QCOMPARE(dialog.m_bOnlyPoint, 0);
    const qint64 onlyPoints = QFileInfo(folder.File(QStringLiteral("survey-day_0.24o"))).size();
    const qint64 everything = QFileInfo(folder.File(QStringLiteral("survey-day_1.24o"))).size();
    QVERIFY(onlyPoints > 0);
    QVERIFY2(onlyPoints < everything, qPrintable(QStringLiteral("%1 %2").arg(onlyPoints).arg(everything)));
  }

  void onePerPointExcludesOnlyPointAndWritesTheFolder() {
    ObsFolder folder;
    ScriptedPrompts prompts;
    CRinexDlg dialog(prompts);
    HandOverSample(dialog, folder.Path());
    bool onlyPointAfter = true;
    bool filePerPointAfter = false;
    bool filePerPointAfterOnlyPoint = true;
    const test::ReportAnswers reports;
    Run(dialog, [&](CRinexDlg& shown) {
      ClickLine(*shown.m_listObsFiles, 0);
      ClickButton(shown, "checkOnlyPoint");
      ClickButton(shown, "checkFilePerPoint");
      onlyPointAfter = shown.findChild<QCheckBox*>(QStringLiteral("checkOnlyPoint"))->isChecked();
      filePerPointAfter = shown.m_bFilePerPoint != 0;
      ClickButton(shown, "buttonCreateObsFile");
      ClickButton(shown, "checkOnlyPoint");
      filePerPointAfterOnlyPoint =
          shown.findChild<QCheckBox*>(QStringLiteral("checkFilePerPoint"))->isChecked();
    });
    QVERIFY(!onlyPointAfter);
    QVERIFY(filePerPointAfter);
    QVERIFY(!filePerPointAfterOnlyPoint);
    QCOMPARE(dialog.m_bFilePerPoint, 0);
    QCOMPARE(dialog.m_bOnlyPoint, 1);
    const QString written = folder.File(QStringLiteral("survey-day_points_0"));
    QCOMPARE(prompts.messages.size(), std::size_t{1});
    QCOMPARE(prompts.messages[0].text, QStringLiteral("Create file succeed! Path name:\n") + written);
    QCOMPARE(reports.shown.size(), 1);
    QVERIFY2(reports.shown[0].rows.first().startsWith(QStringLiteral("1005|Not marked|")),
             qPrintable(reports.shown[0].rows.join(u'\n')));
    QCOMPARE(Sorted(QDir(written).entryList(QDir::Files)),
             QStringList({"1001.24o", "1002.24o", "BM-A.24o", "CP17.24o", "occupations.csv"}));
  }

  void cancelRemovesTheIncompleteFolder() {
    ObsFolder folder;
    ScriptedPrompts prompts;
    prompts.cancelAfterReports = 0;
    CRinexDlg dialog(prompts);
    HandOverSample(dialog, folder.Path());
    dialog.m_bFilePerPoint = 1;
    Run(dialog, [&](CRinexDlg& shown) {
      ClickLine(*shown.m_listObsFiles, 0);
      ClickButton(shown, "buttonCreateObsFile");
    });
    QCOMPARE(prompts.messages.size(), std::size_t{1});
    QVERIFY2(prompts.messages[0].text.startsWith(QStringLiteral("Cancelled")),
             qPrintable(prompts.messages[0].text));
    QCOMPARE(QDir(folder.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{kSample});
  }

  void reportsCoreErrorsWithoutSuccess_data() {
    QTest::addColumn<bool>("withPoints");
    QTest::addColumn<bool>("removeInput");
    QTest::addColumn<QString>("named");
    QTest::newRow("no points") << false << false << kSample;
    QTest::newRow("file gone after listing") << true << true << kSample;
  }
  void reportsCoreErrorsWithoutSuccess() {
    QFETCH(bool, withPoints);
    QFETCH(bool, removeInput);
    QFETCH(QString, named);
    ObsFolder folder;
    ScriptedPrompts prompts;
    CRinexDlg dialog(prompts);
    HandOverSample(dialog, folder.Path());
    if (!withPoints) {
      dialog.m_points.clear();
    }
    bool open = false;
    Run(dialog, [&](CRinexDlg& shown) {
      ClickLine(*shown.m_listObsFiles, 0);
      if (removeInput) {
        QFile::remove(folder.File(kSample));
      }
      ClickButton(shown, "buttonCreateObsFile");
      open = shown.isVisible();
    });
    QVERIFY(open);
    QCOMPARE(prompts.messages.size(), std::size_t{1});
    QCOMPARE(prompts.messages[0].caption, QStringLiteral("Warning"));
    QVERIFY2(prompts.messages[0].text.contains(named), qPrintable(prompts.messages[0].text));
    QVERIFY(!prompts.messages[0].text.startsWith(QStringLiteral("Create file succeed!")));
    // A refused or failed copy leaves nothing: no output name, no temporary file.
    QCOMPARE(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden),
             removeInput ? QStringList{} : QStringList{kSample});
  }

  void refusesAFileThatIsNoObservationFileAndCreatesNothing() {
    ObsFolder folder;
    {
      QFile archive(folder.File(kSample));
      QVERIFY(archive.open(QIODevice::WriteOnly | QIODevice::Truncate));
      archive.write(QByteArray("PK\x03\x04\x14\x00\x00", 7));
    }
    ScriptedPrompts prompts;
    CRinexDlg dialog(prompts);
    HandOverSample(dialog, folder.Path());
    Run(dialog, [&](CRinexDlg& shown) {
      ClickLine(*shown.m_listObsFiles, 0);
      ClickButton(shown, "buttonCreateObsFile");
    });
    QCOMPARE(prompts.messages.size(), std::size_t{1});
    QCOMPARE(prompts.messages[0].caption, QStringLiteral("Warning"));
    const QString& text = prompts.messages[0].text;
    QVERIFY2(text.contains(folder.File(kSample)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("needs to be extracted first")), qPrintable(text));
    QVERIFY(!QFileInfo::exists(folder.File(QStringLiteral("survey-day_0.24o"))));
  }

  void cancelRemovesTheIncompleteFile() {
    ObsFolder folder;
    ScriptedPrompts prompts;
    prompts.cancelAfterReports = 0;
    CRinexDlg dialog(prompts);
    HandOverSample(dialog, folder.Path());
    Run(dialog, [&](CRinexDlg& shown) {
      ClickLine(*shown.m_listObsFiles, 0);
      ClickButton(shown, "buttonCreateObsFile");
    });
    QCOMPARE(prompts.progressReports, 1);
    QCOMPARE(prompts.messages.size(), std::size_t{1});
    QVERIFY2(prompts.messages[0].text.startsWith(QStringLiteral("Cancelled")),
             qPrintable(prompts.messages[0].text));
    QVERIFY(!QFileInfo::exists(folder.File(QStringLiteral("survey-day_0.24o"))));
    QCOMPARE(QDir(folder.Path()).entryList(QDir::Files), QStringList{kSample});
  }

  void browsesForTheFolder_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("chosen") << true;
    QTest::newRow("cancelled") << false;
  }
  void browsesForTheFolder() {
    QFETCH(bool, confirm);
    QTemporaryDir listing;
    MakeListingFolder(listing);
    ObsFolder start;
    ScriptedPrompts prompts;
    prompts.folderAnswers = {confirm ? listing.path() : QString()};
    CRinexDlg dialog(prompts);
    dialog.m_strRinexFolder = start.Path();
    QString shownFolder;
    QStringList listed;
    Run(dialog, [&](CRinexDlg& shown) {
      ClickButton(shown, "buttonBrowse");
      shownFolder = shown.findChild<QLineEdit*>(QStringLiteral("editRinexFolder"))->text();
      listed = Lines(*shown.m_listObsFiles);
    });
    QCOMPARE(prompts.folderTitles, QStringList{"Please select the Rinex folder path"});
    QCOMPARE(shownFolder, confirm ? listing.path() : start.Path());
    QCOMPARE(dialog.m_strRinexFolder, shownFolder);
    QCOMPARE(Sorted(listed), confirm ? QStringList({"a.12o", "a12o", "base.12o", "site12o"}) : QStringList());
  }

  // Packed files are listed with what they are; "All observation files" lists every one.
  void listsPackedFilesWithTheirKind() {
    QTemporaryDir dir;
    for (const char* name : {"site1350.21o", "site1350.21d.gz", "site1360.21o.Z", "A_MO.crx",
                             "notes.txt", "site1350.21n"}) {
      orvane::test::WriteFile(QDir(dir.path()).filePath(QString::fromLatin1(name)), "x");
    }
    ScriptedPrompts prompts;
    CRinexDlg dialog(prompts);
    dialog.m_strRinexFolder = dir.path();
    dialog.m_strObsExtension = QStringLiteral("21o");
    QStringList byEnding;
    QStringList all;
    bool extensionEnabled = true;
    Run(dialog, [&](CRinexDlg& shown) {
      byEnding = Lines(*shown.m_listObsFiles);
      ClickButton(shown, "checkAllObsFiles");
      all = Lines(*shown.m_listObsFiles);
      extensionEnabled = Extension(shown)->isEnabled();
    });
    QCOMPARE(byEnding, QStringList({"site1350.21d.gz (Compact RINEX inside gzip)", "site1350.21o",
                                    "site1360.21o.Z (RINEX inside Unix compress)"}));
    QCOMPARE(all, QStringList({"A_MO.crx (Compact RINEX)",
                               "site1350.21d.gz (Compact RINEX inside gzip)", "site1350.21o",
                               "site1360.21o.Z (RINEX inside Unix compress)"}));
    QVERIFY(!extensionEnabled);
    QCOMPARE(dialog.m_bAllObsFiles, 1);
  }

  // Create on a packed file reads the file by its name, not by the text of its line.
  void createOnAPackedFileNamesTheFile() {
    QTemporaryDir dir;
    const QString name = QStringLiteral("site1350.21o.gz");
    orvane::test::WriteFile(QDir(dir.path()).filePath(name), QByteArray("\x1f\x8b\x08\x00", 4));
    ScriptedPrompts prompts;
    CRinexDlg dialog(prompts);
    HandOverSample(dialog, dir.path());
    dialog.m_strObsExtension = QStringLiteral("21o");
    Run(dialog, [&](CRinexDlg& shown) {
      ClickLine(*shown.m_listObsFiles, 0);
      ClickButton(shown, "buttonCreateObsFile");
    });
    QCOMPARE(prompts.messages.size(), std::size_t{1});
    QVERIFY2(prompts.messages[0].text.contains(QDir(dir.path()).filePath(name)),
             qPrintable(prompts.messages[0].text));
  }

  void keepsFolderAndFilterForTheNextRun() {
    QTemporaryDir dir;
    MakeListingFolder(dir);
    ScriptedPrompts prompts;
    prompts.folderAnswers = {dir.path()};
    {
      CRinexDlg first(prompts);
      first.m_strRinexFolder = QDir::tempPath();
      Run(first, [&](CRinexDlg& shown) {
        ClickButton(shown, "buttonBrowse");
        TypeInto(*Extension(shown), QStringLiteral(".24o"));
      });
    }
    const RinexChoices kept = LoadRinexChoices();
    QCOMPARE(kept.folder, dir.path());
    QCOMPARE(kept.extension, QStringLiteral(".24o"));
    QVERIFY(!kept.allObsFiles);
  }
};

QTEST_MAIN(RinexDlgTest)
#include "RinexDlgTest.moc"

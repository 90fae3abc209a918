// The main window: choosing a folder, loading a field book, editing and deleting points
// through the editor, handing copies to the RINEX output dialog, the About box, and the
// end of the window.

#include "core/PointBlock.h"
#include "tests/ui/support/Driving.h"
#include "tests/ui/support/FieldBooks.h"
#include "tests/ui/support/Settings.h"
#include "ui/AboutDlg.h"
#include "ui/CoreText.h"
#include "ui/EditPointDlg.h"
#include "ui/automation/NextModal.h"
#include "ui/OrvaneDlg.h"
#include "ui/RinexDlg.h"
#include "ui/automation/ScriptedPrompts.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

#include <sys/stat.h>

using namespace orvane;
using namespace orvane::ui;
using orvane::test::ClickButton;
using orvane::test::ClickLine;
using orvane::test::DoubleClickLine;
using orvane::test::FieldBookText;
using orvane::test::Lines;
using orvane::test::ThreeOccupations;
using orvane::test::TypeInto;
using orvane::test::WriteFile;

namespace {

constexpr double kAntennaHeight = 1.85;

QStringList BlockLines(const MarkerPointArray& points) {
  QStringList lines;
  for (const GPSMarkerPoint& point : points) {
    for (const std::wstring& line : FormatPointBlock(point)) {
      lines.append(FromCoreText(line));
    }
  }
  return lines;
}

QStringList PointNames(const MarkerPointArray& points) {
  QStringList names;
  for (const GPSMarkerPoint& point : points) {
    names.append(FromCoreText(point.name));
  }
  return names;
}

// The points that the window should show for the field book at path.
MarkerPointArray PointsOf(const QString& path) {
  RW5PointReader reader;
  reader.Load(ToCorePath(path));
  return reader.m_points;
}

// A main window on screen over a folder that holds A.RW5 with three points.
class MainWindow {
public:
  MainWindow() : window_(prompts) {
    QVERIFY(folder_.isValid());
    WriteFile(File(QStringLiteral("A.RW5")), FieldBookText(ThreeOccupations(), kAntennaHeight));
    window_.show();
  }

  QString Folder() const { return folder_.path(); }
  QString File(const QString& name) const { return QDir(folder_.path()).filePath(name); }
  COrvaneDlg& Window() { return window_; }
  QListView& Points() { return *window_.m_listMarkerPoints; }
  int PointLineCount() { return Points().model()->rowCount(); }
  QListWidget& Files() { return *window_.m_listRW5Files; }
  QString FolderShown() {
    return window_.findChild<QLineEdit*>(QStringLiteral("editRW5Folder"))->text();
  }

  // "..." answered with folder (an empty string cancels).
  void Browse(const QString& folder) {
    prompts.folderAnswers = {folder};
    QTest::mouseClick(window_.findChild<QPushButton*>(QStringLiteral("buttonBrowse")),
                      Qt::LeftButton);
  }
  void Start() {
    QTest::mouseClick(window_.findChild<QPushButton*>(QStringLiteral("buttonStart")),
                      Qt::LeftButton);
  }

  // A double-click on line; act works in the editor, which is rejected if left open.
  bool EditLine(int line, const std::function<void(CEditPointDlg&)>& act) {
    const auto answered = AnswerNextModal<CEditPointDlg>([&](CEditPointDlg& editor) {
      act(editor);
      if (editor.isVisible()) {
        editor.reject();
      }
    });
    DoubleClickLine(Points(), line);
    return *answered;
  }

  ScriptedPrompts prompts;

private:
  QTemporaryDir folder_;
  COrvaneDlg window_;
};

}  // namespace

class OrvaneDlgTest : public QObject {
  Q_OBJECT

private slots:
  void init() { orvane::test::UseFreshSettings(); }

  void browseListsFieldBooksAndLoadsTheFirst() {
    MainWindow main;
    WriteFile(main.File(QStringLiteral("b.rw5")), FieldBookText({ThreeOccupations()[2]}));
    for (const char* other : {"c.RW5.bak", "NOTES.TXT", "XRW5"}) {
      WriteFile(main.File(QString::fromLatin1(other)), "x");
    }
    QVERIFY(QDir(main.Folder()).mkdir(QStringLiteral("sub.rw5")));

    main.Browse(main.Folder());

    QCOMPARE(main.prompts.folderTitles, QStringList{"Please select the RW5 folder path"});
    QCOMPARE(main.FolderShown(), main.Folder());
    QCOMPARE(Lines(main.Files()), QStringList({"A.RW5", "b.rw5"}));
    QCOMPARE(main.Files().currentRow(), 0);
    const QString first = main.File(main.Files().item(0)->text());
    QCOMPARE(Lines(main.Points()), BlockLines(PointsOf(first)));
    QVERIFY(main.prompts.messages.empty());
  }

  void cancelledBrowseChangesNothing() {
    MainWindow main;
    main.Browse(main.Folder());
    const QStringList points = Lines(main.Points());
    main.Browse(QString());
    QCOMPARE(main.FolderShown(), main.Folder());
    QCOMPARE(Lines(main.Files()), QStringList{"A.RW5"});
    QCOMPARE(Lines(main.Points()), points);
  }

  void folderWithoutFieldBooksKeepsThePoints() {
    MainWindow main;
    main.Browse(main.Folder());
    QTemporaryDir empty;
    main.Browse(empty.path());
    QCOMPARE(main.FolderShown(), empty.path());
    QCOMPARE(main.Files().count(), 0);
    QCOMPARE(main.PointLineCount(), 30);

    QString handedFolder;
    qsizetype handedPoints = 0;
    AnswerNextModal<CRinexDlg>([&](CRinexDlg& rinex) {
      handedFolder = rinex.m_strRinexFolder;
      handedPoints = static_cast<qsizetype>(rinex.m_points.size());
      rinex.reject();
    });
    main.Start();
    QCOMPARE(handedFolder, empty.path());
    QCOMPARE(handedPoints, 3);
  }

  // A failure that looks like an empty field book would be a failure reported as success.
  void unreadableFieldBookSaysWhyAndListsNoPoints_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("broken link") << "link" << "No such file or directory";
    QTest::newRow("named pipe") << "fifo" << "it is not a regular file";
  }
  void unreadableFieldBookSaysWhyAndListsNoPoints() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    MainWindow main;
    main.Browse(main.Folder());
    QTemporaryDir broken;
    const QString path = QDir(broken.path()).filePath(QStringLiteral("x.rw5"));
    if (kind == QStringLiteral("link")) {
      QVERIFY(QFile::link(QStringLiteral("nowhere"), path));
    } else {
      QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    main.Browse(broken.path());
    QCOMPARE(Lines(main.Files()), QStringList{"x.rw5"});
    QCOMPARE(main.PointLineCount(), 0);
    QVERIFY(main.Window().m_reader.m_points.empty());
    QCOMPARE(main.prompts.messages.size(), std::size_t{1});
    const QString text = main.prompts.messages[0].text;
    QVERIFY2(text.split(u'\n').contains(path), qPrintable(text));  // on a line of its own
    QVERIFY2(text.contains(reason), qPrintable(text));
  }

  void listsFieldBooksByNameIgnoringCase() {
    MainWindow main;
    for (const char* name : {"survey-day_1.rw5", "b.RW5", "survey-day.rw5", "a_0.rw5",
                             "Survey-day_0.rw5", "a.rw5"}) {
      WriteFile(main.File(QString::fromLatin1(name)), FieldBookText({ThreeOccupations()[0]}));
    }
    main.Browse(main.Folder());
    QCOMPARE(Lines(main.Files()), QStringList({"A.RW5", "a.rw5", "a_0.rw5", "b.RW5",
                                               "survey-day.rw5", "Survey-day_0.rw5",
                                               "survey-day_1.rw5"}));
    QCOMPARE(Lines(main.Points()), BlockLines(PointsOf(main.File(QStringLiteral("A.RW5")))));
  }

  void everyNewFieldBookStartsAtItsFirstPoint() {
    MainWindow main;
    std::vector<test::Occupation> many;
    for (int i = 0; i < 40; ++i) {
      many.push_back({QStringLiteral("Q%1").arg(i), 60000LL * i, 60000LL * i + 30000});
    }
    WriteFile(main.File(QStringLiteral("B.RW5")), FieldBookText(many));
    WriteFile(main.File(QStringLiteral("C.RW5")), FieldBookText(many));
    main.Browse(main.Folder());
    ClickLine(main.Files(), 1);
    for (int row : {2, 1, 2}) {
      main.Points().scrollToBottom();
      QVERIFY(main.Points().verticalScrollBar()->value() > 0);
      ClickLine(main.Files(), row);
      QCOMPARE(main.PointLineCount(), 400);
      QCOMPARE(main.Points().verticalScrollBar()->value(), 0);
    }
  }

  // The point edited stays selected; after a delete, the one that took its place.
  void selectionFollowsTheEditedPoint_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("selected");
    QTest::newRow("Save") << "buttonSave" << 13 << "P1";
    QTest::newRow("Delete a middle point") << "buttonDelete" << 13 << "P2";
    QTest::newRow("Delete the last point") << "buttonDelete" << 25 << "P1";
  }
  void selectionFollowsTheEditedPoint() {
    QFETCH(QString, button);
    QFETCH(int, line);
    QFETCH(QString, selected);
    MainWindow main;
    main.Browse(main.Folder());
    QVERIFY(main.EditLine(line, [&](CEditPointDlg& editor) { ClickButton(editor, button); }));
    const QModelIndexList lines = main.Points().selectionModel()->selectedIndexes();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().data().toString(), QStringLiteral("Point ") + selected);
    const QModelIndexList rows = main.Window().m_tablePoints->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().data().toString(), selected);
  }

  void helpButtonIsAnIconWithATooltip() {
    MainWindow main;
    auto* help = main.Window().findChild<QToolButton*>(QStringLiteral("buttonAbout"));
    QVERIFY(!help->icon().isNull());
    QCOMPARE(help->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(help->toolTip(), QStringLiteral("About Orvane"));
    QCOMPARE(help->focusPolicy(), Qt::NoFocus);
  }

  void doubleClickOnLine17EditsTheSecondPoint() {
    MainWindow main;
    main.Browse(main.Folder());
    const QStringList before = Lines(main.Points());
    QString edited;
    QVERIFY(main.EditLine(17, [&](CEditPointDlg& editor) {
      edited = FromCoreText(editor.m_point.name);
      TypeInto(*editor.findChild<QLineEdit*>(QStringLiteral("editName")), QStringLiteral("EDITED"));
      ClickButton(editor, "buttonSave");
    }));
    QCOMPARE(edited, QStringLiteral("P1"));

    const MarkerPointArray& points = main.Window().m_reader.m_points;
    QCOMPARE(PointNames(points), QStringList({"P0", "EDITED", "P2"}));
    const QStringList after = Lines(main.Points());
    QCOMPARE(after.size(), 30);
    QCOMPARE(after.mid(0, 10), before.mid(0, 10));
    QCOMPARE(after.mid(10, 10), BlockLines({points[1]}));
    QCOMPARE(after.mid(20, 10), before.mid(20, 10));
    QCOMPARE(after[10], QStringLiteral("Point EDITED"));
  }

  void deleteRemovesTheMiddlePoint() {
    MainWindow main;
    main.Browse(main.Folder());
    const QStringList before = Lines(main.Points());
    QVERIFY(main.EditLine(15, [](CEditPointDlg& editor) { ClickButton(editor, "buttonDelete"); }));
    QCOMPARE(PointNames(main.Window().m_reader.m_points), QStringList({"P0", "P2"}));
    QCOMPARE(Lines(main.Points()), before.mid(0, 10) + before.mid(20, 10));
  }

  void exitInTheEditorChangesNothing() {
    MainWindow main;
    main.Browse(main.Folder());
    const QStringList before = Lines(main.Points());
    QVERIFY(main.EditLine(17, [](CEditPointDlg& editor) {
      TypeInto(*editor.findChild<QLineEdit*>(QStringLiteral("editName")), QStringLiteral("EDITED"));
      ClickButton(editor, "buttonExit");
    }));
    QCOMPARE(Lines(main.Points()), before);
    QCOMPARE(PointNames(main.Window().m_reader.m_points), QStringList({"P0", "P1", "P2"}));
    QCOMPARE(main.Points().currentIndex().row(), 10);
  }

  void deleteAfterFailedValidation_data() {
    QTest::addColumn<QString>("then");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("then Save removes it") << "buttonSave" << QStringList({"P0", "P2"});
    QTest::newRow("then Exit keeps it") << "buttonExit" << QStringList({"P0", "P1", "P2"});
  }
  void deleteAfterFailedValidation() {
    QFETCH(QString, then);
    QFETCH(QStringList, names);
    MainWindow main;
    main.Browse(main.Folder());
    QVERIFY(main.EditLine(12, [&](CEditPointDlg& editor) {
      QLineEdit* minute = editor.findChild<QLineEdit*>(QStringLiteral("editEndMinute"));
      TypeInto(*minute, {});
      ClickButton(editor, "buttonDelete");
      TypeInto(*minute, QStringLiteral("9"));
      ClickButton(editor, then);
    }));
    QCOMPARE(main.prompts.questions.size(), std::size_t{1});  // Delete asked once
    QVERIFY(main.prompts.messages.empty());
    QCOMPARE(PointNames(main.Window().m_reader.m_points), names);
    QCOMPARE(main.PointLineCount(), 10 * static_cast<int>(names.size()));
  }

  void loadingAFieldBookWithFindingsShowsThemInOneMessage() {
    MainWindow main;
    // P0 as usual; Q has no time record (line 6); P1 lasts no time (line 11).
    QByteArray book = FieldBookText({ThreeOccupations()[0]});
    book += "GPS,PNQ,LA40.0030,LN-105.1600,EL1600.0\r\n--GS,PNQ\r\n--Note\r\n";
    book += "GPS,PNP1,LA40.0030,LN-105.1600,EL1600.0\r\n--GS,PNP1\r\n"
            "--GT,PNP1,SW2314,ST300000000,EW2314,ET300000000\r\n";
    QTemporaryDir other;
    QVERIFY(other.isValid());
    WriteFile(QDir(other.path()).filePath(QStringLiteral("B.RW5")), book);
    main.Browse(main.Folder());
    QVERIFY(main.prompts.messages.empty());  // A.RW5 is clean

    main.Browse(other.path());
    QCOMPARE(main.prompts.messages.size(), std::size_t{1});
    const QStringList lines = main.prompts.messages.front().text.split(QLatin1Char('\n'));
    QVERIFY2(lines.size() == 4, qPrintable(lines.join(QLatin1Char('|'))));
    QVERIFY2(lines[0].contains(QStringLiteral("B.RW5")), qPrintable(lines[0]));
    QVERIFY2(lines[2].startsWith(QStringLiteral("line 6: point Q: the GPS record has no time")),
             qPrintable(lines[2]));
    QVERIFY2(lines[3].startsWith(QStringLiteral("line 11: point P1: the occupation has zero")),
             qPrintable(lines[3]));
    QCOMPARE(PointNames(main.Window().m_reader.m_points), QStringList({"P0", "P1"}));

    main.Browse(main.Folder());  // back to the clean book: no new message
    QCOMPARE(main.prompts.messages.size(), std::size_t{1});
  }

  void manyFindingsAreCountedBeyondTheFirstTwenty() {
    MainWindow main;
    QByteArray book = "LS,HR2.0\r\n";
    for (int i = 0; i < 25; ++i) {
      book += "GPS,PNX" + QByteArray::number(i) + ",LA40.0030,LN-105.1600,EL1600.0\r\n";
    }
    WriteFile(main.File(QStringLiteral("A.RW5")), book);
    main.Browse(main.Folder());
    QCOMPARE(main.prompts.messages.size(), std::size_t{2});
    QVERIFY2(main.prompts.messages.front().text.endsWith(
                 QStringLiteral("Its 25 GPS records have no time records (GT).")),
             qPrintable(main.prompts.messages.front().text));
    const QStringList lines = main.prompts.messages.back().text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2 + 20 + 1);
    QVERIFY2(lines[21].startsWith(QStringLiteral("line 21: point X19:")), qPrintable(lines[21]));
    QVERIFY2(lines[22].contains(QStringLiteral("5 more")), qPrintable(lines[22]));
  }

  void doubleClickOnAnEmptyListOpensNothing() {
    MainWindow main;
    const auto opened = AnswerNextModal<CEditPointDlg>([](CEditPointDlg& editor) { editor.reject(); },
                                                       200);
    QTest::mouseDClick(main.Points().viewport(), Qt::LeftButton);
    QTest::qWait(300);  // the time the answer waits
    QVERIFY(!*opened);
  }

  void startHandsOverCopiesThatNeverFlowBack() {
    MainWindow main;
    main.Browse(main.Folder());
    const QStringList before = Lines(main.Points());
    QStringList handedNames;
    double handedHeight = 0.0;
    QString handedFolder;
    int onlyPointSet = 0;
    AnswerNextModal<CRinexDlg>([&](CRinexDlg& rinex) {
      handedNames = PointNames(rinex.m_points);
      handedHeight = rinex.m_antennaHeight;
      handedFolder = rinex.m_strRinexFolder;
      rinex.m_points.front().name = L"CHANGED";
      rinex.m_points.pop_back();
      TypeInto(*rinex.findChild<QLineEdit*>(QStringLiteral("editObsExtension")), QStringLiteral("24o"));
      ClickButton(rinex, "checkOnlyPoint");
      onlyPointSet = rinex.m_bOnlyPoint;
      ClickButton(rinex, "buttonExit");
    });
    main.Start();
    QCOMPARE(handedNames, QStringList({"P0", "P1", "P2"}));
    QCOMPARE(handedHeight, kAntennaHeight);
    QCOMPARE(handedFolder, main.Folder());
    QCOMPARE(onlyPointSet, 1);
    QCOMPARE(PointNames(main.Window().m_reader.m_points), handedNames);
    QCOMPARE(Lines(main.Points()), before);

    QStringList againNames;
    QString againExtension;
    bool againOnlyPoint = true;
    AnswerNextModal<CRinexDlg>([&](CRinexDlg& rinex) {
      againNames = PointNames(rinex.m_points);
      againExtension = rinex.findChild<QLineEdit*>(QStringLiteral("editObsExtension"))->text();
      againOnlyPoint = rinex.findChild<QCheckBox*>(QStringLiteral("checkOnlyPoint"))->isChecked();
      rinex.reject();
    });
    main.Start();
    QCOMPARE(againNames, handedNames);
    QCOMPARE(againExtension, QStringLiteral("24o"));  // kept from the first run
    QVERIFY(!againOnlyPoint);
  }

  // The solve takes each point's phase-centre height from its own setup's notes, also
  // after a point before it was deleted.
  void startHandsOverEachPointsAntennaNotesThroughDeletions() {
    QTemporaryDir folder;
    QVERIFY(QFile::copy(orvane::test::SamplePath(QStringLiteral("survey-day.rw5")),
                        QDir(folder.path()).filePath(QStringLiteral("survey-day.rw5"))));
    RW5PointReader book;
    QCOMPARE(book.Load(ToCorePath(QDir(folder.path()).filePath(QStringLiteral("survey-day.rw5")))),
             1);
    QVERIFY(book.m_points.size() > 3);
    QStringList expectedNames;
    QList<double> expectedHeights;
    for (std::size_t i = 1; i < book.m_points.size(); ++i) {
      expectedNames.append(FromCoreText(book.m_points[i].name));
      expectedHeights.append(book.AntennaNoteOf(i).entered ? book.AntennaNoteOf(i).entered->height
                                                           : -1.0);
    }
    QVERIFY(expectedHeights.contains(2.0) && expectedHeights.contains(1.85));

    ScriptedPrompts prompts;
    COrvaneDlg window(prompts);
    window.show();
    prompts.folderAnswers = {folder.path()};
    ClickButton(window, QStringLiteral("buttonBrowse"));
    ClickLine(*window.m_listMarkerPoints, 0);
    QTest::keyClick(window.m_listMarkerPoints, Qt::Key_Delete);  // asked, and answered Delete
    QStringList handedNames;
    QList<double> handedHeights;
    AnswerNextModal<CRinexDlg>([&](CRinexDlg& rinex) {
      handedNames = PointNames(rinex.m_points);
      for (const AntennaNote& note : rinex.m_antennaNotes) {
        handedHeights.append(note.entered ? note.entered->height : -1.0);
      }
      rinex.reject();
    });
    ClickButton(window, QStringLiteral("buttonStart"));
    QCOMPARE(handedNames, expectedNames);
    QCOMPARE(handedHeights, expectedHeights);
  }

  void reselectingAFileReadsItFromDisk() {
    MainWindow main;
    WriteFile(main.File(QStringLiteral("b.rw5")), FieldBookText({ThreeOccupations()[2]}));
    main.Browse(main.Folder());
    const QString first = main.File(main.Files().item(0)->text());
    QVERIFY(main.EditLine(0, [](CEditPointDlg& editor) { ClickButton(editor, "buttonDelete"); }));
    main.prompts.choiceAnswers = {1};  // discard the edit

    ClickLine(main.Files(), 1);
    QCOMPARE(Lines(main.Points()),
             BlockLines(PointsOf(main.File(main.Files().item(1)->text()))));
    WriteFile(first, FieldBookText({{QStringLiteral("FROMDISK"), 3600000, 4200000}}));
    ClickLine(main.Files(), 0);
    QCOMPARE(PointNames(main.Window().m_reader.m_points), QStringList{"FROMDISK"});
    QCOMPARE(Lines(main.Points()), BlockLines(main.Window().m_reader.m_points));
  }

  void opensTheAboutBox_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("? button") << 0;
    QTest::newRow("F1") << 1;
    QTest::newRow("context menu item") << 2;
  }
  void opensTheAboutBox() {
    QFETCH(int, way);
    MainWindow main;
    QString caption;
    QString version;
    const auto shown = AnswerNextModal<CAboutDlg>([&](CAboutDlg& about) {
      caption = about.windowTitle();
      version = about.findChild<QLabel*>(QStringLiteral("versionLabel"))->text();
      ClickButton(about, "buttonOk");
    });
    COrvaneDlg& window = main.Window();
    auto* item = window.findChild<QAction*>(QStringLiteral("actionAbout"));
    QCOMPARE(item->text(), QStringLiteral("&About Orvane..."));
    if (way == 0) {
      QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("buttonAbout")),
                        Qt::LeftButton);
    } else if (way == 1) {
      window.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&window));
      QTest::keyClick(&window, Qt::Key_F1);
    } else {
      QCOMPARE(window.contextMenuPolicy(), Qt::ActionsContextMenu);
      QVERIFY(window.actions().contains(item));
      item->trigger();
    }
    QVERIFY(*shown);
    QCOMPARE(caption, QStringLiteral("About Orvane"));
    QCOMPARE(version, QStringLiteral("Orvane, Version 1.0"));
  }

  void endsOnlyWithCancel_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Exit") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close box") << 2;
  }
  void endsOnlyWithCancel() {
    QFETCH(int, way);
    ScriptedPrompts prompts;
    COrvaneDlg window(prompts);
    bool rinexOpened = false;
    bool openAfterStart = false;
    AnswerNextModal<COrvaneDlg>([&](COrvaneDlg& shown) {
      const auto rinex = AnswerNextModal<CRinexDlg>([](CRinexDlg& dialog) { dialog.reject(); });
      QTest::keyClick(shown.m_listRW5Files, Qt::Key_Return);  // Enter: the default "Start"
      rinexOpened = *rinex;
      openAfterStart = shown.isVisible();
      if (way == 0) {
        ClickButton(shown, "buttonExit");
      } else if (way == 1) {
        QTest::keyClick(shown.m_listRW5Files, Qt::Key_Escape);
      } else {
        shown.close();
      }
    });
    QCOMPARE(window.exec(), int(QDialog::Rejected));
    QVERIFY(rinexOpened);
    QVERIFY(openAfterStart);
  }

  // Each way of leaving the loaded points asks while they differ from the book.
  void unsavedEditsAreNeverDroppedSilently_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");  // 0 save, 1 discard, 2 cancel
    QTest::addColumn<bool>("left");   // the points were dropped (window closed, book changed)
    for (const char* way : {"Esc", "Exit", "close box", "other book", "same book", "folder"}) {
      QTest::addRow("%s, save", way) << QString::fromLatin1(way) << 0 << true;
      QTest::addRow("%s, discard", way) << QString::fromLatin1(way) << 1 << true;
      QTest::addRow("%s, cancel", way) << QString::fromLatin1(way) << 2 << false;
    }
  }
  void unsavedEditsAreNeverDroppedSilently() {
    QFETCH(QString, way);
    QFETCH(int, answer);
    QFETCH(bool, left);
    MainWindow main;
    WriteFile(main.File(QStringLiteral("b.rw5")), FieldBookText({ThreeOccupations()[2]}));
    const QByteArray original = FieldBookText(ThreeOccupations(), kAntennaHeight);
    main.Browse(main.Folder());
    QVERIFY(!main.Window().HasUnsavedEdits());
    QVERIFY(main.EditLine(13, [](CEditPointDlg& editor) {
      TypeInto(*editor.findChild<QLineEdit*>(QStringLiteral("editName")), QStringLiteral("EDITED"));
      ClickButton(editor, "buttonSave");
    }));
    QVERIFY(main.Window().HasUnsavedEdits());
    const MarkerPointArray edited = main.Window().m_reader.m_points;
    QTemporaryDir other;
    WriteFile(QDir(other.path()).filePath(QStringLiteral("c.rw5")), FieldBookText({ThreeOccupations()[0]}));

    main.prompts.choiceAnswers = {answer};
    COrvaneDlg& window = main.Window();
    if (way == QStringLiteral("Esc")) {
      QTest::keyClick(main.Window().m_listRW5Files, Qt::Key_Escape);
    } else if (way == QStringLiteral("Exit")) {
      ClickButton(window, "buttonExit");
    } else if (way == QStringLiteral("close box")) {
      window.close();
    } else if (way == QStringLiteral("other book")) {
      ClickLine(main.Files(), 1);
    } else if (way == QStringLiteral("same book")) {
      ClickLine(main.Files(), 0);
    } else {
      main.Browse(other.path());
    }

    QCOMPARE(main.prompts.questions.size(), std::size_t{1});
    QVERIFY2(main.prompts.questions[0].text.contains(QStringLiteral("A.RW5")),
             qPrintable(main.prompts.questions[0].text));
    QCOMPARE(main.prompts.choicesOffered[0],
             QStringList({"Save edits to a new field book", "Discard edits", "Cancel"}));
    const bool closing = way == QStringLiteral("Esc") || way == QStringLiteral("Exit") ||
                         way == QStringLiteral("close box");
    if (closing) {
      QCOMPARE(window.isVisible(), !left);
    } else if (left) {
      QVERIFY(!main.Window().HasUnsavedEdits());
      QVERIFY(!PointNames(window.m_reader.m_points).contains(QStringLiteral("EDITED")));
    }
    if (!left) {
      QCOMPARE(PointNames(window.m_reader.m_points), PointNames(edited));
      QVERIFY(window.HasUnsavedEdits());
      QCOMPARE(main.FolderShown(), main.Folder());
      QCOMPARE(main.Files().currentRow(), 0);
    }
    // Saved beside the old book, never over it; read back, the edited points.
    QFile old(main.File(QStringLiteral("A.RW5")));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), original);
    const QString saved = main.File(QStringLiteral("A_edited.RW5"));
    QCOMPARE(QFileInfo::exists(saved), answer == 0);
    if (answer == 0) {
      QCOMPARE(PointNames(PointsOf(saved)), PointNames(edited));
      QVERIFY(main.prompts.messages.back().text.contains(saved));
    }
  }

  void unchangedPointsLeaveWithoutAsking() {
    MainWindow main;
    WriteFile(main.File(QStringLiteral("b.rw5")), FieldBookText({ThreeOccupations()[2]}));
    main.Browse(main.Folder());
    ClickLine(main.Files(), 1);
    ClickLine(main.Files(), 1);
    ClickLine(main.Files(), 0);
    QTest::keyClick(main.Window().m_listRW5Files, Qt::Key_Escape);
    QVERIFY(main.prompts.questions.empty());
    QVERIFY(!main.Window().isVisible());
  }

  // Enter and F2 edit the point of the current line, Del deletes it after asking, and
  // Enter in the point list never runs Start.
  void keysEditAndDeleteThePointInEitherView_data() {
    QTest::addColumn<bool>("rows");
    QTest::newRow("ten lines per point") << false;
    QTest::newRow("one row per point") << true;
  }
  void keysEditAndDeleteThePointInEitherView() {
    QFETCH(bool, rows);
    MainWindow main;
    main.Browse(main.Folder());
    COrvaneDlg& window = main.Window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (rows) {
      ClickButton(window, "checkPointRows");
    }
    QAbstractItemView* view = rows ? static_cast<QAbstractItemView*>(window.m_tablePoints)
                                   : static_cast<QAbstractItemView*>(&main.Points());
    QVERIFY(view->isVisible());
    ClickLine(*view, rows ? 1 : 13);
    view->setFocus();
    auto* start = window.findChild<QPushButton*>(QStringLiteral("buttonStart"));
    QVERIFY(!start->isDefault());

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_F2}) {
      QString edited;
      const auto rinex = AnswerNextModal<CRinexDlg>([](CRinexDlg& dialog) { dialog.reject(); }, 300);
      const auto editor = AnswerNextModal<CEditPointDlg>([&](CEditPointDlg& dialog) {
        edited = FromCoreText(dialog.m_point.name);
        dialog.reject();
      });
      QTest::keyClick(view, key);
      QVERIFY(*editor);
      QCOMPARE(edited, QStringLiteral("P1"));
      QTest::qWait(350);
      QVERIFY(!*rinex);
    }

    main.prompts.choiceAnswers = {1};  // Keep
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(PointNames(window.m_reader.m_points), QStringList({"P0", "P1", "P2"}));
    QTest::keyClick(view, Qt::Key_Delete);  // no answer left: Delete
    QCOMPARE(main.prompts.questions.size(), std::size_t{2});
    QCOMPARE(main.prompts.questions[1].text, QStringLiteral("Delete point P1 from the list?"));
    QCOMPARE(PointNames(window.m_reader.m_points), QStringList({"P0", "P2"}));

    main.Files().setFocus();
    QVERIFY(start->isDefault());
  }

  void rowsShowEachOccupationAndKeepTheirSortThroughEdits() {
    MainWindow main;
    main.Browse(main.Folder());
    COrvaneDlg& window = main.Window();
    ClickButton(window, "checkPointRows");
    QTableView& table = *window.m_tablePoints;
    QVERIFY(table.isVisible());
    QVERIFY(!main.Points().isVisible());
    const QAbstractItemModel& model = *table.model();
    QCOMPARE(model.rowCount(), 3);
    QStringList header;
    for (int column = 0; column < model.columnCount(); ++column) {
      header.append(model.headerData(column, Qt::Horizontal).toString());
    }
    QCOMPARE(header, QStringList({"Point", "Height (m)", "Start (GPS time)",
                                  "End (GPS time)", "Duration", "Outcome"}));
    QStringList first;
    for (int column = 0; column < 5; ++column) {
      first.append(model.index(0, column).data().toString());
    }
    // GPS week 2314 began on Sunday 12 May 2024; Tuesday 14:00 is the 14th.
    QCOMPARE(first, QStringList({"P0", "1.8500", "2024-05-14 14:00:00", "2024-05-14 14:20:00",
                                 "20 min 00 s"}));

    table.sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("P2"));
    const auto editor = AnswerNextModal<CEditPointDlg>([](CEditPointDlg& dialog) {
      TypeInto(*dialog.findChild<QLineEdit*>(QStringLiteral("editAntennaHeight")),
               QStringLiteral("1.5"));
      ClickButton(dialog, "buttonSave");
    });
    DoubleClickLine(table, 1);
    QVERIFY(*editor);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("P2"));
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("P1"));
    QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("1.5000"));
    QCOMPARE(table.selectionModel()->selectedRows().value(0).row(), 1);

    ClickButton(window, "checkPointRows");  // back to the ten lines, same point selected
    QVERIFY(main.Points().isVisible());
    QCOMPARE(main.Points().selectionModel()->selectedIndexes().value(0).row(), 10);
  }

  void theWindowGrowsAndItsListsTakeTheRoom() {
    MainWindow main;
    COrvaneDlg& window = main.Window();
    QVERIFY(window.maximumSize().width() > window.minimumSize().width());
    window.resize(window.minimumSize());
    QTest::qWait(20);
    const QSize small = main.Points().size();
    const QRect exitSmall = window.findChild<QPushButton*>(QStringLiteral("buttonExit"))->geometry();
    window.resize(window.minimumSize() + QSize(300, 200));
    QTest::qWait(20);
    QCOMPARE(main.Points().size(), small + QSize(300, 200));
    QCOMPARE(window.m_tablePoints->geometry(), main.Points().geometry());
    QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("buttonExit"))->geometry(),
             exitSmall.translated(300, 200));
    QCOMPARE(main.Files().height(), window.m_listRW5Files->height());
  }

  // A book without occupations says why instead of showing an empty list.
  void fieldBookWithoutOccupationsSaysWhy_data() {
    QTest::addColumn<QByteArray>("book");
    QTest::addColumn<QString>("why");
    QTest::newRow("empty") << QByteArray() << "It is empty.";
    QTest::newRow("total station only")
        << QByteArray("JB,NMJOB\r\nMO,UN1\r\nOC,OP1,N 1,E 1\r\nLS,HI1.5,HR1.8\r\nSS,OP1,FP3\r\n")
        << "It holds only total-station work (3 records), no GPS records.";
    QTest::newRow("not a field book") << QByteArray("hello\r\n")
                                      << "It does not look like an RW5 field book: none of its "
                                         "1 line is an RW5 record.";
  }
  void fieldBookWithoutOccupationsSaysWhy() {
    QFETCH(QByteArray, book);
    QFETCH(QString, why);
    MainWindow main;
    WriteFile(main.File(QStringLiteral("A.RW5")), book);
    main.Browse(main.Folder());
    QCOMPARE(main.PointLineCount(), 0);
    QCOMPARE(main.prompts.messages.size(), std::size_t{1});
    const QString text = main.prompts.messages[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("The field book has no GPS occupations to mark:\n") +
                             main.File(QStringLiteral("A.RW5"))),
             qPrintable(text));
    QVERIFY2(text.endsWith(why), qPrintable(text));
  }
};

QTEST_MAIN(OrvaneDlgTest)
#include "OrvaneDlgTest.moc"

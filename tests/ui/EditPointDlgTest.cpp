// The point editor: what it shows, what Save, Delete and Exit hand back, and how a field
// without a number keeps it open.

#include "tests/support/Points.h"
#include "tests/ui/support/Driving.h"
#include "ui/EditPointDlg.h"
#include "ui/automation/NextModal.h"
#include "ui/automation/ScriptedPrompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace orvane;
using namespace orvane::ui;
using orvane::test::ClickButton;
using orvane::test::LivePoint;
using orvane::test::SameTime;
using orvane::test::TypeInto;

namespace {

GPSMarkerPoint KnownPoint() {
  GPSMarkerPoint point =
      LivePoint(L"CP17", -1288653.89612, -4720510.92204, 4079842.12984, 1.23456);
  point.latitude = 40.003;
  point.longitude = -105.16;
  point.ellipsoidHeight = 1600.0;
  point.startTime = {12, 3, 5, 10, 7, 30.0};
  point.endTime = {12, 3, 5, 10, 27, 7.5};
  return point;
}

QLineEdit* Edit(QDialog& dialog, const QString& name) {
  return dialog.findChild<QLineEdit*>(name);
}

// Runs the editor; act works inside it, and a dialog still open afterwards is rejected.
int Run(CEditPointDlg& editor, const std::function<void(CEditPointDlg&)>& act) {
  const auto answered = AnswerNextModal<CEditPointDlg>([&](CEditPointDlg& shown) {
    act(shown);
    if (shown.isVisible()) {
      shown.reject();
    }
  });
  const int result = editor.exec();
  if (!*answered) {
    qWarning("the editor was not shown");
  }
  return result;
}

enum class Target { AntennaHeight, X, StartYear, StartSeconds, EndMinute };

double Read(const GPSMarkerPoint& point, Target target) {
  switch (target) {
    case Target::AntennaHeight:
      return point.antennaHeight;
    case Target::X:
      return point.x;
    case Target::StartYear:
      return point.startTime.year;
    case Target::StartSeconds:
      return point.startTime.second;
    case Target::EndMinute:
      return point.endTime.minute;
  }
  return 0.0;
}

}  // namespace

Q_DECLARE_METATYPE(Target)

class EditPointDlgTest : public QObject {
  Q_OBJECT

private slots:
  void showsThePoint_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("name") << "editName" << "CP17";
    QTest::newRow("antenna height, four decimals") << "editAntennaHeight" << "1.2346";
    QTest::newRow("X") << "editX" << "-1288653.8961";
    QTest::newRow("Y") << "editY" << "-4720510.9220";
    QTest::newRow("Z") << "editZ" << "4079842.1298";
    QTest::newRow("year as stored") << "editStartYear" << "12";
    QTest::newRow("month without zero") << "editStartMonth" << "3";
    QTest::newRow("day") << "editStartDay" << "5";
    QTest::newRow("hour") << "editStartHour" << "10";
    QTest::newRow("minute") << "editStartMinute" << "7";
    QTest::newRow("whole seconds") << "editStartSeconds" << "30";
    QTest::newRow("end minute") << "editEndMinute" << "27";
    QTest::newRow("fractional seconds") << "editEndSeconds" << "7.5";
  }
  void showsThePoint() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    ScriptedPrompts prompts;
    CEditPointDlg editor(prompts);
    editor.m_point = KnownPoint();
    QString shown;
    QString focus;
    Run(editor, [&](CEditPointDlg& dialog) {
      shown = Edit(dialog, field)->text();
      focus = dialog.focusWidget()->objectName();
    });
    QCOMPARE(shown, text);
    QCOMPARE(focus, QStringLiteral("editName"));
  }

  void saveUnchangedRoundsToFourDecimals() {
    ScriptedPrompts prompts;
    CEditPointDlg editor(prompts);
    editor.m_point = KnownPoint();
    QCOMPARE(Run(editor, [](CEditPointDlg& dialog) { ClickButton(dialog, "buttonSave"); }),
             int(QDialog::Accepted));
    const GPSMarkerPoint& saved = editor.m_point;
    QCOMPARE(saved.valid, 1);
    QVERIFY(saved.name == L"CP17");
    QCOMPARE(saved.antennaHeight, 1.2346);
    QCOMPARE(saved.x, -1288653.8961);
    QCOMPARE(saved.y, -4720510.9220);
    QCOMPARE(saved.z, 4079842.1298);
    QVERIFY(SameTime(saved.startTime, KnownPoint().startTime));
    QVERIFY(SameTime(saved.endTime, KnownPoint().endTime));
    QCOMPARE(saved.latitude, 40.003);
    QCOMPARE(saved.longitude, -105.16);
    QCOMPARE(saved.ellipsoidHeight, 1600.0);
    QVERIFY(prompts.messages.empty());
  }

  void savesWhatWasTyped_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Target>("target");
    QTest::addColumn<double>("expected");
    QTest::newRow("height with spaces around") << "editAntennaHeight" << " 1.5 "
                                               << Target::AntennaHeight << 1.5;
    QTest::newRow("height of 100 m") << "editAntennaHeight" << "100" << Target::AntennaHeight
                                     << 100.0;
    QTest::newRow("X with exponent") << "editX" << "-1.25e3" << Target::X << -1250.0;
    QTest::newRow("full year stored less 2000") << "editStartYear" << "2012" << Target::StartYear
                                                << 12.0;
    QTest::newRow("two-digit year of the 1990s") << "editStartYear" << "99" << Target::StartYear
                                                 << -1.0;
    QTest::newRow("fractional seconds") << "editStartSeconds" << "30.5" << Target::StartSeconds
                                        << 30.5;
    QTest::newRow("last minute of the hour") << "editEndMinute" << "59" << Target::EndMinute
                                             << 59.0;
  }
  void savesWhatWasTyped() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(Target, target);
    QFETCH(double, expected);
    ScriptedPrompts prompts;
    CEditPointDlg editor(prompts);
    editor.m_point = KnownPoint();
    QCOMPARE(Run(editor,
                 [&](CEditPointDlg& dialog) {
                   TypeInto(*Edit(dialog, field), typed);
                   ClickButton(dialog, "buttonSave");
                 }),
             int(QDialog::Accepted));
    QCOMPARE(Read(editor.m_point, target), expected);
    QVERIFY(prompts.messages.empty());
  }

  void savesAnEmptyNameWithEnter() {
    ScriptedPrompts prompts;
    CEditPointDlg editor(prompts);
    editor.m_point = KnownPoint();
    QCOMPARE(Run(editor,
                 [](CEditPointDlg& dialog) {
                   QLineEdit* name = Edit(dialog, "editName");
                   TypeInto(*name, {});
                   QTest::keyClick(name, Qt::Key_Return);
                 }),
             int(QDialog::Accepted));
    QVERIFY(editor.m_point.name.empty());
  }

  void integerFieldsTakeDigitsOnly() {
    ScriptedPrompts prompts;
    CEditPointDlg editor(prompts);
    editor.m_point = KnownPoint();
    QString typed;
    Run(editor, [&](CEditPointDlg& dialog) {
      TypeInto(*Edit(dialog, "editStartHour"), QStringLiteral("1a-2 ."));
      typed = Edit(dialog, "editStartHour")->text();
    });
    QCOMPARE(typed, QStringLiteral("12"));
  }

  void failedFieldKeepsTheDialogOpen_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty end minute, Save") << "editEndMinute" << "" << "buttonSave"
                                            << "End minute: Enter a whole number.";
    QTest::newRow("blank start year, Delete") << "editStartYear" << "  " << "buttonDelete"
                                              << "Start year: Enter a whole number.";
    QTest::newRow("letters in start seconds, Save") << "editStartSeconds" << "abc" << "buttonSave"
                                                    << "Start seconds: Enter a number.";
    QTest::newRow("empty end seconds, Delete") << "editEndSeconds" << "" << "buttonDelete"
                                               << "End seconds: Enter a number.";
    QTest::newRow("height of letters") << "editAntennaHeight" << "abc" << "buttonSave"
                                       << "Antenna height: Enter a number.";
    QTest::newRow("height with a unit") << "editAntennaHeight" << "1.5 m" << "buttonSave"
                                        << "Antenna height: Enter a number.";
    QTest::newRow("seconds before letters") << "editStartSeconds" << "12abc" << "buttonSave"
                                            << "Start seconds: Enter a number.";
    QTest::newRow("negative height") << "editAntennaHeight" << "-0.1" << "buttonSave"
                                     << "Antenna height: Enter a height from 0 to 100 m.";
    QTest::newRow("height above 100 m") << "editAntennaHeight" << "100.01" << "buttonSave"
                                        << "Antenna height: Enter a height from 0 to 100 m.";
    QTest::newRow("infinite X") << "editX" << "1e999" << "buttonSave"
                                << "X: Enter a finite number of metres.";
    QTest::newRow("comma in the name") << "editName" << "A,B" << "buttonSave"
                                       << "Point name: A name cannot hold a comma.";
    QTest::newRow("year 100") << "editStartYear" << "100" << "buttonSave"
                              << "Start year: Enter two digits, or a year from 1980 to 2079.";
    QTest::newRow("year 2080") << "editEndYear" << "2080" << "buttonSave"
                               << "End year: Enter two digits, or a year from 1980 to 2079.";
    QTest::newRow("month 0") << "editStartMonth" << "0" << "buttonSave"
                             << "Start month: Enter a month from 1 to 12.";
    QTest::newRow("month 13") << "editEndMonth" << "13" << "buttonSave"
                              << "End month: Enter a month from 1 to 12.";
    QTest::newRow("day 0") << "editStartDay" << "0" << "buttonSave"
                           << "Start day: Enter a day from 1 to 31.";
    QTest::newRow("31 April") << "editEndMonth" << "4" << "buttonSave"
                              << "End day: Enter a day from 1 to 30.";
    QTest::newRow("hour 24") << "editStartHour" << "24" << "buttonSave"
                             << "Start hour: Enter an hour from 0 to 23.";
    QTest::newRow("hour 25") << "editEndHour" << "25" << "buttonSave"
                             << "End hour: Enter an hour from 0 to 23.";
    QTest::newRow("minute 60") << "editStartMinute" << "60" << "buttonSave"
                               << "Start minute: Enter a minute from 0 to 59.";
    QTest::newRow("minute 99") << "editEndMinute" << "99" << "buttonSave"
                               << "End minute: Enter a minute from 0 to 59.";
    QTest::newRow("seconds 60") << "editStartSeconds" << "60" << "buttonSave"
                                << "Start seconds: Enter seconds from 0 to below 60.";
    QTest::newRow("negative seconds") << "editEndSeconds" << "-0.5" << "buttonSave"
                                      << "End seconds: Enter seconds from 0 to below 60.";
    QTest::newRow("end before start") << "editEndYear" << "11" << "buttonSave"
                                      << "End year: The end is before the start.";
  }
  void failedFieldKeepsTheDialogOpen() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(QString, message);
    ScriptedPrompts prompts;
    CEditPointDlg editor(prompts);
    editor.m_point = KnownPoint();
    editor.m_point.endTime.day = 31;  // a day that April lacks
    editor.m_point.endTime.month = 3;
    bool open = false;
    QString focused;
    QString selected;
    QString error;
    Run(editor, [&](CEditPointDlg& dialog) {
      if (field != QStringLiteral("editName")) {
        TypeInto(*Edit(dialog, "editName"), QStringLiteral("NEW"));
      }
      Edit(dialog, field)->setText(text);
      ClickButton(dialog, button);
      open = dialog.isVisible();
      focused = dialog.focusWidget()->objectName();
      selected = dialog.focusWidget() == Edit(dialog, field) ? Edit(dialog, field)->selectedText()
                                                             : QString();
      error = dialog.findChild<QLabel*>(QStringLiteral("labelFieldError"))->text();
    });
    QVERIFY(open);
    QCOMPARE(error, message);
    QVERIFY(prompts.messages.empty());
    const QString failed = message.startsWith(QStringLiteral("End day"))   ? "editEndDay"
                           : message.startsWith(QStringLiteral("End year")) ? "editEndYear"
                                                                            : field;
    QCOMPARE(focused, failed);
    if (failed == field) {
      QCOMPARE(selected, text);
    }
    QVERIFY(editor.m_point.name == L"CP17");
    QVERIFY(SameTime(editor.m_point.endTime, {12, 3, 31, 10, 27, 7.5}));
  }

  void errorLineClearsOnTheNextSave() {
    ScriptedPrompts prompts;
    CEditPointDlg editor(prompts);
    editor.m_point = KnownPoint();
    QString afterFailure;
    QCOMPARE(Run(editor,
                 [&](CEditPointDlg& dialog) {
                   TypeInto(*Edit(dialog, "editEndMinute"), QStringLiteral("99"));
                   ClickButton(dialog, "buttonSave");
                   afterFailure = dialog.FieldError();
                   TypeInto(*Edit(dialog, "editEndMinute"), QStringLiteral("28"));
                   ClickButton(dialog, "buttonSave");
                 }),
             int(QDialog::Accepted));
    QVERIFY(!afterFailure.isEmpty());
    QCOMPARE(editor.m_point.endTime.minute, 28);
    QVERIFY(editor.FieldError().isEmpty());
  }

  void stopsReadingAtTheFailedField() {
    ScriptedPrompts prompts;
    CEditPointDlg editor(prompts);
    editor.m_point = KnownPoint();
    Run(editor, [](CEditPointDlg& dialog) {
      TypeInto(*Edit(dialog, "editName"), QStringLiteral("NEW"));
      TypeInto(*Edit(dialog, "editStartDay"), {});
      TypeInto(*Edit(dialog, "editEndMinute"), QStringLiteral("44"));
      ClickButton(dialog, "buttonSave");
    });
    QCOMPARE(editor.m_strName, QStringLiteral("NEW"));
    QCOMPARE(editor.m_nStartMonth, 3);
    QCOMPARE(editor.m_nEndMinute, 27);
  }

  void deleteEndsWithValidZero() {
    ScriptedPrompts prompts;
    CEditPointDlg editor(prompts);
    editor.m_point = KnownPoint();
    QCOMPARE(Run(editor,
                 [](CEditPointDlg& dialog) {
                   TypeInto(*Edit(dialog, "editName"), QStringLiteral("NEW"));
                   ClickButton(dialog, "buttonDelete");
                 }),
             int(QDialog::Accepted));
    QCOMPARE(editor.m_point.valid, 0);
    QVERIFY(editor.m_point.name == L"CP17");
    QCOMPARE(prompts.questions.size(), std::size_t{1});
    QCOMPARE(prompts.questions[0].text, QStringLiteral("Delete point CP17 from the list?"));
    QCOMPARE(prompts.choicesOffered[0], QStringList({"Delete", "Keep"}));
  }

  void deleteAnsweredKeepChangesNothing() {
    ScriptedPrompts prompts;
    prompts.choiceAnswers = {1};
    CEditPointDlg editor(prompts);
    editor.m_point = KnownPoint();
    bool open = false;
    Run(editor, [&](CEditPointDlg& dialog) {
      ClickButton(dialog, "buttonDelete");
      open = dialog.isVisible();
    });
    QVERIFY(open);
    QCOMPARE(editor.m_point.valid, 1);
  }

  void deleteAfterFailedValidation_data() {
    QTest::addColumn<QString>("then");
    QTest::addColumn<int>("result");
    QTest::newRow("then Save: still deleted") << "buttonSave" << int(QDialog::Accepted);
    QTest::newRow("then Exit: kept") << "buttonExit" << int(QDialog::Rejected);
  }
  void deleteAfterFailedValidation() {
    QFETCH(QString, then);
    QFETCH(int, result);
    ScriptedPrompts prompts;
    CEditPointDlg editor(prompts);
    editor.m_point = KnownPoint();
    bool openAfterDelete = false;
    QCOMPARE(Run(editor,
                 [&](CEditPointDlg& dialog) {
                   QLineEdit* minute = Edit(dialog, "editEndMinute");
                   TypeInto(*minute, {});
                   ClickButton(dialog, "buttonDelete");
                   openAfterDelete = dialog.isVisible();
                   TypeInto(*minute, QStringLiteral("28"));
                   ClickButton(dialog, then);
                 }),
             result);
    QVERIFY(openAfterDelete);
    QCOMPARE(prompts.questions.size(), std::size_t{1});
    QCOMPARE(editor.m_point.valid, 0);
  }

  void exitChangesNothing_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Exit") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close box") << 2;
  }
  void exitChangesNothing() {
    QFETCH(int, way);
    ScriptedPrompts prompts;
    CEditPointDlg editor(prompts);
    editor.m_point = KnownPoint();
    QCOMPARE(Run(editor,
                 [way](CEditPointDlg& dialog) {
                   TypeInto(*Edit(dialog, "editName"), QStringLiteral("NEW"));
                   if (way == 0) {
                     ClickButton(dialog, "buttonExit");
                   } else if (way == 1) {
                     QTest::keyClick(&dialog, Qt::Key_Escape);
                   } else {
                     dialog.close();
                   }
                 }),
             int(QDialog::Rejected));
    QVERIFY(editor.m_point.name == L"CP17");
    QCOMPARE(editor.m_point.valid, 1);
  }

  void pointOfValidZeroIsNeverShown() {
    ScriptedPrompts prompts;
    CEditPointDlg editor(prompts);
    editor.m_point = KnownPoint();
    editor.m_point.valid = 0;
    const auto shown = AnswerNextModal<CEditPointDlg>([](CEditPointDlg& dialog) { dialog.reject(); },
                                                      200);
    QCOMPARE(editor.exec(), int(QDialog::Rejected));
    QVERIFY(!*shown);
    QTest::qWait(300);  // lets the unused answer expire before the next test

  }
};

QTEST_MAIN(EditPointDlgTest)
#include "EditPointDlgTest.moc"

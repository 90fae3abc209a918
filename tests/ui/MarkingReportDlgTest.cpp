// The marking report: every point with the writer's outcome, counts, a size that keeps
// its buttons on the screen whatever the number of points, and the ways to close it.

#include "rinex/marking/MarkingTexts.h"
#include "tests/ui/support/Driving.h"
#include "ui/MarkingReportDlg.h"
#include "ui/automation/NextModal.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

using namespace orvane;
using namespace orvane::ui;
using orvane::test::ClickButton;

namespace {

// count points; every third one not entered, every seventh marked in part.
void MakeJob(int count, MarkerPointArray& points, std::vector<PointMarking>& marks) {
  for (int i = 0; i < count; ++i) {
    GPSMarkerPoint point;
    point.valid = 1;
    point.name = L"P" + std::to_wstring(i);
    points.push_back(point);
    PointMarking mark{true, true, static_cast<std::uint64_t>(100 + i), MarkingOutcome::Marked};
    if (i % 3 == 0) {
      mark = {false, false, 0, MarkingOutcome::WindowNotEntered};
    } else if (i % 7 == 0) {
      mark = {true, false, 12, MarkingOutcome::EndsInsideWindow};
    }
    marks.push_back(mark);
  }
}

}  // namespace

class MarkingReportDlgTest : public QObject {
  Q_OBJECT

private slots:
  void listsEveryPointWithTheWritersOutcome() {
    MarkerPointArray points;
    std::vector<PointMarking> marks;
    MakeJob(10, points, marks);
    CMarkingReportDlg report(points, marks);
    QTableWidget& table = report.Table();
    QCOMPARE(table.rowCount(), 10);
    QCOMPARE(report.Counts(), QStringLiteral("5 marked, 1 marked in part, 4 not marked"));
    QStringList header;
    for (int column = 0; column < table.columnCount(); ++column) {
      header.append(table.horizontalHeaderItem(column)->text());
    }
    QCOMPARE(header, QStringList({"Point", "Outcome", "Reason", "Epochs"}));
    // Not marked first.
    QCOMPARE(table.item(0, 1)->text(), QStringLiteral("Not marked"));
    QCOMPARE(table.item(0, 2)->text(),
             QString::fromStdWString(DescribeOutcome(MarkingOutcome::WindowNotEntered)));
    QCOMPARE(table.item(0, 3)->text(), QStringLiteral("0"));
    QCOMPARE(table.item(4, 0)->text(), QStringLiteral("P7"));
    QCOMPARE(table.item(4, 1)->text(), QStringLiteral("Marked in part"));
    QCOMPARE(table.item(4, 3)->text(), QStringLiteral("12"));
    table.sortByColumn(3, Qt::DescendingOrder);  // epochs sort as numbers
    QCOMPARE(table.item(0, 0)->text(), QStringLiteral("P8"));
    QCOMPARE(table.item(0, 3)->text(), QStringLiteral("108"));
  }

  // With a thousand points the dialog stays inside the screen, its buttons in reach.
  void staysOnTheScreenWithAThousandPoints() {
    MarkerPointArray points;
    std::vector<PointMarking> marks;
    MakeJob(1000, points, marks);
    CMarkingReportDlg report(points, marks);
    report.show();
    QVERIFY(QTest::qWaitForWindowExposed(&report));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(report.width() <= screen.width() && report.height() <= screen.height(),
             qPrintable(QStringLiteral("%1x%2").arg(report.width()).arg(report.height())));
    for (const char* name : {"buttonOk", "buttonTimeline"}) {
      auto* button = report.findChild<QPushButton*>(QString::fromLatin1(name));
      QVERIFY(button->isVisible());
      const QRect where(button->mapTo(&report, QPoint(0, 0)), button->size());
      QVERIFY2(report.rect().contains(where), name);
    }
    QVERIFY(report.maximumSize().height() > report.height());  // it can be resized
    report.resize(report.width() + 100, report.height() + 100);
    QCOMPARE(report.Table().rowCount(), 1000);
  }

  void closesByEachOfItsWays_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "buttonOk" << int(QDialog::Accepted);
    QTest::newRow("Enter") << "Enter" << int(QDialog::Accepted);
    QTest::newRow("Timeline") << "buttonTimeline" << CMarkingReportDlg::kOpenTimeline;
    QTest::newRow("Esc") << "Esc" << int(QDialog::Rejected);
  }
  void closesByEachOfItsWays() {
    QFETCH(QString, way);
    QFETCH(int, result);
    MarkerPointArray points;
    std::vector<PointMarking> marks;
    MakeJob(4, points, marks);
    CMarkingReportDlg report(points, marks);
    const auto answered = AnswerNextModal<CMarkingReportDlg>([&](CMarkingReportDlg& shown) {
      if (way == QStringLiteral("Esc")) {
        QTest::keyClick(&shown.Table(), Qt::Key_Escape);
      } else if (way == QStringLiteral("Enter")) {
        QTest::keyClick(&shown.Table(), Qt::Key_Return);
      } else {
        ClickButton(shown, way);
      }
    });
    QCOMPARE(report.exec(), result);
    QVERIFY(*answered);
  }
};

QTEST_MAIN(MarkingReportDlgTest)
#include "MarkingReportDlgTest.moc"

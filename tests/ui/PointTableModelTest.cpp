// The main window's rows: times, durations, the outcome column and what an edit does to it.

#include "rinex/marking/MarkingTexts.h"
#include "tests/support/Points.h"
#include "ui/CoreText.h"
#include "ui/PointTableModel.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace orvane;
using namespace orvane::ui;

class PointTableModelTest : public QObject {
  Q_OBJECT

private slots:
  void formatsTimesAndDurations_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("seconds") << 45.0 << "45 s";
    QTest::newRow("minutes") << 1205.0 << "20 min 05 s";
    QTest::newRow("hours") << 3720.0 << "1 h 02 min 00 s";
    QTest::newRow("negative") << -90.0 << "-1 min 30 s";
  }
  void formatsTimesAndDurations() {
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(FormatDuration(seconds), text);
    QCOMPARE(FormatPointTime({24, 2, 29, 23, 59, 59.4}), QStringLiteral("2024-02-29 23:59:59"));
  }

  void outcomesShowUntilAnEdit() {
    MarkerPointArray points = {test::WindowPoint(L"A", {24, 5, 14, 14, 0, 0}, {24, 5, 14, 14, 20, 0}),
                               test::WindowPoint(L"B", {24, 5, 14, 15, 0, 0}, {24, 5, 14, 15, 1, 0})};
    PointTableModel model(points);
    QAbstractItemModelTester tester(&model);
    QVERIFY(model.index(0, PointTableModel::kOutcome).data().toString().isEmpty());
    model.SetOutcomes({{true, true, 40, MarkingOutcome::Marked},
                       {false, false, 0, MarkingOutcome::WindowNotEntered}});
    QCOMPARE(model.index(1, PointTableModel::kOutcome).data().toString(),
             FromCoreText(DescribeOutcome(MarkingOutcome::WindowNotEntered)));
    QCOMPARE(model.index(1, PointTableModel::kDuration).data().toString(),
             QStringLiteral("1 min 00 s"));
    QCOMPARE(model.index(0, PointTableModel::kStart).data(Qt::UserRole).toDouble() + 1200,
             model.index(0, PointTableModel::kEnd).data(Qt::UserRole).toDouble());
    points[0].name = L"A2";
    model.PointChanged(0);  // the marking no longer applies
    QVERIFY(model.index(1, PointTableModel::kOutcome).data().toString().isEmpty());
    QCOMPARE(model.index(0, PointTableModel::kName).data().toString(), QStringLiteral("A2"));
    model.BeginRemove(0);
    points.erase(points.begin());
    model.EndRemove();
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, PointTableModel::kName).data().toString(), QStringLiteral("B"));
  }
};

QTEST_GUILESS_MAIN(PointTableModelTest)
#include "PointTableModelTest.moc"

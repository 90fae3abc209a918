// The point list's lines, made from the points when asked: the name line of a name with
// line ends, what the views are told when a point is replaced or removed, and lines whose
// point went away before the list was refilled.

#include "core/PointBlock.h"
#include "ui/CoreText.h"
#include "ui/PointListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace orvane;
using namespace orvane::ui;

namespace {

MarkerPointArray NamedPoints(const QStringList& names) {
  MarkerPointArray points;
  for (const QString& name : names) {
    GPSMarkerPoint point;
    point.valid = 1;
    point.name = ToCoreText(name);
    points.push_back(point);
  }
  return points;
}

// The first line of every block: "Point " and the name.
QStringList NameLines(const QAbstractItemModel& model) {
  QStringList lines;
  for (int row = 0; row < model.rowCount(); row += 10) {
    lines.append(model.index(row, 0).data().toString());
  }
  return lines;
}

}  // namespace

class PointListModelTest : public QObject {
  Q_OBJECT

private slots:
  void nameLineLeavesOutLineEnds_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    QTest::newRow("CR LF inside") << "A\r\nB" << "Point AB";
    QTest::newRow("LF at the end") << "P1\n" << "Point P1";
    QTest::newRow("lone CR first") << "\rX" << "Point X";
    QTest::newRow("spaces kept") << " P 2 " << "Point  P 2 ";
  }
  void nameLineLeavesOutLineEnds() {
    QFETCH(QString, name);
    QFETCH(QString, line);
    MarkerPointArray points = NamedPoints({name});
    PointListModel model(points);
    QCOMPARE(model.rowCount(), 10);
    QCOMPARE(model.index(0, 0).data().toString(), line);
    const PointBlock block = FormatPointBlock(points[0]);
    QCOMPARE(model.index(9, 0).data().toString(), FromCoreText(block[9]));
  }

  void changesTellTheViews_data() {
    QTest::addColumn<bool>("remove");
    QTest::addColumn<int>("point");
    QTest::addColumn<QStringList>("nameLines");
    QTest::newRow("replace the middle") << false << 1
                                        << QStringList{"Point P0", "Point NEW", "Point P2"};
    QTest::newRow("replace the last") << false << 2
                                      << QStringList{"Point P0", "Point P1", "Point NEW"};
    QTest::newRow("remove the first") << true << 0 << QStringList{"Point P1", "Point P2"};
    QTest::newRow("remove the middle") << true << 1 << QStringList{"Point P0", "Point P2"};
    QTest::newRow("remove the last") << true << 2 << QStringList{"Point P0", "Point P1"};
  }
  void changesTellTheViews() {
    QFETCH(bool, remove);
    QFETCH(int, point);
    QFETCH(QStringList, nameLines);
    MarkerPointArray points = NamedPoints({"P0", "P1", "P2"});
    PointListModel model(points);
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    const auto index = static_cast<std::size_t>(point);
    if (remove) {
      model.RemovePoint(index);
    } else {
      model.ReplacePoint(index, NamedPoints({"NEW"})[0]);
    }

    QCOMPARE(NameLines(model), nameLines);
    QCOMPARE(model.rowCount(), 10 * static_cast<int>(points.size()));
    QSignalSpy& told = remove ? removed : changed;
    QCOMPARE(changed.count() + removed.count(), 1);
    QCOMPARE(told.count(), 1);
    const QList<QVariant> range = told.first();
    const int first = remove ? range[1].toInt() : range[0].toModelIndex().row();
    const int last = remove ? range[2].toInt() : range[1].toModelIndex().row();
    QCOMPARE(first, 10 * point);
    QCOMPARE(last, 10 * point + 9);
  }

  void linesOfPointsGoneReadEmptyUntilRelist() {
    MarkerPointArray points = NamedPoints({"P0", "P1", "P2"});
    PointListModel model(points);
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    points = NamedPoints({"Q0"});
    QCOMPARE(model.rowCount(), 30);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Point Q0"));
    QVERIFY(!model.index(15, 0).data().isValid());

    model.Relist();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(NameLines(model), QStringList{"Point Q0"});
    QCOMPARE(model.rowCount(), 10);
  }
};

QTEST_GUILESS_MAIN(PointListModelTest)
#include "PointListModelTest.moc"

// The texts that cross between the widgets and the core: the editor's number fields,
// core strings and paths, and the Rinex dialog's report of a written file.

#include "core/platform/TextCodec.h"
#include "rinex/marking/MarkingOutcome.h"
#include "rinex/marking/MarkingTexts.h"
#include "ui/CoreText.h"
#include "ui/FieldText.h"
#include "ui/MarkingReport.h"

#include <QFile>
#include <QTest>

#include <limits>
#include <optional>

using namespace orvane;
using namespace orvane::ui;

Q_DECLARE_METATYPE(std::optional<std::int32_t>)
Q_DECLARE_METATYPE(std::optional<double>)

class TextConversionTest : public QObject {
  Q_OBJECT

private slots:
  void scansWholeIntegers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<std::int32_t>>("expected");
    using Int = std::optional<std::int32_t>;
    QTest::newRow("digits") << "12" << Int(12);
    QTest::newRow("white space around, sign") << " \t-7 " << Int(-7);
    QTest::newRow("letters after the digits") << "-7x" << Int();
    QTest::newRow("a fraction") << "7.5" << Int();
    QTest::newRow("plus sign") << "+3" << Int(3);
    QTest::newRow("empty") << "" << Int();
    QTest::newRow("letters") << "abc" << Int();
    QTest::newRow("sign alone") << "-" << Int();
    QTest::newRow("beyond the range") << "99999999999" << Int(std::numeric_limits<std::int32_t>::max());
  }
  void scansWholeIntegers() {
    QFETCH(QString, text);
    QFETCH(std::optional<std::int32_t>, expected);
    QCOMPARE(ScanIntegerField(text), expected);
  }

  void scansWholeReals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("expected");
    using Real = std::optional<double>;
    QTest::newRow("fraction") << "30.5" << Real(30.5);
    QTest::newRow("letters after the digits") << "12abc" << Real();
    QTest::newRow("a unit after a space") << "1.5 m" << Real();
    QTest::newRow("letters") << "abc" << Real();
    QTest::newRow("empty") << "" << Real();
    QTest::newRow("point alone") << "." << Real();
    QTest::newRow("leading point") << ".5" << Real(0.5);
    QTest::newRow("exponent") << "-2.5E-1" << Real(-0.25);
    QTest::newRow("incomplete exponent") << "1e" << Real();
    QTest::newRow("d is no exponent") << "12d3" << Real();
    QTest::newRow("white space around") << "  7\t" << Real(7.0);
    QTest::newRow("beyond the range") << "1e999" << Real(std::numeric_limits<double>::infinity());
  }
  void scansWholeReals() {
    QFETCH(QString, text);
    QFETCH(std::optional<double>, expected);
    QCOMPARE(ScanRealField(text), expected);
  }

  void formatsFieldsAsPrintf_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 30.0 << "30";
    QTest::newRow("fraction") << 12.5 << "12.5";
    QTest::newRow("fifteen digits") << 7.123456789012345678 << "7.12345678901235";
    QTest::newRow("rounds up to the next whole") << 59.9999999999999964 << "60";
  }
  void formatsFieldsAsPrintf() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FormatRealField(value), expected);
  }

  void keepsEscapedBytesOfCoreText() {
    std::wstring text = L"CP";
    text.push_back(platform::EscapedByte(0xE9));
    text.push_back(static_cast<wchar_t>(0x1F600));  // beyond the 16-bit plane
    text += L"-1";
    const QString shown = FromCoreText(text);
    QCOMPARE(shown.size(), 7);
    QVERIFY(ToCoreText(shown) == text);
  }

  void passesPathsAsTheirBytes() {
    const QString path = QStringLiteral("/data/Tag \u00e9t\u00e9/job.rw5");
    QCOMPARE(QByteArray::fromStdString(platform::EncodeText(ToCorePath(path))),
             QFile::encodeName(path));
    QCOMPARE(FromCorePath(ToCorePath(path)), path);
  }

  void reportsSuccessWithThePath() {
    QCOMPARE(SuccessText(QStringLiteral("/survey/day_0.24o")),
             QStringLiteral("Create file succeed! Path name:\n/survey/day_0.24o"));
  }

  void reportsEveryPointWithTheWritersOutcome() {
    MarkerPointArray points(4);
    points[0].name = L"1001";
    points[1].name = L"1005\r\n";
    points[2].name = L"CP17";
    points[3].name = L"CP18";
    std::vector<PointMarking> marks(4);
    marks[0] = {true, true, 120, MarkingOutcome::Marked};
    marks[1] = {false, false, 0, MarkingOutcome::WindowNotEntered};
    marks[2] = {true, false, 37, MarkingOutcome::EndsInsideWindow};
    marks[3] = {false, false, 0, MarkingOutcome::FileStartsAfter};

    const std::vector<ReportRow> rows = ReportRows(points, marks);
    QCOMPARE(rows.size(), std::size_t{4});
    QCOMPARE(rows[1].point, QStringLiteral("1005"));
    QCOMPARE(rows[1].outcome, QStringLiteral("Not marked"));
    QCOMPARE(rows[1].reason, QString::fromStdWString(DescribeOutcome(MarkingOutcome::WindowNotEntered)));
    QCOMPARE(rows[2].outcome, QStringLiteral("Marked in part"));
    QCOMPARE(rows[2].epochs, std::uint64_t{37});
    QCOMPARE(rows[0].outcome, QStringLiteral("Marked"));
    QVERIFY(rows[0].markedInFull && !rows[2].markedInFull);
    QCOMPARE(OutcomeCounts(rows), QStringLiteral("1 marked, 1 marked in part, 2 not marked"));
    QVERIFY(AnyNotMarkedInFull(marks));
    marks[1].outcome = marks[2].outcome = marks[3].outcome = MarkingOutcome::Marked;
    QVERIFY(!AnyNotMarkedInFull(marks));
    QCOMPARE(OutcomeCounts(ReportRows(points, marks)), QStringLiteral("4 marked"));
  }
};

QTEST_GUILESS_MAIN(TextConversionTest)
#include "TextConversionTest.moc"

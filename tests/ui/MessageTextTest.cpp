// The message boxes' text: paths wrap only after a folder separator, never inside a name,
// and the text reads as it was written.

#include "ui/DialogUnits.h"
#include "ui/MarkingReport.h"
#include "ui/MessageText.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace orvane::ui;

namespace {

constexpr QChar kZeroWidthSpace(0x200B);
constexpr QChar kWordJoiner(0x2060);

// The lines that text takes in a word-wrapping label (as a message box's) width pixels
// wide.
QStringList WrappedLines(const QString& plainText, int width) {
  QTextDocument document;
  document.setDefaultFont(DialogFont());
  QTextOption wrapAtWords;
  wrapAtWords.setWrapMode(QTextOption::WordWrap);
  document.setDefaultTextOption(wrapAtWords);
  document.setHtml(MessageHtml(plainText));
  document.setTextWidth(width);
  document.documentLayout()->documentSize();  // lays the whole text out
  QStringList lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      lines.append(block.text().mid(line.textStart(), line.textLength()));
    }
  }
  return lines;
}

}  // namespace

class MessageTextTest : public QObject {
  Q_OBJECT

private slots:
  void wrapsPathsOnlyAfterSeparators_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("success") << SuccessText(QStringLiteral(
        "/home/surveyor/projects/county-road-2024/gnss-raw/day-one/survey-day_0.24o"));
    QTest::newRow("path in a sentence")
        << QStringLiteral("cannot open the observation file \"/media/usb-stick/field-work/"
                          "receiver-a/survey-day_1_0.24o\": it is in use by another program");
  }
  void wrapsPathsOnlyAfterSeparators() {
    QFETCH(QString, text);
    for (int width = 60; width <= 420; width += 15) {
      const QStringList lines = WrappedLines(text, width);
      QString joined;
      for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        joined += line;
        if (i + 1 < lines.size()) {
          QVERIFY2(line.endsWith(kZeroWidthSpace) || line.endsWith(u' ') ||
                       line.endsWith(QChar::LineSeparator),
                   qPrintable(QStringLiteral("broken after \"%1\" at %2 pixels").arg(line).arg(width)));
        }
      }
      joined.remove(kZeroWidthSpace).remove(kWordJoiner).replace(QChar::LineSeparator, u'\n');
      QCOMPARE(joined, text);
    }
  }

  void keepsLineEndsAndMarkup() {
    QTextDocument document;
    document.setHtml(MessageHtml(QStringLiteral("Point <A&B>:\n\n/x/y")));
    QCOMPARE(document.toPlainText().remove(kZeroWidthSpace).remove(kWordJoiner),
             QStringLiteral("Point <A&B>:\n\n/x/y"));
  }
};

QTEST_MAIN(MessageTextTest)
#include "MessageTextTest.moc"

#include "tests/ui/support/Driving.h"

#include "ui/MarkingReportDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTableWidget>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace orvane::test {
namespace {

QPoint LineCentre(QAbstractItemView& list, int row) {
  const QModelIndex line = list.model()->index(row, 0);
  list.scrollTo(line);
  return list.visualRect(line).center();
}

}  // namespace

void ClickButton(QWidget& parent, const QString& objectName) {
  auto* button = parent.findChild<QAbstractButton*>(objectName);
  QVERIFY2(button != nullptr, qPrintable(objectName));
  QPoint where = button->rect().center();
  if (qobject_cast<QCheckBox*>(button) != nullptr) {
    where.setX(where.y());  // on the box, left of the text
  }
  QTest::mouseClick(button, Qt::LeftButton, {}, where);
}

QStringList Lines(const QAbstractItemView& list) {
  const QAbstractItemModel& model = *list.model();
  QStringList lines;
  for (int row = 0; row < model.rowCount(); ++row) {
    lines.append(model.index(row, 0).data().toString());
  }
  return lines;
}

void ClickLine(QAbstractItemView& list, int row) {
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, LineCentre(list, row));
}

void DoubleClickLine(QAbstractItemView& list, int row) {
  const QPoint centre = LineCentre(list, row);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centre);
}

ReportAnswers::ReportAnswers(int result) : result_(result) {
  timer_.setInterval(20);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    auto* report = qobject_cast<ui::CMarkingReportDlg*>(QApplication::activeModalWidget());
    if (report == nullptr) {
      return;
    }
    Shown seen{report->Counts(), {}};
    const QTableWidget& table = report->Table();
    for (int row = 0; row < table.rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < table.columnCount(); ++column) {
        cells.append(table.item(row, column)->text());
      }
      seen.rows.append(cells.join(u'|'));
    }
    shown.append(seen);
    report->done(result_);
  });
  timer_.start();
}

void TypeInto(QLineEdit& edit, const QString& text) {
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Delete);
  QTest::keyClicks(&edit, text);
}

}  // namespace orvane::test

#include "tests/ui/support/Driving.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace orvane::test {
namespace {

QPoint LineCentre(QListWidget& list, int row) {
  QListWidgetItem* item = list.item(row);
  list.scrollToItem(item);
  return list.visualItemRect(item).center();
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

QStringList Lines(const QListWidget& list) {
  QStringList lines;
  for (int row = 0; row < list.count(); ++row) {
    lines.append(list.item(row)->text());
  }
  return lines;
}

void ClickLine(QListWidget& list, int row) {
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, LineCentre(list, row));
}

void DoubleClickLine(QListWidget& list, int row) {
  const QPoint centre = LineCentre(list, row);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centre);
}

void TypeInto(QLineEdit& edit, const QString& text) {
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Delete);
  QTest::keyClicks(&edit, text);
}

}  // namespace orvane::test

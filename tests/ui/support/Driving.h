#pragma once
// Driving the dialogs' controls as a user would: clicks on list lines, typing, keys.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

class QAbstractItemView;
class QLineEdit;
class QWidget;

namespace orvane::test {

// A click on the button or check box of parent named objectName, where a user clicks:
// a check box on its box.
void ClickButton(QWidget& parent, const QString& objectName);

// The texts of every line of list.
QStringList Lines(const QAbstractItemView& list);

// A click on line row (the list's window must be shown).
void ClickLine(QAbstractItemView& list, int row);
// A double-click on line row, as the mouse gives it: a press, then the double-click.
void DoubleClickLine(QAbstractItemView& list, int row);

// Replaces the text of edit by typing text into it; keystrokes the edit refuses are lost.
void TypeInto(QLineEdit& edit, const QString& text);

// Ends every marking report (ui/MarkingReportDlg.h) that opens while it lives with
// result, after recording what it showed.
class ReportAnswers {
public:
  explicit ReportAnswers(int result = QDialog::Accepted);

  struct Shown {
    QString counts;
    QStringList rows;  // "point|outcome|reason|epochs" in the order shown
  };
  QList<Shown> shown;

private:
  QTimer timer_;
  int result_;
};

}  // namespace orvane::test

#pragma once
// Controls of a dialog template: each is created on the dialog at its template position
// and size in dialog units, in template order, which is also the tab order.

#include <QString>

#include <initializer_list>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace orvane::ui {

class DialogUnits;

// The position and size of a control in dialog units.
struct TemplateRect {
  int x;
  int y;
  int width;
  int height;
};

class TemplateControls {
public:
  TemplateControls(QWidget& dialog, const DialogUnits& units);

  QPushButton* PushButton(const char* objectName, const QString& text, TemplateRect rect);
  // A static text, top-aligned as a dialog's static texts are; alignment horizontal.
  QLabel* Label(const QString& text, TemplateRect rect, Qt::Alignment alignment = Qt::AlignLeft);
  QLineEdit* Edit(const char* objectName, TemplateRect rect);
  // A single-selection list that keeps its lines in insertion order.
  QListWidget* ListBox(const char* objectName, TemplateRect rect);
  QCheckBox* CheckBox(const char* objectName, const QString& text, TemplateRect rect);

private:
  void Place(QWidget& control, const char* objectName, TemplateRect rect);

  QWidget& dialog_;
  const DialogUnits& units_;
};

// Chains the controls' tab order in the order given.
void SetTabOrder(std::initializer_list<QWidget*> controls);

}  // namespace orvane::ui

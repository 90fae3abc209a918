#include "ui/TemplateControls.h"

#include "ui/DialogUnits.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace orvane::ui {

TemplateControls::TemplateControls(QWidget& dialog, const DialogUnits& units)
    : dialog_(dialog), units_(units) {}

QPushButton* TemplateControls::PushButton(const char* objectName, const QString& text,
                                          TemplateRect rect) {
  auto* button = new QPushButton(text, &dialog_);
  Place(*button, objectName, rect);
  return button;
}

QLabel* TemplateControls::Label(const QString& text, TemplateRect rect, Qt::Alignment alignment) {
  auto* label = new QLabel(text, &dialog_);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment | Qt::AlignTop);
  Place(*label, nullptr, rect);
  return label;
}

QLineEdit* TemplateControls::Edit(const char* objectName, TemplateRect rect) {
  auto* edit = new QLineEdit(&dialog_);
  Place(*edit, objectName, rect);
  return edit;
}

QListWidget* TemplateControls::ListBox(const char* objectName, TemplateRect rect) {
  auto* list = new QListWidget(&dialog_);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSortingEnabled(false);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Every line has the height of one line of text: lets long lists lay out at once.
  list->setUniformItemSizes(true);
  Place(*list, objectName, rect);
  return list;
}

QCheckBox* TemplateControls::CheckBox(const char* objectName, const QString& text,
                                      TemplateRect rect) {
  auto* box = new QCheckBox(text, &dialog_);
  Place(*box, objectName, rect);
  return box;
}

void TemplateControls::Place(QWidget& control, const char* objectName, TemplateRect rect) {
  if (objectName != nullptr) {
    control.setObjectName(QString::fromLatin1(objectName));
  }
  units_.Place(control, rect.x, rect.y, rect.width, rect.height);
}

void SetTabOrder(std::initializer_list<QWidget*> controls) {
  QWidget* previous = nullptr;
  for (QWidget* control : controls) {
    if (previous != nullptr) {
      QWidget::setTabOrder(previous, control);
    }
    previous = control;
  }
}

}  // namespace orvane::ui

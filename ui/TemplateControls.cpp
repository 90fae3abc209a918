#include "ui/TemplateControls.h"

#include "ui/AppInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace orvane::ui {
namespace {

QLabel* MakeLabel(const QString& text, Qt::Alignment alignment, QWidget& parent) {
  auto* label = new QLabel(text, &parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment | Qt::AlignTop);  // as a dialog's static texts are
  return label;
}

// A list box of lines in insertion order (QListWidget) or from a model (QListView).
template <class List>
List* MakeListBox(QWidget& parent) {
  auto* list = new List(&parent);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Every line has the height of one line of text: lets long lists lay out at once.
  list->setUniformItemSizes(true);
  return list;
}

// A question-mark icon in the style's colours, with the text as tooltip: a "?" alone
// reads as a stray character.
QToolButton* MakeHelpButton(const QString& text, QWidget& parent) {
  auto* button = new QToolButton(&parent);
  button->setIcon(parent.style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  button->setText(QStringLiteral("?"));
  button->setToolTip(text);
  button->setAccessibleName(text);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QWidget* MakeControl(const ControlTemplate& control, QWidget& parent) {
  const QString text = TemplateText(control.text);
  switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultButton: {
      auto* button = new QPushButton(text, &parent);
      button->setDefault(control.kind == ControlKind::DefaultButton);
      return button;
    }
    case ControlKind::Label:
      return MakeLabel(text, Qt::AlignLeft, parent);
    case ControlKind::RightLabel:
      return MakeLabel(text, Qt::AlignRight, parent);
    case ControlKind::Edit:
    case ControlKind::ReadOnlyEdit: {
      auto* edit = new QLineEdit(&parent);
      edit->setReadOnly(control.kind == ControlKind::ReadOnlyEdit);
      return edit;
    }
    case ControlKind::ListBox: {
      auto* list = MakeListBox<QListWidget>(parent);
      list->setSortingEnabled(false);
      return list;
    }
    case ControlKind::ModelListBox:
      return MakeListBox<QListView>(parent);
    case ControlKind::CheckBox:
      return new QCheckBox(text, &parent);
    case ControlKind::HelpButton:
      return MakeHelpButton(text, parent);
    case ControlKind::Icon: {
      auto* icon = new QLabel(&parent);
      icon->setPixmap(AppIcon().pixmap(kIconPixels, kIconPixels));
      return icon;
    }
  }
  return nullptr;
}

}  // namespace

QString TemplateText(const char* text) {
  return QCoreApplication::translate("DialogTemplates", text);
}

DialogUnits BuildFromTemplate(QDialog& dialog, const DialogTemplate& form) {
  dialog.setObjectName(QString::fromLatin1(form.id));
  dialog.setWindowTitle(TemplateText(form.caption));
  dialog.setFont(DialogFont());
  const DialogUnits units = DialogUnits::Of(dialog.font());
  if (form.resizable) {
    dialog.setMinimumSize(units.Size(form.width, form.height));
    dialog.resize(dialog.minimumSize());
  } else {
    dialog.setFixedSize(units.Size(form.width, form.height));
  }

  QWidget* previousInTabOrder = nullptr;
  for (const ControlTemplate& control : form.controls) {
    QWidget* widget = MakeControl(control, dialog);
    widget->setObjectName(QString::fromLatin1(control.id));
    const QRect rect = units.Rect(control.rect.x, control.rect.y, control.rect.width,
                                  control.rect.height);
    widget->setGeometry(control.kind == ControlKind::Icon
                            ? QRect(rect.topLeft(), QSize(kIconPixels, kIconPixels))
                            : rect);
    if (TakesFocus(control.kind)) {
      if (previousInTabOrder != nullptr) {
        QWidget::setTabOrder(previousInTabOrder, widget);
      }
      previousInTabOrder = widget;
    }
  }
  return units;
}

QWidget& FindTemplateControl(const QWidget& dialog, const char* id) {
  auto* control = dialog.findChild<QWidget*>(QString::fromLatin1(id), Qt::FindDirectChildrenOnly);
  if (control == nullptr) {
    qFatal("%s has no control %s", qPrintable(dialog.objectName()), id);
  }
  return *control;
}

}  // namespace orvane::ui

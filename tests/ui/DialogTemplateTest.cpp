// The dialog templates (ui/DialogTemplates.h) and the dialogs built from them: dialog
// units to pixels, every control inside its dialog and clear of the others at any font
// size, texts that fit, tab order and default button as the tables say.

#include "ui/AboutDlg.h"
#include "ui/DialogTemplates.h"
#include "ui/DialogUnits.h"
#include "ui/EditPointDlg.h"
#include "ui/OrvaneDlg.h"
#include "ui/RinexDlg.h"
#include "ui/TemplateControls.h"
#include "ui/automation/ScriptedPrompts.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace orvane::ui;

namespace {

std::unique_ptr<QDialog> MakeDialog(const DialogTemplate& form, UserPrompts& prompts) {
  if (&form == &MainWindowTemplate()) {
    return std::make_unique<COrvaneDlg>(prompts);
  }
  if (&form == &EditPointTemplate()) {
    return std::make_unique<CEditPointDlg>(prompts);
  }
  if (&form == &RinexTemplate()) {
    return std::make_unique<CRinexDlg>(prompts);
  }
  return std::make_unique<CAboutDlg>();
}

// Where a control lands in pixels with these units.
QRect PixelRect(const ControlTemplate& control, const DialogUnits& units) {
  const QRect rect = units.Rect(control.rect.x, control.rect.y, control.rect.width,
                                control.rect.height);
  return control.kind == ControlKind::Icon ? QRect(rect.topLeft(), QSize(kIconPixels, kIconPixels))
                                           : rect;
}

bool HasExpectedType(const QWidget& widget, ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultButton:
      return qobject_cast<const QPushButton*>(&widget) != nullptr;
    case ControlKind::Label:
    case ControlKind::RightLabel:
    case ControlKind::Icon:
      return qobject_cast<const QLabel*>(&widget) != nullptr;
    case ControlKind::Edit:
    case ControlKind::ReadOnlyEdit:
      return qobject_cast<const QLineEdit*>(&widget) != nullptr;
    case ControlKind::ListBox:
      return qobject_cast<const QListWidget*>(&widget) != nullptr;
    case ControlKind::ModelListBox:  // a view over the dialog's model, not a list of items
      return qobject_cast<const QListView*>(&widget) != nullptr &&
             qobject_cast<const QListWidget*>(&widget) == nullptr;
    case ControlKind::CheckBox:
      return qobject_cast<const QCheckBox*>(&widget) != nullptr;
    case ControlKind::HelpButton:
      return qobject_cast<const QToolButton*>(&widget) != nullptr;
  }
  return false;
}

// The text a control shows on itself (a help button's text is its tooltip).
QString ShownText(const QWidget& widget) {
  if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
    return button->text();
  }
  if (const auto* box = qobject_cast<const QCheckBox*>(&widget)) {
    return box->text();
  }
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    return label->text();
  }
  return widget.toolTip();
}

// The dialog's template controls that Tab reaches, in the order Tab reaches them.
QStringList TabChain(QDialog& dialog, QWidget* first, const QStringList& controls) {
  QStringList chain;
  QWidget* widget = first;
  do {
    if (widget->parentWidget() == &dialog && (widget->focusPolicy() & Qt::TabFocus) != 0 &&
        controls.contains(widget->objectName())) {
      chain.append(widget->objectName());
    }
    widget = widget->nextInFocusChain();
  } while (widget != first);
  return chain;
}

void AddTemplateRows() {
  QTest::addColumn<int>("index");
  for (int i = 0; i < static_cast<int>(AllTemplates().size()); ++i) {
    QTest::newRow(AllTemplates()[static_cast<std::size_t>(i)]->caption) << i;
  }
}

const DialogTemplate& TemplateAt(int index) {
  return *AllTemplates()[static_cast<std::size_t>(index)];
}

}  // namespace

class DialogTemplateTest : public QObject {
  Q_OBJECT

private slots:
  void convertsDialogUnitsWithRounding_data() {
    QTest::addColumn<int>("charWidth");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<QRect>("units");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("Create OBS file at 8 x 15") << 8 << 15 << QRect(3, 131, 74, 14)
                                                << QRect(6, 246, 148, 26);
    QTest::newRow("main window at 8 x 15") << 8 << 15 << QRect(0, 0, 346, 201)
                                            << QRect(0, 0, 692, 377);
    QTest::newRow("halves round up at 7 x 12") << 7 << 12 << QRect(2, 1, 6, 3)
                                                << QRect(4, 2, 11, 5);
  }
  void convertsDialogUnitsWithRounding() {
    QFETCH(int, charWidth);
    QFETCH(int, fontHeight);
    QFETCH(QRect, units);
    QFETCH(QRect, pixels);
    const DialogUnits converter(charWidth, fontHeight);
    QCOMPARE(converter.Rect(units.x(), units.y(), units.width(), units.height()), pixels);
  }

  // Each coordinate is rounded on its own, so controls that nearly touch in dialog units
  // can overlap in pixels at some font sizes: every size from small to very large.
  void controlsStayInsideAndApartAtEveryFontSize_data() { AddTemplateRows(); }
  void controlsStayInsideAndApartAtEveryFontSize() {
    QFETCH(int, index);
    const DialogTemplate& form = TemplateAt(index);
    for (int charWidth = 5; charWidth <= 16; ++charWidth) {
      for (int fontHeight = 2 * charWidth - 1; fontHeight <= 2 * charWidth + 3; ++fontHeight) {
        const DialogUnits units(charWidth, fontHeight);
        const QRect client(QPoint(0, 0), units.Size(form.width, form.height));
        for (std::size_t i = 0; i < form.controls.size(); ++i) {
          const ControlTemplate& control = form.controls[i];
          const QRect rect = PixelRect(control, units);
          QVERIFY2(client.contains(rect),
                   qPrintable(QStringLiteral("%1 outside at %2 x %3")
                                  .arg(control.id).arg(charWidth).arg(fontHeight)));
          for (std::size_t j = i + 1; j < form.controls.size(); ++j) {
            QVERIFY2(!rect.intersects(PixelRect(form.controls[j], units)),
                     qPrintable(QStringLiteral("%1 overlaps %2 at %3 x %4")
                                    .arg(control.id, form.controls[j].id)
                                    .arg(charWidth).arg(fontHeight)));
          }
        }
      }
    }
  }

  void buildsEveryControlOfTheTemplate_data() { AddTemplateRows(); }
  void buildsEveryControlOfTheTemplate() {
    QFETCH(int, index);
    const DialogTemplate& form = TemplateAt(index);
    ScriptedPrompts prompts;
    const std::unique_ptr<QDialog> dialog = MakeDialog(form, prompts);

    QCOMPARE(dialog->objectName(), QString::fromLatin1(form.id));
    QCOMPARE(dialog->windowTitle(), QString::fromLatin1(form.caption));
    QCOMPARE(dialog->font().pointSize(), 10);
    QVERIFY2(QStringList({"Arial", "Liberation Sans"}).contains(QFontInfo(dialog->font()).family()),
             qPrintable(QFontInfo(dialog->font()).family()));
    const DialogUnits units = DialogUnits::Of(dialog->font());
    if (form.resizable) {
      QCOMPARE(dialog->minimumSize(), units.Size(form.width, form.height));
      QVERIFY(dialog->maximumSize().width() > dialog->minimumSize().width());
      QVERIFY(dialog->maximumSize().height() > dialog->minimumSize().height());
    } else {
      QCOMPARE(dialog->size(), units.Size(form.width, form.height));
      QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    }

    for (const ControlTemplate& control : form.controls) {
      auto* widget = dialog->findChild<QWidget*>(QString::fromLatin1(control.id));
      QVERIFY2(widget != nullptr, control.id);
      QVERIFY2(HasExpectedType(*widget, control.kind), control.id);
      QCOMPARE(widget->geometry(), PixelRect(control, units));
      if (control.kind != ControlKind::Icon) {
        QCOMPARE(ShownText(*widget), QString::fromLatin1(control.text));
      }
      if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(edit->isReadOnly(), control.kind == ControlKind::ReadOnlyEdit);
      }
    }
  }

  // A text wider than its control is cut off on screen.
  void textsFitTheirControls_data() { AddTemplateRows(); }
  void textsFitTheirControls() {
    QFETCH(int, index);
    const DialogTemplate& form = TemplateAt(index);
    const QFontMetrics metrics(DialogFont());
    const DialogUnits units = DialogUnits::Of(DialogFont());
    for (const ControlTemplate& control : form.controls) {
      const int textWidth = metrics.horizontalAdvance(QString::fromLatin1(control.text));
      switch (control.kind) {
        case ControlKind::Label:
        case ControlKind::RightLabel:
        case ControlKind::PushButton:
        case ControlKind::DefaultButton:
        case ControlKind::CheckBox:
          QVERIFY2(textWidth <= PixelRect(control, units).width(), control.id);
          break;
        default:
          break;
      }
    }
  }

  void tabOrderAndDefaultButtonFollowTheTable_data() { AddTemplateRows(); }
  void tabOrderAndDefaultButtonFollowTheTable() {
    QFETCH(int, index);
    const DialogTemplate& form = TemplateAt(index);
    QStringList tabOrder;
    QStringList defaults;
    for (const ControlTemplate& control : form.controls) {
      if (TakesFocus(control.kind)) {
        tabOrder.append(QString::fromLatin1(control.id));
      }
      if (control.kind == ControlKind::DefaultButton) {
        defaults.append(QString::fromLatin1(control.id));
      }
    }
    QCOMPARE(defaults.size(), 1);

    ScriptedPrompts prompts;
    const std::unique_ptr<QDialog> dialog = MakeDialog(form, prompts);
    QStringList ids;
    for (const ControlTemplate& control : form.controls) {
      ids.append(QString::fromLatin1(control.id));
    }
    QCOMPARE(TabChain(*dialog, dialog->findChild<QWidget*>(tabOrder.front()), ids), tabOrder);
    QStringList built;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      if (button->isDefault()) {
        built.append(button->objectName());
      }
    }
    QCOMPARE(built, defaults);
  }
};

QTEST_MAIN(DialogTemplateTest)
#include "DialogTemplateTest.moc"

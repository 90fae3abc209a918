// The four dialog templates: caption, font, size, and every control at its position and
// size in dialog units, with its text, in tab order, with the default button.

#include "ui/AboutDlg.h"
#include "ui/DialogUnits.h"
#include "ui/EditPointDlg.h"
#include "ui/OrvaneDlg.h"
#include "ui/RinexDlg.h"
#include "ui/ScriptedPrompts.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

using namespace orvane::ui;

namespace {

// A control of a template: found by its object name, or when it has none (a static
// text) by its text.
struct Control {
  const char* objectName;
  const char* text;
  int x, y, width, height;
};

struct DialogTemplate {
  const char* caption;
  int width, height;
  const char* defaultButton;
  std::vector<const char*> tabOrder;
  std::vector<Control> controls;
  std::unique_ptr<QDialog> (*make)(UserPrompts&);
};

const std::vector<DialogTemplate>& Templates() {
  static const std::vector<DialogTemplate> templates = {
      {"Rinex Orvane", 346, 201, "buttonStart",
       {"buttonStart", "buttonExit", "editRW5Folder", "listRW5Files", "listMarkerPoints",
        "buttonBrowse"},
       {{"buttonStart", "Start", 231, 179, 50, 16},
        {"buttonExit", "Exit", 290, 179, 50, 16},
        {nullptr, "RW5 Folder", 5, 5, 48, 8},
        {"editRW5Folder", nullptr, 5, 16, 103, 12},
        {"listRW5Files", nullptr, 5, 49, 119, 124},
        {nullptr, "RW5 File", 5, 37, 80, 8},
        {"listMarkerPoints", nullptr, 133, 16, 205, 158},
        {nullptr, "Marker Points", 133, 5, 92, 8},
        {"buttonBrowse", "...", 109, 16, 15, 12}},
       [](UserPrompts& prompts) -> std::unique_ptr<QDialog> {
         return std::make_unique<COrvaneDlg>(prompts);
       }},
      {"Edit point", 227, 153, "buttonSave",
       {"buttonSave", "buttonExit", "buttonDelete", "editName", "editAntennaHeight", "editX",
        "editY", "editZ", "editStartYear", "editStartMonth", "editStartDay", "editStartHour",
        "editStartMinute", "editStartSeconds", "editEndYear", "editEndMonth", "editEndDay",
        "editEndHour", "editEndMinute", "editEndSeconds"},
       {{"buttonSave", "Save", 75, 133, 42, 16},
        {"buttonExit", "Exit", 173, 133, 42, 16},
        {nullptr, "Point name", 10, 8, 67, 8},
        {nullptr, "Antenna height(m)", 10, 23, 67, 8},
        {nullptr, "X Geocentric(m)", 10, 40, 67, 8},
        {nullptr, "Y Geocentric(m)", 10, 56, 67, 8},
        {nullptr, "Z Geocentric(m)", 10, 72, 67, 8},
        {nullptr, "Start time", 5, 100, 43, 8},
        {nullptr, "End time", 5, 115, 43, 8},
        {nullptr, "Year", 56, 88, 21, 8},
        {nullptr, "Month", 80, 88, 21, 8},
        {nullptr, "Day", 105, 88, 21, 8},
        {nullptr, "Hour", 131, 88, 21, 8},
        {nullptr, "Minute", 157, 88, 24, 8},
        {nullptr, "Seconds", 184, 88, 30, 8},
        {"buttonDelete", "Delete", 124, 133, 42, 16},
        {"editName", nullptr, 91, 5, 124, 12},
        {"editAntennaHeight", nullptr, 91, 21, 124, 12},
        {"editX", nullptr, 91, 37, 124, 12},
        {"editY", nullptr, 91, 53, 124, 12},
        {"editZ", nullptr, 91, 69, 124, 12},
        {"editStartYear", nullptr, 56, 98, 18, 12},
        {"editStartMonth", nullptr, 80, 98, 18, 12},
        {"editStartDay", nullptr, 105, 98, 18, 12},
        {"editStartHour", nullptr, 131, 98, 18, 12},
        {"editStartMinute", nullptr, 157, 98, 18, 12},
        {"editStartSeconds", nullptr, 184, 98, 31, 12},
        {"editEndYear", nullptr, 56, 114, 18, 12},
        {"editEndMonth", nullptr, 80, 114, 18, 12},
        {"editEndDay", nullptr, 105, 114, 18, 12},
        {"editEndHour", nullptr, 131, 114, 18, 12},
        {"editEndMinute", nullptr, 157, 114, 18, 12},
        {"editEndSeconds", nullptr, 184, 114, 31, 12}},
       [](UserPrompts& prompts) -> std::unique_ptr<QDialog> {
         return std::make_unique<CEditPointDlg>(prompts);
       }},
      {"Rinex", 131, 159, "buttonCreateObsFile",
       {"buttonCreateObsFile", "buttonExit", "editRinexFolder", "editObsExtension",
        "listObsFiles", "buttonBrowse", "checkOnlyPoint", "checkFilePerPoint"},
       {{"buttonCreateObsFile", "Create OBS file", 3, 143, 74, 14},
        {"buttonExit", "Exit", 88, 143, 38, 14},
        {nullptr, "Rinex Folder", 7, 3, 47, 8},
        {"editRinexFolder", nullptr, 5, 13, 105, 12},
        {"editObsExtension", nullptr, 86, 26, 40, 12},
        {nullptr, "Ext. observation", 7, 29, 70, 8},
        {"listObsFiles", nullptr, 5, 40, 121, 74},
        {"buttonBrowse", "...", 111, 13, 15, 12},
        {"checkOnlyPoint", "Only point", 6, 118, 83, 10},
        {"checkFilePerPoint", "One file per point", 6, 130, 100, 10}},
       [](UserPrompts& prompts) -> std::unique_ptr<QDialog> {
         return std::make_unique<CRinexDlg>(prompts);
       }},
      {"About Orvane", 170, 62, "buttonOk",
       {"buttonOk"},
       {{nullptr, "Orvane, Version 1.0", 42, 14, 114, 8},
        {"buttonOk", "OK", 113, 41, 50, 14}},
       [](UserPrompts&) -> std::unique_ptr<QDialog> { return std::make_unique<CAboutDlg>(); }},
  };
  return templates;
}

QWidget* FindControl(QDialog& dialog, const Control& control) {
  if (control.objectName != nullptr) {
    return dialog.findChild<QWidget*>(QString::fromLatin1(control.objectName));
  }
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    if (label->text() == QString::fromLatin1(control.text)) {
      return label;
    }
  }
  return nullptr;
}

QString TextOf(const QWidget& widget) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    return button->text();
  }
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    return label->text();
  }
  return {};
}

// The dialog's own controls that Tab reaches, in the order Tab reaches them.
QStringList TabChain(QDialog& dialog, QWidget* first) {
  QStringList chain;
  QWidget* widget = first;
  do {
    if (widget->parentWidget() == &dialog && (widget->focusPolicy() & Qt::TabFocus) != 0) {
      chain.append(widget->objectName());
    }
    widget = widget->nextInFocusChain();
  } while (widget != first);
  return chain;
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

  void laysOutTheTemplate_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < static_cast<int>(Templates().size()); ++i) {
      QTest::newRow(Templates()[static_cast<std::size_t>(i)].caption) << i;
    }
  }
  void laysOutTheTemplate() {
    QFETCH(int, index);
    const DialogTemplate& form = Templates()[static_cast<std::size_t>(index)];
    ScriptedPrompts prompts;
    const std::unique_ptr<QDialog> dialog = form.make(prompts);

    QCOMPARE(dialog->windowTitle(), QString::fromLatin1(form.caption));
    QCOMPARE(dialog->font().pointSize(), 10);
    QVERIFY2(QStringList({"Arial", "Liberation Sans"}).contains(QFontInfo(dialog->font()).family()),
             qPrintable(QFontInfo(dialog->font()).family()));
    const DialogUnits units = DialogUnits::Of(dialog->font());
    QCOMPARE(dialog->size(), units.Size(form.width, form.height));
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());

    for (const Control& control : form.controls) {
      const QString name = QString::fromLatin1(control.objectName ? control.objectName : control.text);
      QWidget* widget = FindControl(*dialog, control);
      QVERIFY2(widget != nullptr, qPrintable(name));
      QCOMPARE(widget->geometry(), units.Rect(control.x, control.y, control.width, control.height));
      if (control.text != nullptr) {
        QCOMPARE(TextOf(*widget), QString::fromLatin1(control.text));
      }
    }

    QWidget* first = dialog->findChild<QWidget*>(QString::fromLatin1(form.tabOrder.front()));
    QStringList tabOrder;
    for (const char* name : form.tabOrder) {
      tabOrder.append(QString::fromLatin1(name));
    }
    QCOMPARE(TabChain(*dialog, first), tabOrder);

    QStringList defaults;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      if (button->isDefault()) {
        defaults.append(button->objectName());
      }
    }
    QCOMPARE(defaults, QStringList{QString::fromLatin1(form.defaultButton)});
  }

  void keepsTheFolderEditsReadOnly_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("edit");
    QTest::newRow("main window") << 0 << "editRW5Folder";
    QTest::newRow("Rinex") << 2 << "editRinexFolder";
  }
  void keepsTheFolderEditsReadOnly() {
    QFETCH(int, index);
    QFETCH(QString, edit);
    ScriptedPrompts prompts;
    const std::unique_ptr<QDialog> dialog = Templates()[static_cast<std::size_t>(index)].make(prompts);
    QVERIFY(dialog->findChild<QLineEdit*>(edit)->isReadOnly());
  }
};

QTEST_MAIN(DialogTemplateTest)
#include "DialogTemplateTest.moc"

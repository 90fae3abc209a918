#pragma once
// Building a dialog from its template (ui/DialogTemplates.h): caption, dialog font,
// fixed size (the least size of a resizable one), and every control at its template position and
// size in dialog units, chained in tab order, with the default button set.

#include "ui/DialogTemplates.h"
#include "ui/DialogUnits.h"

#include <QString>

class QDialog;
class QWidget;

namespace orvane::ui {

// Gives dialog the template's object name, caption, the dialog font and its size (fixed,
// or the least for a resizable template),
// and creates the controls as its children. Returns the units the controls were placed
// with, for whatever the dialog places itself.
DialogUnits BuildFromTemplate(QDialog& dialog, const DialogTemplate& form);

// The control of dialog with object name id; a missing control is a programming error
// and ends the program with a message naming it.
QWidget& FindTemplateControl(const QWidget& dialog, const char* id);

template <class Control>
Control* TemplateControl(const QWidget& dialog, const char* id) {
  auto* control = qobject_cast<Control*>(&FindTemplateControl(dialog, id));
  Q_ASSERT(control != nullptr);
  return control;
}

// The translated text of a template's caption or control.
QString TemplateText(const char* text);

}  // namespace orvane::ui

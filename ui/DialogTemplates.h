#pragma once
// The dialog templates: for each dialog its caption, its size and every control with
// its id (the control's object name), kind, text and rectangle in dialog units. The
// dialogs build themselves from these tables (BuildFromTemplate) and the tests check the
// same tables, so that a layout lives in one place.
//
// Controls stand in tab order: the controls that take the focus are chained in the
// order of the table. Static texts, icons and the help button take no focus and may
// stand anywhere. Every template has exactly one default button.

#include <span>

namespace orvane::ui {

// The position and size of a control in dialog units.
struct TemplateRect {
  int x;
  int y;
  int width;
  int height;
};

enum class ControlKind {
  PushButton,
  DefaultButton,  // the push button that Enter presses
  Label,          // a static text, top-left aligned
  RightLabel,     // a static text, top-right aligned
  Edit,
  ReadOnlyEdit,
  ListBox,        // single selection, lines in insertion order
  ModelListBox,   // single selection, lines from the model the dialog gives it
  CheckBox,
  HelpButton,     // a small tool button outside the tab order
  Icon,           // the application icon; its size is the icon's, not the template's
};

struct ControlTemplate {
  const char* id;    // the object name
  ControlKind kind;
  const char* text;  // untranslated; empty for edits and lists
  TemplateRect rect;
};

struct DialogTemplate {
  const char* id;       // the dialog's object name
  const char* caption;  // untranslated
  int width;            // dialog units
  int height;
  std::span<const ControlTemplate> controls;
  // The template's size is the least: the dialog places the extra room itself.
  bool resizable = false;
};

// The pixels of the icon control whatever its template size: the standard large icon.
inline constexpr int kIconPixels = 32;

const DialogTemplate& MainWindowTemplate();
const DialogTemplate& EditPointTemplate();
const DialogTemplate& RinexTemplate();
const DialogTemplate& AboutTemplate();

// The four templates above.
std::span<const DialogTemplate* const> AllTemplates();

// Whether a control of this kind is reached by Tab.
bool TakesFocus(ControlKind kind);

}  // namespace orvane::ui

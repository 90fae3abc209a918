#pragma once
// Dialog units: the coordinates of the dialog templates, turned into pixels with the
// metrics of the dialogs' font, so that every window keeps its proportions at any
// screen density.
//
// As Windows does it: one horizontal unit is a quarter of the font's average character
// width (the width of "A".."Z" "a".."z" divided by 52, rounded), one vertical unit an
// eighth of its height; every coordinate is scaled and rounded on its own.

#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;

namespace orvane::ui {

// "Arial" at 10 points; fontconfig gives its metric twin Liberation Sans where Arial is
// missing.
QFont DialogFont();

class DialogUnits {
public:
  // Base units in pixels: the average character width and the height of the font.
  DialogUnits(int averageCharWidth, int fontHeight);
  // The base units of font as the screen renders it.
  static DialogUnits Of(const QFont& font);

  int X(int units) const;
  int Y(int units) const;
  QRect Rect(int x, int y, int width, int height) const;
  QSize Size(int width, int height) const;

  // Puts widget at the template position (x, y) with the template size.
  void Place(QWidget& widget, int x, int y, int width, int height) const;

private:
  int averageCharWidth_;
  int fontHeight_;
};

}  // namespace orvane::ui

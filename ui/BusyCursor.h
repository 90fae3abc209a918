#pragma once
// The wait cursor over the whole application for the life of the object: shown while a
// command blocks the window.

#include <QApplication>

namespace orvane::ui {

class BusyCursor {
public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace orvane::ui

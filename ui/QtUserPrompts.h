#pragma once
// UserPrompts with Qt's own windows: the folder chooser, message boxes and a progress
// dialog.

#include "ui/UserPrompts.h"

namespace orvane::ui {

class QtUserPrompts final : public UserPrompts {
public:
  QString ChooseFolder(QWidget* owner, const QString& title) override;
  void ShowMessage(QWidget* owner, const QString& caption, const QString& text) override;
  std::unique_ptr<ProgressTracker> StartProgress(QWidget* owner, const QString& label) override;
};

}  // namespace orvane::ui

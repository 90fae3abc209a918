#pragma once
// UserPrompts with Qt's own windows: the folder and file choosers, message boxes and a
// progress dialog.

#include "ui/UserPrompts.h"

namespace orvane::ui {

class QtUserPrompts final : public UserPrompts {
public:
  QString ChooseFolder(QWidget* owner, const QString& title) override;
  void ShowMessage(QWidget* owner, const QString& caption, const QString& text) override;
  bool ShowMessageWithAction(QWidget* owner, const QString& caption, const QString& text,
                             const QString& action) override;
  int AskChoice(QWidget* owner, const QString& caption, const QString& text,
                const QStringList& choices) override;
  QString ChooseSaveFile(QWidget* owner, const QString& title, const QString& suggestedPath,
                         const QString& filter) override;
  std::unique_ptr<ProgressTracker> StartProgress(QWidget* owner, const QString& label) override;
};

}  // namespace orvane::ui

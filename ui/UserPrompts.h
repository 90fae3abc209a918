#pragma once
// What the dialogs ask of the person at the screen: a folder, a file to save to, the
// reading of a message (perhaps with a choice), the answer to a question, patience (or a
// Cancel) while a long command runs. The dialogs reach these through this interface only, so that
// they can be run and answered without a person (tests, screenshots, benchmarks); QtUserPrompts is
// the one that shows real windows.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QWidget;

namespace orvane::ui {

// The progress of one long command; the window, if any, closes when this ends.
class ProgressTracker {
public:
  virtual ~ProgressTracker() = default;
  // Tells how far the command has come (bytesDone of bytesTotal) and lets the user
  // act; false when the user asked to cancel.
  virtual bool Advance(std::uint64_t bytesDone, std::uint64_t bytesTotal) = 0;
};

class UserPrompts {
public:
  virtual ~UserPrompts() = default;

  // A folder chosen by the user in a chooser owned by owner and titled title, or an
  // empty string when the user cancelled.
  virtual QString ChooseFolder(QWidget* owner, const QString& title) = 0;

  // A message box owned by owner with the exclamation icon and an OK button; returns
  // when the user has closed it.
  virtual void ShowMessage(QWidget* owner, const QString& caption, const QString& text) = 0;

  // A message box like ShowMessage with a second button labelled action beside OK; true
  // when the user pressed it.
  virtual bool ShowMessageWithAction(QWidget* owner, const QString& caption, const QString& text,
                                     const QString& action) = 0;

  // A question owned by owner with the question icon and one button per choice, in
  // order; the first is the default. Returns the index of the button pressed; Esc and
  // the close box answer with the last choice, which should be the one that changes
  // nothing.
  virtual int AskChoice(QWidget* owner, const QString& caption, const QString& text,
                        const QStringList& choices) = 0;

  // The path of a new file chosen by the user in a save dialog titled title, proposing
  // suggestedPath and offering the file types of filter ("PNG picture (*.png);;..."); an
  // empty string when the user cancelled.
  virtual QString ChooseSaveFile(QWidget* owner, const QString& title, const QString& suggestedPath,
                                 const QString& filter) = 0;

  // The progress of a command that may take long: shown with label and a Cancel button
  // only once the command has run for about half a second.
  virtual std::unique_ptr<ProgressTracker> StartProgress(QWidget* owner, const QString& label) = 0;
};

}  // namespace orvane::ui

#pragma once
// UserPrompts that answer from a script instead of a person, for running the dialogs
// unattended: tests, screenshots and benchmarks. Everything asked is recorded.

#include "ui/UserPrompts.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orvane::ui {

class ScriptedPrompts final : public UserPrompts {
public:
  struct Message {
    QString caption;
    QString text;
  };

  // The answers of the folder chooser, taken one per question from the front; an empty
  // string, or none left, answers Cancel.
  QStringList folderAnswers;
  // When set, every question is answered with it and folderAnswers is not used.
  QString everyFolderAnswer;
  // The answers of the save dialog, one per question from the front; none left: Cancel.
  QStringList saveFileAnswers;
  // The answers of messages with an action button, from the front; none left: OK.
  std::vector<bool> actionAnswers;
  // The answers of questions (indexes of choices), from the front; none left: the first.
  std::vector<int> choiceAnswers;
  // The progress reports to let through before asking to cancel; negative: never cancel.
  int cancelAfterReports = -1;

  // What was asked, in order.
  QStringList folderTitles;
  std::vector<Message> messages;  // with and without an action
  QStringList actionsOffered;     // the action button of each message that had one
  QStringList saveFileTitles;
  std::vector<Message> questions;     // the questions asked with AskChoice
  QList<QStringList> choicesOffered;  // the choices of each question
  int progressReports = 0;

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

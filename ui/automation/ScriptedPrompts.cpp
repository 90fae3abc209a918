#include "ui/automation/ScriptedPrompts.h"

namespace orvane::ui {
namespace {

class ScriptedProgress final : public ProgressTracker {
public:
  explicit ScriptedProgress(ScriptedPrompts& prompts) : prompts_(prompts) {}

  bool Advance(std::uint64_t, std::uint64_t) override {
    const bool cancel = prompts_.cancelAfterReports >= 0 &&
                        prompts_.progressReports >= prompts_.cancelAfterReports;
    ++prompts_.progressReports;
    return !cancel;
  }

private:
  ScriptedPrompts& prompts_;
};

}  // namespace

QString ScriptedPrompts::ChooseFolder(QWidget*, const QString& title) {
  folderTitles.append(title);
  if (!everyFolderAnswer.isEmpty()) {
    return everyFolderAnswer;
  }
  return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
}

void ScriptedPrompts::ShowMessage(QWidget*, const QString& caption, const QString& text) {
  messages.push_back({caption, text});
}

bool ScriptedPrompts::ShowMessageWithAction(QWidget*, const QString& caption, const QString& text,
                                            const QString& action) {
  messages.push_back({caption, text});
  actionsOffered.append(action);
  if (actionAnswers.empty()) {
    return false;
  }
  const bool answer = actionAnswers.front();
  actionAnswers.erase(actionAnswers.begin());
  return answer;
}

int ScriptedPrompts::AskChoice(QWidget*, const QString& caption, const QString& text,
                               const QStringList& choices) {
  questions.push_back({caption, text});
  choicesOffered.append(choices);
  if (choiceAnswers.empty()) {
    return 0;
  }
  const int answer = choiceAnswers.front();
  choiceAnswers.erase(choiceAnswers.begin());
  return answer;
}

QString ScriptedPrompts::ChooseSaveFile(QWidget*, const QString& title, const QString&,
                                        const QString&) {
  saveFileTitles.append(title);
  return saveFileAnswers.isEmpty() ? QString() : saveFileAnswers.takeFirst();
}

std::unique_ptr<ProgressTracker> ScriptedPrompts::StartProgress(QWidget*, const QString&) {
  return std::make_unique<ScriptedProgress>(*this);
}

}  // namespace orvane::ui

#include "ui/QtUserPrompts.h"

#include "ui/MessageText.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>

namespace orvane::ui {
namespace {

constexpr int kProgressSteps = 1000;
constexpr int kShowProgressAfterMs = 500;

class DialogProgress final : public ProgressTracker {
public:
  DialogProgress(QWidget* owner, const QString& label)
      : dialog_(label, QObject::tr("Cancel"), 0, kProgressSteps, owner) {
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setMinimumDuration(kShowProgressAfterMs);
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    dialog_.setValue(0);
  }

  bool Advance(std::uint64_t bytesDone, std::uint64_t bytesTotal) override {
    const std::uint64_t step =
        bytesTotal == 0 ? kProgressSteps : bytesDone * kProgressSteps / bytesTotal;
    dialog_.setValue(static_cast<int>(std::min<std::uint64_t>(step, kProgressSteps)));
    // Until the window shows, clicks would reach the dialog whose command is running.
    QCoreApplication::processEvents(dialog_.isVisible() ? QEventLoop::AllEvents
                                                        : QEventLoop::ExcludeUserInputEvents);
    return !dialog_.wasCanceled();
  }

private:
  QProgressDialog dialog_;
};

}  // namespace

QString QtUserPrompts::ChooseFolder(QWidget* owner, const QString& title) {
  return QFileDialog::getExistingDirectory(owner, title, QString(), QFileDialog::ShowDirsOnly);
}

void QtUserPrompts::ShowMessage(QWidget* owner, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Warning, caption, MessageHtml(text), QMessageBox::Ok, owner);
  box.setTextFormat(Qt::RichText);
  box.exec();
}

bool QtUserPrompts::ShowMessageWithAction(QWidget* owner, const QString& caption,
                                          const QString& text, const QString& action) {
  QMessageBox box(QMessageBox::Warning, caption, MessageHtml(text), QMessageBox::Ok, owner);
  box.setTextFormat(Qt::RichText);
  QPushButton* actionButton = box.addButton(action, QMessageBox::ActionRole);
  box.exec();
  return box.clickedButton() == actionButton;
}

int QtUserPrompts::AskChoice(QWidget* owner, const QString& caption, const QString& text,
                             const QStringList& choices) {
  QMessageBox box(QMessageBox::Question, caption, MessageHtml(text), QMessageBox::NoButton, owner);
  box.setTextFormat(Qt::RichText);
  QList<QPushButton*> buttons;
  for (const QString& choice : choices) {
    buttons.append(box.addButton(choice, QMessageBox::ActionRole));
  }
  if (buttons.isEmpty()) {
    return -1;
  }
  box.setDefaultButton(buttons.front());
  box.setEscapeButton(buttons.back());
  box.exec();
  const auto chosen = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
  return chosen < 0 ? static_cast<int>(buttons.size()) - 1 : static_cast<int>(chosen);
}

QString QtUserPrompts::ChooseSaveFile(QWidget* owner, const QString& title,
                                      const QString& suggestedPath, const QString& filter) {
  return QFileDialog::getSaveFileName(owner, title, suggestedPath, filter);
}

std::unique_ptr<ProgressTracker> QtUserPrompts::StartProgress(QWidget* owner,
                                                              const QString& label) {
  return std::make_unique<DialogProgress>(owner, label);
}

}  // namespace orvane::ui

#pragma once
// Answering a modal dialog that a handler opens and runs to its end with exec(): the
// answer is scheduled before the handler runs, and runs inside the dialog's own event
// loop once the dialog is the active modal widget. For unattended runs (tests,
// screenshots, benchmarks).

#include <QApplication>

#include <functional>
#include <memory>

namespace orvane::ui {

inline constexpr int kModalWaitMs = 5000;

// Offers each new active modal widget to tryAnswer until it returns true, for at most
// timeoutMs from now. The flag turns true once an answer was given.
std::shared_ptr<bool> AnswerNextModalWidget(std::function<bool(QWidget&)> tryAnswer,
                                            int timeoutMs = kModalWaitMs);

// answer runs on the next modal dialog of type Dialog; it should end the dialog.
template <class Dialog>
std::shared_ptr<bool> AnswerNextModal(std::function<void(Dialog&)> answer,
                                      int timeoutMs = kModalWaitMs) {
  return AnswerNextModalWidget(
      [answer = std::move(answer)](QWidget& widget) {
        auto* dialog = qobject_cast<Dialog*>(&widget);
        if (dialog == nullptr) {
          return false;
        }
        answer(*dialog);
        return true;
      },
      timeoutMs);
}

}  // namespace orvane::ui

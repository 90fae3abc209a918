#include "ui/automation/NextModal.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace orvane::ui {

std::shared_ptr<bool> AnswerNextModalWidget(std::function<bool(QWidget&)> tryAnswer,
                                            int timeoutMs) {
  auto answered = std::make_shared<bool>(false);
  auto* poll = new QTimer(QCoreApplication::instance());
  poll->setInterval(0);  // every turn of the event loop: answers without delay
  QElapsedTimer clock;
  clock.start();
  QObject::connect(poll, &QTimer::timeout, poll, [=, tryAnswer = std::move(tryAnswer)]() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->isVisible() && tryAnswer(*modal)) {
      *answered = true;
    } else if (clock.elapsed() < timeoutMs) {
      return;
    }
    poll->stop();
    poll->deleteLater();
  });
  poll->start();
  return answered;
}

}  // namespace orvane::ui

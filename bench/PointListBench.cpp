// The main window on a long field book: choosing the folder of a field book of 10,000
// occupations until its 100,000 lines are listed and drawn, and opening the point editor
// on a point of it from a double-click until the editor is on screen (and closed again).
// The field book is made in the setup; the window runs offscreen.

#include "ui/EditPointDlg.h"
#include "ui/automation/NextModal.h"
#include "ui/OrvaneDlg.h"
#include "ui/automation/ScriptedPrompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <clocale>

namespace {

using orvane::ui::AnswerNextModal;
using orvane::ui::CEditPointDlg;
using orvane::ui::COrvaneDlg;
using orvane::ui::ScriptedPrompts;

constexpr int kOccupations = 10000;
constexpr int kLines = kOccupations * 10;

QByteArray LongFieldBook() {
  QByteArray text = "JB,NMBENCH,DT05-14-2024,TM07:48:21\r\nLS,HR2.0000\r\n";
  for (int i = 0; i < kOccupations; ++i) {
    const QByteArray name = "P" + QByteArray::number(i);
    const QByteArray start = QByteArray::number(172800000 + i * 60000);
    const QByteArray end = QByteArray::number(172800000 + i * 60000 + 30000);
    text += "GPS,PN" + name + ",LA40.0030,LN-105.1600,EL1600.0,--x\r\n";
    text += "--GS,PN" + name + ",N 379660.9731,E 933622.4493,EL1614.7196,--x\r\n";
    text += "--GT,PN" + name + ",SW2314,ST" + start + ",EW2314,ET" + end + "\r\n";
  }
  return text;
}

// A shown main window whose "..." always answers with a folder holding the field book.
class LongBookWindow {
public:
  LongBookWindow() : window_(prompts_) {
    QFile file(QDir(folder_.path()).filePath(QStringLiteral("long.rw5")));
    if (!file.open(QIODevice::WriteOnly) || file.write(LongFieldBook()) < 0) {
      qFatal("cannot write the field book");
    }
    prompts_.everyFolderAnswer = folder_.path();
    window_.show();
  }

  // "...": lists the folder, loads the field book, lists and draws its points.
  void ChooseFolder() {
    window_.findChild<QPushButton*>(QStringLiteral("buttonBrowse"))->click();
    QCoreApplication::processEvents();
  }
  QListWidget& Points() { return *window_.m_listMarkerPoints; }

private:
  QTemporaryDir folder_;
  ScriptedPrompts prompts_;
  COrvaneDlg window_;
};

LongBookWindow& Window() {
  static LongBookWindow window;
  return window;
}

void BM_ChooseFolderOfLongFieldBook(benchmark::State& state) {
  LongBookWindow& window = Window();
  for (auto _ : state) {
    window.ChooseFolder();
  }
  if (window.Points().count() != kLines) {
    state.SkipWithError("the point list does not hold every line");
  }
  state.counters["lines"] = window.Points().count();
}
BENCHMARK(BM_ChooseFolderOfLongFieldBook)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenEditorOnLongFieldBook(benchmark::State& state) {
  LongBookWindow& window = Window();
  if (window.Points().count() != kLines) {
    window.ChooseFolder();
  }
  QListWidget& list = window.Points();
  int line = 7;
  int opened = 0;
  for (auto _ : state) {
    state.PauseTiming();
    line = (line + 37 * 1009) % kLines;  // points all over the list
    list.scrollToItem(list.item(line));
    const QPoint where = list.visualItemRect(list.item(line)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, where);
    const auto answered = AnswerNextModal<CEditPointDlg>([](CEditPointDlg& editor) { editor.reject(); });
    state.ResumeTiming();
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, where);
    opened += *answered ? 1 : 0;
  }
  if (opened != static_cast<int>(state.iterations())) {
    state.SkipWithError("the editor did not open every time");
  }
}
BENCHMARK(BM_OpenEditorOnLongFieldBook)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  std::setlocale(LC_CTYPE, "");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

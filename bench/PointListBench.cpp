// The main window on long field books: choosing the folder of a field book of 10,000 or
// 100,000 occupations until its ten lines per occupation are listed and drawn, and
// opening the point editor on a point of it from a double-click until the editor is on
// screen (and closed again). The field books are made in the setup; the window runs
// offscreen.

#include "ui/EditPointDlg.h"
#include "ui/automation/NextModal.h"
#include "ui/OrvaneDlg.h"
#include "ui/automation/ScriptedPrompts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <clocale>
#include <map>
#include <memory>

namespace {

using orvane::ui::AnswerNextModal;
using orvane::ui::CEditPointDlg;
using orvane::ui::COrvaneDlg;
using orvane::ui::ScriptedPrompts;

constexpr int kLinesPerPoint = 10;

QByteArray LongFieldBook(int occupations) {
  QByteArray text = "JB,NMBENCH,DT05-14-2024,TM07:48:21\r\nLS,HR2.0000\r\n";
  for (int i = 0; i < occupations; ++i) {
    const QByteArray name = "P" + QByteArray::number(i);
    const QByteArray start = QByteArray::number(172800000LL + i * 60000LL);
    const QByteArray end = QByteArray::number(172800000LL + i * 60000LL + 30000);
    text += "GPS,PN" + name + ",LA40.0030,LN-105.1600,EL1600.0,--x\r\n";
    text += "--GS,PN" + name + ",N 379660.9731,E 933622.4493,EL1614.7196,--x\r\n";
    text += "--GT,PN" + name + ",SW2314,ST" + start + ",EW2314,ET" + end + "\r\n";
  }
  return text;
}

// A shown main window whose "..." always answers with a folder holding the field book.
class LongBookWindow {
public:
  explicit LongBookWindow(int occupations) : occupations_(occupations), window_(prompts_) {
    QFile file(QDir(folder_.path()).filePath(QStringLiteral("long.rw5")));
    if (!file.open(QIODevice::WriteOnly) || file.write(LongFieldBook(occupations)) < 0) {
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
  QAbstractItemView& Points() { return *window_.m_listMarkerPoints; }
  int LineCount() { return Points().model()->rowCount(); }
  int ExpectedLines() const { return occupations_ * kLinesPerPoint; }

private:
  int occupations_;
  QTemporaryDir folder_;
  ScriptedPrompts prompts_;
  COrvaneDlg window_;
};

// One window per size, kept between the cases; closed before the application ends.
std::map<int, std::unique_ptr<LongBookWindow>> windows;

LongBookWindow& Window(int occupations) {
  std::unique_ptr<LongBookWindow>& window = windows[occupations];
  if (!window) {
    window = std::make_unique<LongBookWindow>(occupations);
  }
  return *window;
}

void BM_ChooseFolderOfLongFieldBook(benchmark::State& state) {
  LongBookWindow& window = Window(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    window.ChooseFolder();
  }
  if (window.LineCount() != window.ExpectedLines()) {
    state.SkipWithError("the point list does not hold every line");
  }
  state.counters["lines"] = window.LineCount();
}
BENCHMARK(BM_ChooseFolderOfLongFieldBook)
    ->ArgName("occupations")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_OpenEditorOnLongFieldBook(benchmark::State& state) {
  LongBookWindow& window = Window(static_cast<int>(state.range(0)));
  if (window.LineCount() != window.ExpectedLines()) {
    window.ChooseFolder();
  }
  QAbstractItemView& list = window.Points();
  const int lines = window.ExpectedLines();
  int line = 7;
  int opened = 0;
  for (auto _ : state) {
    state.PauseTiming();
    line = (line + 37 * 1009) % lines;  // points all over the list
    const QModelIndex index = list.model()->index(line, 0);
    list.scrollTo(index);
    const QPoint where = list.visualRect(index).center();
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
BENCHMARK(BM_OpenEditorOnLongFieldBook)
    ->ArgName("occupations")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
  windows.clear();
  benchmark::Shutdown();
  return 0;
}

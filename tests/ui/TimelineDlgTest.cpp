// The timeline window: opened from the RINEX dialog and from the report of unmarked
// points, one bar per point coloured by what marking does, zoom, pan and fit, and the
// picture saved as PNG and SVG.

#include "core/RW5PointReader.h"
#include "rinex/marking/EpochScan.h"
#include "tests/support/ObsFileText.h"
#include "tests/ui/support/Driving.h"
#include "tests/ui/support/FieldBooks.h"
#include "tests/ui/support/Settings.h"
#include "ui/CoreText.h"
#include "ui/MarkingReportDlg.h"
#include "ui/RinexDlg.h"
#include "ui/TimelineDlg.h"
#include "ui/TimelineOverview.h"
#include "ui/TimelineView.h"
#include "ui/automation/NextModal.h"
#include "ui/automation/ScriptedPrompts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <cmath>

using namespace orvane;
using namespace orvane::ui;
using orvane::test::ClickButton;
using orvane::test::ClickLine;

namespace {

constexpr qint64 kTwoPmMs = (2 * 86400 + 14 * 3600) * qint64{1000};
constexpr qint64 kMinuteMs = 60 * 1000;

// 30 s epochs from 14:00 to 14:30 pausing from 14:10 to 14:20, and a field book with one
// point of each outcome: inside the data, in the pause, over the end, after the end.
class Survey {
public:
  Survey() {
    QVERIFY(dir_.isValid());
    test::WriteFile(File(QStringLiteral("day.24o")),
                    QByteArray::fromStdString(test::ObsFileText(test::AfternoonEpochs(0, 30, 30, {{10, 20}}))));
    const auto at = [](int minute) { return kTwoPmMs + minute * kMinuteMs; };
    test::WriteFile(File(QStringLiteral("day.rw5")),
                    test::FieldBookText({{QStringLiteral("IN"), at(2), at(5)},
                                         {QStringLiteral("PAUSE"), at(12), at(15)},
                                         {QStringLiteral("OVER"), at(25), at(40)},
                                         {QStringLiteral("AFTER"), at(60), at(70)}},
                                        1.5));
    RW5PointReader reader;
    QCOMPARE(reader.Load(ToCorePath(File(QStringLiteral("day.rw5")))), 1);
    points = reader.m_points;
  }
  QString Folder() const { return dir_.path(); }
  QString File(const QString& name) const { return QDir(dir_.path()).filePath(name); }

  MarkerPointArray points;

private:
  QTemporaryDir dir_;
};

const std::vector<timeline::BarKind> kExpectedKinds = {
    timeline::BarKind::Marked, timeline::BarKind::NeverEntered, timeline::BarKind::EndsInside,
    timeline::BarKind::NotCovered};

std::vector<timeline::SceneRect> Bars(const timeline::Scene& scene) {
  std::vector<timeline::SceneRect> bars;
  for (const timeline::SceneRect& rect : scene.rects) {
    if (rect.occupation >= 0) {
      bars.push_back(rect);
    }
  }
  return bars;
}

// A Rinex dialog over the survey; act works inside it.
void RunRinex(ScriptedPrompts& prompts, const Survey& survey,
              const std::function<void(CRinexDlg&)>& act) {
  CRinexDlg dialog(prompts);
  dialog.m_points = survey.points;
  dialog.m_strRinexFolder = survey.Folder();
  dialog.m_strObsExtension = QStringLiteral("24o");
  const auto answered = AnswerNextModal<CRinexDlg>([&](CRinexDlg& shown) {
    act(shown);
    shown.reject();
  });
  dialog.exec();
  QVERIFY(*answered);
}

void Wheel(QWidget& widget, QPointF at, int angle) {
  QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &event);
}

}  // namespace

class TimelineDlgTest : public QObject {
  Q_OBJECT

private slots:
  void init() { orvane::test::UseFreshSettings(); }

  void timelineButtonShowsEachPointByItsOutcome() {
    Survey survey;
    ScriptedPrompts prompts;
    std::vector<timeline::BarKind> kinds;
    QStringList tooltips;
    std::vector<timeline::SceneRect> bars;
    QString title;
    QString pictureTitle;
    RunRinex(prompts, survey, [&](CRinexDlg& rinex) {
      ClickButton(rinex, "buttonTimeline");  // nothing selected yet: the warning
      ClickLine(*rinex.m_listObsFiles, 0);
      const auto shown = AnswerNextModal<CTimelineDlg>([&](CTimelineDlg& dialog) {
        title = dialog.windowTitle();
        const timeline::Scene scene = dialog.View().VisibleScene();
        QVERIFY(!scene.texts.empty());
        pictureTitle = FromCoreText(scene.texts.front().text);
        for (const timeline::Occupation& occupation : dialog.View().Data().occupations) {
          kinds.push_back(occupation.kind);
          tooltips.append(FromCoreText(occupation.tooltip));
        }
        bars = Bars(dialog.View().VisibleScene());
        dialog.reject();
      });
      ClickButton(rinex, "buttonTimeline");
      QVERIFY(*shown);
    });
    QCOMPARE(prompts.messages.size(), std::size_t{1});
    QCOMPARE(prompts.messages[0].text, QStringLiteral("Please select an observation file!"));
    QCOMPARE(title, QStringLiteral("Timeline - day.24o"));
    QVERIFY2(pictureTitle.endsWith(QStringLiteral("day.24o, marker TEST, 2024-05-14")),
             qPrintable(pictureTitle));
    QVERIFY(kinds == kExpectedKinds);
    QCOMPARE(tooltips, QStringList({
        "Point IN: marked",
        "Point PAUSE: not marked: no epoch of the observation file lies in its window",
        "Point OVER: marked, but the observation file ends inside its window (no start-moving event)",
        "Point AFTER: not marked: the observation file ends before its window"}));
    QCOMPARE(bars.size(), std::size_t{4});
    for (std::size_t i = 0; i < bars.size(); ++i) {
      QVERIFY(bars[i].fill == timeline::ColorOf(kExpectedKinds[i]));
    }
  }

  void reportOfUnmarkedPointsOpensTheTimeline() {
    Survey survey;
    ScriptedPrompts prompts;
    const test::ReportAnswers reports(CMarkingReportDlg::kOpenTimeline);
    bool shown = false;
    RunRinex(prompts, survey, [&](CRinexDlg& rinex) {
      ClickLine(*rinex.m_listObsFiles, 0);
      const auto opened = AnswerNextModal<CTimelineDlg>([&](CTimelineDlg& dialog) {
        shown = dialog.View().Data().occupations.size() == 4;
        dialog.reject();
      });
      ClickButton(rinex, "buttonCreateObsFile");
      QVERIFY(*opened);
    });
    QVERIFY(shown);
    QCOMPARE(reports.shown.size(), 1);
    QVERIFY2(!reports.shown[0].rows.filter(QStringLiteral("PAUSE|")).isEmpty(),
             qPrintable(reports.shown[0].rows.join(u'\n')));
  }

  void wheelZoomsAboutThePointerDragPansAndFitRestores() {
    Survey survey;
    ScriptedPrompts prompts;
    CTimelineDlg dialog(prompts);
    QVERIFY(dialog.Load(survey.points, survey.Folder(), QStringLiteral("day.24o")));
    dialog.show();
    TimelineView& view = dialog.View();
    const double fittedStart = view.Axis().start();
    const double fittedSpan = view.Axis().end() - fittedStart;
    const QPointF at(400, 100);
    const double timeAt = view.Axis().TimeAt(at.x());

    Wheel(view, at, 240);  // two notches in
    const double zoomedSpan = view.Axis().end() - view.Axis().start();
    QVERIFY2(zoomedSpan < fittedSpan / 1.5, qPrintable(QString::number(zoomedSpan)));
    QVERIFY(std::abs(view.Axis().TimeAt(at.x()) - timeAt) < 1e-3);

    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 100), view.mapToGlobal(QPointF(300, 100)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
    QVERIFY(std::abs(view.Axis().TimeAt(300) - timeAt) < 1e-3);  // dragged 100 px left

    ClickButton(dialog, "buttonFit");
    QCOMPARE(view.Axis().start(), fittedStart);
    QCOMPARE(view.Axis().end() - view.Axis().start(), fittedSpan);
  }

  // The overview strip shows the whole job: a click centres the view on the time under
  // the pointer, a drag keeps it there, the span in view stays.
  void clickingTheOverviewMovesTheView() {
    Survey survey;
    ScriptedPrompts prompts;
    CTimelineDlg dialog(prompts);
    QVERIFY(dialog.Load(survey.points, survey.Folder(), QStringLiteral("day.24o")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TimelineView& view = dialog.View();
    auto* overview = dialog.findChild<TimelineOverview*>(QStringLiteral("timelineOverview"));
    QVERIFY(overview != nullptr);
    QVERIFY(overview->isVisible());
    view.ZoomAt(8, view.Axis().X(view.Data().occupations[0].start));
    const double span = view.Axis().end() - view.Axis().start();
    const timeline::TimeAxis whole = overview->WholeAxis();
    const double secondsPerPixel = (whole.end() - whole.start()) / whole.width();
    const auto middle = [&] { return (view.Axis().start() + view.Axis().end()) / 2; };

    const double after = view.Data().occupations[3].start;  // AFTER, out of view
    QVERIFY(after > view.Axis().end());
    const QPoint click(static_cast<int>(std::lround(whole.X(after))), overview->height() / 2);
    QTest::mouseClick(overview, Qt::LeftButton, Qt::NoModifier, click);
    QVERIFY2(std::abs(middle() - after) <= secondsPerPixel,
             qPrintable(QString::number(middle() - after)));
    QVERIFY(std::abs(view.Axis().end() - view.Axis().start() - span) < 1e-6);
    QVERIFY(!Bars(view.VisibleScene()).empty());

    const double in = view.Data().occupations[0].start;
    const QPoint to(static_cast<int>(std::lround(whole.X(in))), overview->height() / 2);
    QTest::mousePress(overview, Qt::LeftButton, Qt::NoModifier, click);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), overview->mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(overview, &move);
    QTest::mouseRelease(overview, Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY2(std::abs(middle() - in) <= secondsPerPixel,
             qPrintable(QString::number(middle() - in)));
  }

  // The axis reads local time at the chosen offset, in the window and the saved picture,
  // and the choice is kept for the next window; a kept value that is no offset is not.
  void timeOffsetTurnsTheAxisToLocalTimeAndIsKept() {
    Survey survey;
    ScriptedPrompts prompts;
    const auto texts = [](const timeline::Scene& scene) {
      QStringList all;
      for (const timeline::SceneText& text : scene.texts) {
        all.append(FromCoreText(text.text));
      }
      return all;
    };
    {
      CTimelineDlg dialog(prompts);
      QVERIFY(dialog.Load(survey.points, survey.Folder(), QStringLiteral("day.24o")));
      auto* choice = dialog.findChild<QComboBox*>(QStringLiteral("comboTimeOffset"));
      QVERIFY(choice != nullptr);
      QCOMPARE(choice->currentText(), QStringLiteral("GPS time"));
      QVERIFY(texts(dialog.View().VisibleScene()).contains(QStringLiteral("GPS time")));
      choice->setCurrentIndex(choice->findData(330));
      QCOMPARE(choice->currentText(), QStringLiteral("Local time (GPS +5:30)"));
      const QStringList shown = texts(dialog.View().VisibleScene());
      QVERIFY(shown.contains(QStringLiteral("Local time (GPS +5:30)")));
      QVERIFY(!shown.filter(QStringLiteral("2024-05-14 19:")).isEmpty());
      QVERIFY(shown.filter(QStringLiteral("2024-05-14 14:")).isEmpty());
      const QString svg = survey.File(QStringLiteral("local.svg"));
      QCOMPARE(dialog.SavePicture(svg), QString());
      QFile saved(svg);
      QVERIFY(saved.open(QIODevice::ReadOnly));
      QVERIFY(saved.readAll().contains(">Local time (GPS +5:30)</text>"));
    }
    {
      CTimelineDlg again(prompts);
      QVERIFY(again.Load(survey.points, survey.Folder(), QStringLiteral("day.24o")));
      QCOMPARE(
          again.findChild<QComboBox*>(QStringLiteral("comboTimeOffset"))->currentData().toInt(),
          330);
      QCOMPARE(again.View().Data().timeOffsetMinutes, 330);
    }
    QSettings().setValue(QStringLiteral("timeline/timeOffsetMinutes"), 17);
    CTimelineDlg odd(prompts);
    QCOMPARE(odd.findChild<QComboBox*>(QStringLiteral("comboTimeOffset"))->currentData().toInt(),
             0);
    QCOMPARE(odd.View().Data().timeOffsetMinutes, 0);
  }

  void tooltipOfARowSaysWhatMarkingDoes() {
    Survey survey;
    ScriptedPrompts prompts;
    CTimelineDlg dialog(prompts);
    QVERIFY(dialog.Load(survey.points, survey.Folder(), QStringLiteral("day.24o")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TimelineView& view = dialog.View();
    const timeline::Occupation& pause = view.Data().occupations[1];
    const int barMiddle =
        static_cast<int>((view.Axis().X(pause.start) + view.Axis().X(pause.end)) / 2);
    const QPoint overPause(barMiddle, timeline::Layout::kRowsTop + timeline::Layout::kRowHeight + 5);
    QHelpEvent help(QEvent::ToolTip, overPause, view.mapToGlobal(overPause));
    QApplication::sendEvent(&view, &help);
    QCOMPARE(QToolTip::text(),
             QStringLiteral("Point PAUSE: not marked: no epoch of the observation file lies in its window"));
    // Beside the bar, in the same row, the pointer finds nothing.
    QCOMPARE(timeline::OccupationAtPoint(view.Data(), view.Axis(), view.Axis().left() + 2,
                                         overPause.y(), view.FirstRow()),
             -1);
  }

  void savesThePictureAsPngAndSvg() {
    Survey survey;
    ScriptedPrompts prompts;
    CTimelineDlg dialog(prompts);
    QVERIFY(dialog.Load(survey.points, survey.Folder(), QStringLiteral("day.24o")));
    dialog.show();
    const timeline::Scene scene = dialog.View().FullScene();
    const QString png = survey.File(QStringLiteral("picture.png"));
    const QString svg = survey.File(QStringLiteral("picture.SVG"));
    prompts.saveFileAnswers = {png, svg};
    ClickButton(dialog, "buttonSavePicture");
    ClickButton(dialog, "buttonSavePicture");
    QVERIFY2(prompts.messages.empty(), prompts.messages.empty() ? "" : qPrintable(prompts.messages[0].text));

    QImage image;
    QVERIFY(image.load(png, "PNG"));
    QCOMPARE(image.size(), QSize(scene.width, scene.height));
    QCOMPARE(image.height(), timeline::Layout::kRowsTop + 4 * timeline::Layout::kRowHeight +
                                 timeline::Layout::kMargin);
    const timeline::SceneRect firstBar = Bars(scene).front();
    QCOMPARE(image.pixelColor(static_cast<int>(firstBar.x + firstBar.width / 2),
                              static_cast<int>(firstBar.y + firstBar.height / 2)),
             QColor(firstBar.fill.red, firstBar.fill.green, firstBar.fill.blue));

    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int occupations = 0;
    while (!xml.atEnd()) {
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("rect") &&
          xml.attributes().value(QLatin1String("id")).startsWith(QLatin1String("occupation-"))) {
        ++occupations;
      }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(occupations, 4);
    QCOMPARE(prompts.saveFileTitles, QStringList({"Save picture", "Save picture"}));
  }

  void aPictureNeverReplacesAFileNorWritesThroughALink() {
    Survey survey;
    ScriptedPrompts prompts;
    CTimelineDlg dialog(prompts);
    QVERIFY(dialog.Load(survey.points, survey.Folder(), QStringLiteral("day.24o")));
    const QString taken = survey.File(QStringLiteral("taken.png"));
    const QString link = survey.File(QStringLiteral("link.svg"));
    const QString target = survey.File(QStringLiteral("elsewhere.svg"));
    {
      QFile file(taken);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("mine");
    }
    QVERIFY(QFile::link(target, link));
    for (const QString& path : {taken, link}) {
      const QString failure = dialog.SavePicture(path);
      QVERIFY2(failure.contains(QStringLiteral("it exists already")), qPrintable(failure));
      QVERIFY2(failure.endsWith(QStringLiteral("Nothing was written.")), qPrintable(failure));
    }
    QFile file(taken);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("mine"));
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(QDir(survey.Folder())
                 .entryList(QStringList{QStringLiteral(".*.part")},
                            QDir::AllEntries | QDir::Hidden | QDir::System),
             QStringList());
  }

  void unreadableFileIsNamedAndOpensNothing() {
    Survey survey;
    ScriptedPrompts prompts;
    CTimelineDlg dialog(prompts);
    QVERIFY(!dialog.Load(survey.points, survey.Folder(), QStringLiteral("gone.24o")));
    QCOMPARE(prompts.messages.size(), std::size_t{1});
    QVERIFY2(prompts.messages[0].text.contains(survey.File(QStringLiteral("gone.24o"))),
             qPrintable(prompts.messages[0].text));
  }
};

QTEST_MAIN(TimelineDlgTest)
#include "TimelineDlgTest.moc"

#include "ui/TimelineDlg.h"

#include "core/Error.h"
#include "rinex/marking/EpochScan.h"
#include "timeline/PictureFile.h"
#include "timeline/SvgWriter.h"
#include "timeline/TimeOffset.h"
#include "ui/AppInfo.h"
#include "ui/CoreText.h"
#include "ui/FileListing.h"
#include "ui/TimelineOverview.h"
#include "ui/TimelinePainter.h"
#include "ui/TimelineSettings.h"
#include "ui/TimelineView.h"
#include "ui/UserPrompts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <future>

namespace orvane::ui {
namespace {

constexpr std::chrono::milliseconds kProgressPoll(25);

// Runs the scan on a worker thread; the progress window is served from this one.
ObservationScan ScanWithProgress(UserPrompts& prompts, QWidget* owner, const QString& label,
                                 const std::wstring& path, const MarkerPointArray& points) {
  std::atomic<std::uint64_t> done{0};
  std::atomic<std::uint64_t> total{0};
  std::atomic<bool> cancel{false};
  std::future<ObservationScan> scan = std::async(std::launch::async, [&, points] {
    return ScanObservationFile(path, points, [&](std::uint64_t bytesDone, std::uint64_t bytesTotal) {
      done = bytesDone;
      total = bytesTotal;
      return !cancel.load();
    });
  });
  const std::unique_ptr<ProgressTracker> progress = prompts.StartProgress(owner, label);
  while (scan.wait_for(kProgressPoll) != std::future_status::ready) {
    if (!progress->Advance(done.load(), total.load())) {
      cancel = true;
    }
  }
  return scan.get();
}

// "GPS time", then every offset from the most westerly to the most easterly, as the
// axis would say it; each item's data its minutes.
QComboBox* TimeOffsetChoice(QWidget* parent) {
  auto* choice = new QComboBox(parent);
  choice->setObjectName(QStringLiteral("comboTimeOffset"));
  choice->addItem(QObject::tr("GPS time"), 0);
  for (int minutes = timeline::kMinTimeOffset; minutes <= timeline::kMaxTimeOffset;
       minutes += timeline::kTimeOffsetStep) {
    if (minutes != 0) {
      choice->addItem(FromCoreText(timeline::TimeAxisCaption(minutes)), minutes);
    }
  }
  return choice;
}

}  // namespace

CTimelineDlg::CTimelineDlg(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
  setObjectName(QStringLiteral("timelineDialog"));
  setWindowTitle(tr("Timeline"));
  setSizeGripEnabled(true);
  resize(1000, 560);
  auto* layout = new QVBoxLayout(this);
  view_ = new TimelineView(this);
  layout->addWidget(view_, 1);
  layout->addWidget(new TimelineOverview(*view_, this));
  auto* controls = new QHBoxLayout;
  layout->addLayout(controls);
  auto* offsetLabel = new QLabel(tr("&Axis:"), this);
  timeOffset_ = TimeOffsetChoice(this);
  offsetLabel->setBuddy(timeOffset_);
  timeOffset_->setToolTip(
      tr("Local time is GPS time plus an offset in hours; GPS time runs ahead of UTC by the "
         "leap seconds (18 s since 2017)."));
  controls->addWidget(offsetLabel);
  controls->addWidget(timeOffset_);
  auto* buttons = new QDialogButtonBox(this);
  controls->addWidget(buttons, 1);
  QPushButton* fit = buttons->addButton(tr("Fit"), QDialogButtonBox::ActionRole);
  fit->setObjectName(QStringLiteral("buttonFit"));
  QPushButton* save = buttons->addButton(tr("Save picture..."), QDialogButtonBox::ActionRole);
  save->setObjectName(QStringLiteral("buttonSavePicture"));
  QPushButton* close = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("buttonClose"));
  // The wheel and the keys belong to the picture; Enter must not close the window.
  fit->setAutoDefault(false);
  save->setAutoDefault(false);
  close->setAutoDefault(false);
  connect(fit, &QPushButton::clicked, view_, &TimelineView::Fit);
  connect(save, &QPushButton::clicked, this, &CTimelineDlg::OnSavePicture);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  const int kept = LoadTimelineOffset();
  timeOffset_->setCurrentIndex(std::max(0, timeOffset_->findData(kept)));
  view_->SetTimeOffset(timeOffset_->currentData().toInt());
  connect(timeOffset_, &QComboBox::currentIndexChanged, this, [this] {
    const int minutes = timeOffset_->currentData().toInt();
    view_->SetTimeOffset(minutes);
    SaveTimelineOffset(minutes);
  });
}

bool CTimelineDlg::Load(const MarkerPointArray& points, const QString& folder,
                        const QString& fileName, const QString& fieldBook) {
  const QString path = JoinFolder(folder, fileName);
  QString failure;
  try {
    ObservationScan scan = ScanWithProgress(prompts_, this, tr("Reading the epochs of %1...").arg(fileName),
                                            ToCorePath(path), points);
    std::wstring title = timeline::TimelineTitle(ToCoreText(fieldBook), ToCoreText(fileName),
                                                 scan.markerName, scan.epochs);
    view_->SetData(timeline::MakeTimelineData(points, std::move(scan), std::move(title)));
  } catch (const Error& error) {
    failure = FromCoreText(error.message());
  } catch (const std::exception& error) {
    failure = QString::fromLocal8Bit(error.what());
  }
  if (!failure.isEmpty()) {
    prompts_.ShowMessage(this, QString::fromLatin1(kAppName), failure);
    return false;
  }
  setWindowTitle(tr("Timeline - %1").arg(fileName));
  const qsizetype dot = path.lastIndexOf(u'.');
  suggestedPath_ = (dot > path.lastIndexOf(u'/') ? path.left(dot) : path) + QStringLiteral("-timeline.png");
  return true;
}

QString CTimelineDlg::SavePicture(const QString& path) const {
  const timeline::Scene scene = view_->FullScene();
  std::string picture;
  if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    picture = timeline::SceneSvg(scene, view_->Data());
  } else if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
    picture = ScenePng(scene);
    if (picture.empty()) {
      return tr("Cannot write the picture \"%1\": Qt's PNG writer failed. Nothing was written.")
          .arg(path);
    }
  } else {
    return tr("Cannot write the picture \"%1\": the name must end in .png or .svg.").arg(path);
  }
  try {
    timeline::SavePicture(ToCorePath(path), picture);
  } catch (const Error& error) {
    return FromCoreText(error.message());
  }
  return {};
}

void CTimelineDlg::OnSavePicture() {
  const QString path = prompts_.ChooseSaveFile(this, tr("Save picture"), suggestedPath_,
                                               tr("PNG picture (*.png);;SVG picture (*.svg)"));
  if (path.isEmpty()) {
    return;
  }
  const QString failure = SavePicture(path);
  if (!failure.isEmpty()) {
    prompts_.ShowMessage(this, QString::fromLatin1(kAppName), failure);
  }
}

}  // namespace orvane::ui

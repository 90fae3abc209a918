// orvane_timeline_timing: how long the timeline takes on a large input, step by step:
// the scan of the observation file, the model, the first picture of the window (the
// scene of the visible rows painted at the window's size), a zoomed picture, and the
// exports. Times are wall-clock, one run each (docs/performance.md).
//
// Usage: QT_QPA_PLATFORM=offscreen orvane_timeline_timing FIELDBOOK OBSFILE

#include "core/RW5PointReader.h"
#include "rinex/marking/EpochScan.h"
#include "timeline/SvgWriter.h"
#include "timeline/TimelineFiles.h"
#include "ui/CoreText.h"
#include "ui/TimelinePainter.h"

#include <QGuiApplication>
#include <QPainter>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: orvane_timeline_timing FIELDBOOK OBSFILE\n");
    return 2;
  }
  using namespace orvane;
  RW5PointReader reader;
  if (reader.Load(ui::ToCorePath(QString::fromLocal8Bit(argv[1]))) == 0) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  auto start = Clock::now();
  ObservationScan scan = ScanObservationFile(ui::ToCorePath(QString::fromLocal8Bit(argv[2])), reader.m_points);
  std::printf("scan: %.3f s (%llu epochs, %zu points, %zu pauses kept)\n", SecondsSince(start),
              static_cast<unsigned long long>(scan.epochs.epochCount), reader.m_points.size(),
              scan.epochs.gaps.size());

  start = Clock::now();
  const timeline::TimelineData data = timeline::MakeTimelineData(reader.m_points, std::move(scan));
  std::printf("model: %.3f s\n", SecondsSince(start));

  constexpr int kWidth = 1000;
  constexpr int kHeight = 560;
  constexpr int kRows = (kHeight - timeline::Layout::kRowsTop) / timeline::Layout::kRowHeight + 1;
  timeline::TimeAxis axis = timeline::FittedAxis(data, kWidth);
  const auto draw = [&](const char* what) {
    const auto drawStart = Clock::now();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ui::PaintScene(painter, timeline::BuildScene(data, axis, kWidth, 0, kRows));
    painter.end();
    std::printf("%s: %.3f s\n", what, SecondsSince(drawStart));
  };
  draw("first picture (fitted, 1000 x 560)");
  axis.Zoom(50, (axis.start() + axis.end()) / 2);
  draw("zoomed 50 times");

  start = Clock::now();
  const timeline::Scene full = timeline::ExportScene(data);
  const std::string svg = timeline::SceneSvg(full, data);
  std::printf("export scene + SVG: %.3f s (%zu bytes, %d x %d)\n", SecondsSince(start), svg.size(),
              full.width, full.height);
  start = Clock::now();
  const QImage png = ui::RenderScene(full);
  std::printf("export PNG render: %.3f s\n", SecondsSince(start));
  return png.isNull() ? 1 : 0;
}

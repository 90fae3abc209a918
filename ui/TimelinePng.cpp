// orvane-timeline-png: the PNG picture of `orvane-cli timeline`, rendered with Qt
// offscreen (no display needed). orvane-cli runs it; it can also be run alone.
//
// Usage: orvane-timeline-png FIELDBOOK OBSFILE OUTPUT.png
// Exit status: 0 when written, 1 when a file cannot be read or written, 2 for a wrong
// command line. The output must be a new file.

#include "core/Error.h"
#include "timeline/TimelineFiles.h"
#include "ui/CoreText.h"
#include "ui/TimelinePainter.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  if (argc != 4) {
    std::fprintf(stderr, "usage: orvane-timeline-png FIELDBOOK OBSFILE OUTPUT.png\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  using namespace orvane;
  const QString output = QFile::decodeName(argv[3]);
  try {
    if (QFileInfo::exists(output)) {
      throw FileError(L"Cannot create the picture", ui::ToCorePath(output), L"it exists already");
    }
    const timeline::TimelineData data = timeline::LoadTimeline(
        ui::ToCorePath(QFile::decodeName(argv[1])), ui::ToCorePath(QFile::decodeName(argv[2])));
    if (!ui::RenderScene(timeline::ExportScene(data)).save(output, "PNG")) {
      throw FileError(L"Cannot write the picture", ui::ToCorePath(output), L"the PNG writer failed");
    }
  } catch (const Error& error) {
    std::fprintf(stderr, "orvane-cli: %s\n", qPrintable(ui::FromCoreText(error.message())));
    return 1;
  }
  std::printf("%s\n", argv[3]);
  return 0;
}

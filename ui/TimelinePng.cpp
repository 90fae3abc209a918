// orvane-timeline-png: the PNG picture of `orvane-cli timeline`, rendered with Qt
// offscreen (no display needed). orvane-cli runs it and writes the file itself, as it
// writes every output (timeline/PictureFile.h).
//
// Usage: orvane-timeline-png FIELDBOOK OBSFILE [OFFSET]
// Writes the PNG's bytes to standard output. The two paths are taken as they are, never
// as options (Qt sees no argument), and keep their bytes whatever the locale. OFFSET:
// the axis reads GPS time plus this ("+2:00", timeline/TimeOffset.h); GPS time without.
// Exit status: 0 when drawn, 1 when a file cannot be read or the picture cannot be
// encoded, 2 for a wrong command line.

#include "core/Error.h"
#include "core/platform/Console.h"
#include "core/platform/Locale.h"
#include "core/platform/TextCodec.h"
#include "timeline/TimeOffset.h"
#include "timeline/TimelineFiles.h"
#include "ui/TimelinePainter.h"

#include <QGuiApplication>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

void ReportError(const std::wstring& message) {
  orvane::platform::WriteText(stderr, L"orvane-cli: " + message + L"\n");
}

// The message of a failure that left no picture.
std::wstring NothingWritten(const std::wstring& message) {
  return message + (!message.empty() && message.back() == L'.' ? L" " : L". ") +
         L"Nothing was written.";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orvane;
  platform::UseEnvironmentLocale();
  platform::UseBinaryStandardStreams();
  const std::vector<std::wstring> args = platform::ProgramArguments(argc, argv);
  const std::optional<int> offset =
      args.size() == 3 ? timeline::ParseTimeOffset(args[2]) : std::optional<int>(0);
  if ((args.size() != 2 && args.size() != 3) || !offset) {
    std::fputs("usage: orvane-timeline-png FIELDBOOK OBSFILE [+H:MM] > OUTPUT.png\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;  // the program's name alone: no path can be taken for a Qt option
  QGuiApplication app(qtArgc, argv);
  try {
    timeline::TimelineData data = timeline::LoadTimeline(args[0], args[1]);
    data.timeOffsetMinutes = *offset;
    if (data.epochs.impossibleEpochs > 0) {
      ReportError(L"warning: " + timeline::DescribeImpossibleEpochs(args[1], data.epochs));
    }
    const std::string png = ui::ScenePng(timeline::ExportScene(data));
    if (png.empty()) {
      ReportError(L"the picture of \"" + args[1] +
                  L"\" could not be encoded as PNG (Qt's PNG "
                  L"writer failed). Nothing was written.");
      return 1;
    }
    if (std::fwrite(png.data(), 1, png.size(), stdout) != png.size() || std::fflush(stdout) != 0) {
      ReportError(L"cannot hand the PNG picture over (standard output). Nothing was written.");
      return 1;
    }
  } catch (const Error& error) {
    ReportError(NothingWritten(error.message()));
    return 1;
  } catch (const std::exception& error) {
    ReportError(NothingWritten(L"unexpected failure while drawing \"" + args[1] + L"\": " +
                               platform::DecodeText(error.what())));
    return 1;
  }
  return 0;
}

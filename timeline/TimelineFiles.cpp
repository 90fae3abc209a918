#include "timeline/TimelineFiles.h"

#include "core/Error.h"
#include "core/RW5PointReader.h"
#include "core/platform/Path.h"

#include <string>

namespace orvane::timeline {
namespace {

constexpr int kRightRoom = 48;  // for the satellite scale

}  // namespace

TimelineData LoadTimeline(std::wstring_view fieldBook, std::wstring_view observationFile,
                          const MarkingProgress& progress) {
  RW5PointReader reader;
  if (reader.Load(fieldBook) == 0) {
    throw FileError(L"Cannot open the field book", fieldBook, DescribeOpenError(reader.OpenError()));
  }
  ObservationScan scan = ScanObservationFile(observationFile, reader.m_points, progress);
  // The title names the files, not their folders.
  std::wstring title =
      TimelineTitle(platform::SplitPath(fieldBook).fileName,
                    platform::SplitPath(observationFile).fileName, scan.markerName, scan.epochs);
  return MakeTimelineData(reader.m_points, std::move(scan), std::move(title));
}

TimeAxis FittedAxis(const TimelineData& data, int sceneWidth) {
  TimeAxis axis(0, 1, Layout::kLabelWidth, sceneWidth - Layout::kLabelWidth - kRightRoom);
  axis.Fit(data);
  return axis;
}

Scene ExportScene(const TimelineData& data) {
  return BuildFullScene(data, FittedAxis(data, kExportWidth), kExportWidth);
}

std::wstring DescribeImpossibleEpochs(std::wstring_view path, const EpochSummary& epochs) {
  if (epochs.impossibleEpochs == 0) {
    return {};
  }
  return L"\"" + std::wstring(path) + L"\" holds " + std::to_wstring(epochs.impossibleEpochs) +
         (epochs.impossibleEpochs == 1 ? L" epoch line" : L" epoch lines") +
         L" whose time cannot be (a corrupt line?); the picture leaves them out.";
}

}  // namespace orvane::timeline

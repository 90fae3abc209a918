#include "rinex/marking/OccupationCoverage.h"

#include "core/DL_ReadFile.h"
#include "core/Error.h"
#include "rinex/compressed/ObservationText.h"
#include "rinex/format/ObsLines.h"

#include <string>

namespace orvane {
namespace {

constexpr std::size_t kHeaderColumns = 80;
constexpr std::size_t kEpochColumns = 26;

// What the epochs seen so far say about one window.
struct WindowState {
  std::uint64_t epochs = 0;
  bool entered = false;     // an epoch that the marking would copy inside the window
  bool endReached = false;  // an epoch at its end or after it
  bool passed = false;      // an epoch after its end
};

void Observe(const EpochTime& epoch, const GPSMarkerPoint& point, WindowState& window) {
  const EpochTime& start = point.startTime;
  const EpochTime& end = point.endTime;
  const bool atEnd = EpochTimeEquals(epoch, end);
  const bool inside = (CompareEpochTime(epoch, start) == 1 && CompareEpochTime(end, epoch) == 1) ||
                      EpochTimeEquals(epoch, start);
  if (inside || atEnd) {
    ++window.epochs;
  }
  window.entered = window.entered || inside;
  window.endReached = window.endReached || atEnd;
  if (CompareEpochTime(epoch, end) == 1) {
    window.endReached = true;
    window.passed = true;
  }
}

MarkingOutcome OutcomeOf(const WindowState& window) {
  if (window.entered) {
    return window.passed ? MarkingOutcome::Marked : MarkingOutcome::EndsInsideWindow;
  }
  return window.endReached ? MarkingOutcome::WindowNotEntered : MarkingOutcome::FileEndsBefore;
}

}  // namespace

std::vector<OccupationCoverage> MeasureOccupationCoverage(std::wstring_view path,
                                                          const MarkerPointArray& points,
                                                          platform::FileSystem& fileSystem) {
  std::error_code error;
  std::unique_ptr<platform::ReadableFile> file =
      path.empty() ? nullptr : fileSystem.OpenForReading(path, error);
  if (!file) {
    throw FileError(L"Cannot open the observation file", std::wstring(path),
                    DescribeOpenError(
                        error ? error
                              : std::make_error_code(std::errc::no_such_file_or_directory)));
  }
  // A compressed file is read through its decoders.
  ObservationLayers layers;
  DL_ReadFile input(fileSystem);
  input.Open(OpenObservationText(std::move(file), path, layers));
  std::vector<OccupationCoverage> coverage(points.size());
  std::wstring text;
  bool headerEnded = false;
  for (std::string_view line = input.NextPiece(); !line.empty(); line = input.NextPiece()) {
    if (IsEndOfHeaderLabel(HeaderLabel(TextViewPrefix(line, kHeaderColumns, text)))) {
      headerEnded = true;
      break;
    }
  }
  if (!headerEnded) {
    for (OccupationCoverage& entry : coverage) {
      entry.outcome = MarkingOutcome::NoDataSection;
    }
    return coverage;
  }
  std::vector<WindowState> windows(points.size());
  for (std::string_view line = input.NextPiece(); !line.empty(); line = input.NextPiece()) {
    if (!IsEpochPiece(line, text)) {
      continue;
    }
    const EpochTime epoch = ParseEpochLine(TextViewPrefix(line, kEpochColumns, text));
    for (std::size_t i = 0; i < points.size(); ++i) {
      Observe(epoch, points[i], windows[i]);
    }
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    coverage[i] = {windows[i].epochs, OutcomeOf(windows[i])};
  }
  return coverage;
}

}  // namespace orvane

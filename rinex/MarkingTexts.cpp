#include "rinex/MarkingTexts.h"

#include "core/Error.h"

namespace orvane {

std::wstring DescribeOutcome(MarkingOutcome outcome) {
  switch (outcome) {
    case MarkingOutcome::Marked:
      return L"marked";
    case MarkingOutcome::EndsInsideWindow:
      return L"marked, but the observation file ends inside its window (no start-moving event)";
    case MarkingOutcome::FileEndsBefore:
      return L"not marked: the observation file ends before its window";
    case MarkingOutcome::WindowNotEntered:
      return L"not marked: no epoch of the observation file lies in its window";
    case MarkingOutcome::NoDataSection:
      return L"not marked: the observation file has no END OF HEADER line";
  }
  return {};
}

std::wstring DescribeCancellation(std::wstring_view outputPath, std::error_code removalError) {
  const std::wstring file = L"Cancelled: the incomplete output file \"" + std::wstring(outputPath);
  return removalError ? file + L"\" could not be removed: " + DescribeError(removalError)
                      : file + L"\" was removed.";
}

}  // namespace orvane

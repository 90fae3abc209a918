#include "rinex/marking/MarkingTexts.h"

#include "core/Error.h"
#include "core/NumberText.h"

namespace orvane {

std::wstring DescribeOutcome(MarkingOutcome outcome) {
  switch (outcome) {
    case MarkingOutcome::Marked:
      return L"marked";
    case MarkingOutcome::EndsInsideWindow:
      return L"marked, but the observation file ends inside its window (no start-moving event)";
    case MarkingOutcome::FileEndsBefore:
      return L"not marked: the observation file ends before its window";
    case MarkingOutcome::FileStartsAfter:
      return L"not marked: the observation file starts after its window";
    case MarkingOutcome::OverlapsEarlierWindow:
      return L"not marked: its window begins before the occupation before it ends (overlapping "
             L"or out of time order); its epochs there went to that occupation";
    case MarkingOutcome::WindowNotEntered:
      return L"not marked: no epoch of the observation file lies in its window";
    case MarkingOutcome::NoDataSection:
      return L"not marked: the observation file has no END OF HEADER line";
  }
  return {};
}

std::wstring CountOf(std::uint64_t count, std::wstring_view singular, std::wstring_view plural) {
  return FormatGrouped(count) + L" " + std::wstring(count == 1 ? singular : plural);
}

std::wstring DescribeGrownInput(std::wstring_view inputPath, std::uint64_t lengthAtOpen) {
  return L"\"" + std::wstring(inputPath) +
         L"\" grew while it was read (is a receiver still writing it?): the copy ends where "
         L"the file ended when it was opened, after " +
         CountOf(lengthAtOpen, L"byte", L"bytes") + L"; the rest was not read.";
}

std::wstring DescribeDiscard(std::wstring_view temporaryPath, std::error_code removalError) {
  if (!removalError) {
    return L"Nothing was written.";
  }
  return L"Nothing was written under an output name, but the incomplete temporary file \"" +
         std::wstring(temporaryPath) + L"\" could not be removed: " + DescribeError(removalError);
}

}  // namespace orvane

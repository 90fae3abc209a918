#include "rinex/marking/MarkedObsWriter.h"

#include "core/DL_ReadFile.h"
#include "core/PublishedOutput.h"
#include "core/platform/Path.h"
#include "rinex/marking/MarkedCopyOutput.h"
#include "rinex/marking/MarkingPass.h"
#include "rinex/marking/ObservationInput.h"

#include <memory>

namespace orvane {
namespace {

// message, then what became of the output, as one text.
std::wstring EndedWith(const std::wstring& message, const std::wstring& discarded) {
  return message + (!message.empty() && message.back() == L'.' ? L" " : L". ") + discarded;
}

}  // namespace

MarkingCancelled::MarkingCancelled(std::wstring discarded)
    : Error(L"Cancelled: " + discarded), discarded_(std::move(discarded)) {}

MarkedObsFile CreateMarkedObsFile(std::wstring_view folder, std::wstring_view fileName,
                                  const MarkerPointArray& points, double headerAntennaHeight,
                                  bool onlyPoint, const MarkingProgress& progress,
                                  platform::FileSystem& fileSystem) {
  const std::wstring inputPath = platform::JoinPath(folder, fileName);
  if (points.empty()) {
    throw Error(L"No marker points to mark \"" + inputPath + L"\" with. Nothing was written.");
  }
  DL_ReadFile input(fileSystem);
  const ObservationInput opened = OpenObservationInput(folder, fileName, fileSystem, input);
  PublishedOutput output(*opened.folder, PublishedOutput::Kind::File, fileName);

  MarkedObsFile result;
  try {
    MarkedCopyOutput copy(output.File(), headerAntennaHeight, opened.form);
    MarkingPass pass(input, opened.firstLine, opened.form, copy, points, onlyPoint, progress);
    pass.CopyHeader();
    pass.MarkDataSection();
    result.points = pass.Marks();
    result.inputGrew = input.GrewWhileRead();
    result.inputLengthAtOpen = input.FileLength();
    result.path = output.Publish(
        [&opened](unsigned long long number) { return OutputName(opened.plainName, number); });
  } catch (const MarkingPass::Cancelled&) {
    throw MarkingCancelled(DescribeDiscard(output.TemporaryPath(), output.Discard()));
  } catch (const MarkingPass::LoneCarriageReturns&) {
    const std::wstring discarded = DescribeDiscard(output.TemporaryPath(), output.Discard());
    throw Error(L"\"" + inputPath +
                L"\" ends the lines of its data section with CR alone (no line feed), so its "
                L"epochs cannot be told apart; it was not marked. " + discarded);
  } catch (const Error& error) {
    const std::wstring discarded = DescribeDiscard(output.TemporaryPath(), output.Discard());
    throw Error(EndedWith(error.message(), discarded));
  }
  return result;
}

}  // namespace orvane

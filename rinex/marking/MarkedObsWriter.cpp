#include "rinex/marking/MarkedObsWriter.h"

#include "core/PublishedOutput.h"
#include "core/platform/Path.h"
#include "rinex/marking/MarkedCopyOutput.h"


namespace orvane {

MarkedObsFile CreateMarkedObsFile(std::wstring_view folder, std::wstring_view fileName,
                                  const MarkerPointArray& points, double headerAntennaHeight,
                                  bool onlyPoint, const MarkingProgress& progress,
                                  platform::FileSystem& fileSystem) {
  if (points.empty()) {
    throw Error(L"No marker points to mark \"" + platform::JoinPath(folder, fileName) +
                L"\" with. Nothing was written.");
  }
  MarkingRun run(folder, fileName, fileSystem);
  PublishedOutput output(run.InputFolder(), PublishedOutput::Kind::File, fileName);
  MarkedCopyOutput copy(output.File(), headerAntennaHeight, run.Form());
  MarkedObsFile result;
  MarkingRun::Steps steps;
  steps.finish = [&](const MarkingRunResult& marked) {
    result.points = marked.points;
    result.inputGrew = marked.inputGrew;
    result.inputLengthAtOpen = marked.inputLengthAtOpen;
    result.path = output.Publish([&run](unsigned long long number) {
      return OutputName(run.PlainName(), number);
    });
  };
  steps.discard = [&output] { return DescribeDiscard(output.TemporaryPath(), output.Discard()); };
  steps.notDone = L"it was not marked";
  run.Run(copy, points, onlyPoint, progress, steps);
  return result;
}

}  // namespace orvane

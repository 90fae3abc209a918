#include "rinex/occupations/OccupationFilesWriter.h"

#include "core/Error.h"
#include "core/PublishedOutput.h"
#include "core/platform/BufferedOutput.h"
#include "core/platform/Path.h"
#include "rinex/marking/MarkingRun.h"
#include "rinex/marking/MarkingTexts.h"
#include "rinex/marking/OutputNaming.h"
#include "rinex/occupations/OccupationFilesOutput.h"
#include "rinex/occupations/OccupationHeader.h"
#include "rinex/occupations/OccupationsCsv.h"


namespace orvane {
namespace {

// What the user learns of the folder after a failure: it was removed, or why not.
std::wstring DescribeFolderDiscard(const std::wstring& temporaryPath, std::error_code removalError) {
  const std::wstring folder = L"the incomplete folder \"" + temporaryPath + L"\"";
  return removalError ? L"Nothing was written under an output name, but " + folder +
                            L" could not be removed: " + DescribeError(removalError)
                      : L"Nothing was written: " + folder + L" was removed with everything in it.";
}

// The points' results, from the marks of the pass and the files written.
std::vector<PointOccupation> Results(const MarkerPointArray& points,
                                     const std::vector<PointMarking>& marks,
                                     const std::vector<OccupationFile>& files) {
  std::vector<PointOccupation> results(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    results[i].marking = marks[i];
  }
  for (const OccupationFile& file : files) {
    PointOccupation& result = results[static_cast<std::size_t>(file.point - points.data())];
    result.fileName = file.fileName;
    result.epochs = file.epochs;
    result.firstEpoch = WithFourDigitYear(file.firstEpoch);
    result.lastEpoch = WithFourDigitYear(file.lastEpoch);
  }
  return results;
}

void WriteOccupationsCsv(PublishedOutput& folder, const MarkerPointArray& points,
                         const std::vector<PointOccupation>& results) {
  platform::BufferedOutput& csv = folder.CreateMember(kOccupationsCsvName);
  csv.Write(OccupationsCsvHeader());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PointOccupation& result = results[i];
    csv.Write(OccupationsCsvRow({&points[i], DescribeOutcome(result.marking.outcome),
                                 result.fileName, result.epochs, result.firstEpoch,
                                 result.lastEpoch}));
  }
  csv.Close();
}

// The folder of occupations of folder/fileName, made in outputFolder, or beside the input
// when it is null.
OccupationFolderResult WriteOccupationFiles(platform::Folder* outputFolder,
                                            std::wstring_view folder, std::wstring_view fileName,
                                            const MarkerPointArray& points,
                                            const MarkingProgress& progress,
                                            platform::FileSystem& fileSystem);

}  // namespace

std::wstring OccupationFolderName(std::wstring_view fileName, unsigned long long number) {
  const std::size_t cut = ExtensionStart(fileName);
  return std::wstring(fileName.substr(0, cut)) + L"_points_" + std::to_wstring(number);
}

OccupationFolderResult CreateOccupationFiles(std::wstring_view folder, std::wstring_view fileName,
                                             const MarkerPointArray& points,
                                             const MarkingProgress& progress,
                                             platform::FileSystem& fileSystem) {
  return WriteOccupationFiles(nullptr, folder, fileName, points, progress, fileSystem);
}

OccupationFolderResult CreateOccupationFilesIn(platform::Folder& outputFolder,
                                               std::wstring_view folder, std::wstring_view fileName,
                                               const MarkerPointArray& points,
                                               const MarkingProgress& progress,
                                               platform::FileSystem& fileSystem) {
  return WriteOccupationFiles(&outputFolder, folder, fileName, points, progress, fileSystem);
}

namespace {

OccupationFolderResult WriteOccupationFiles(platform::Folder* outputFolder,
                                            std::wstring_view folder, std::wstring_view fileName,
                                            const MarkerPointArray& points,
                                            const MarkingProgress& progress,
                                            platform::FileSystem& fileSystem) {
  if (points.empty()) {
    throw Error(L"No marker points to split \"" + platform::JoinPath(folder, fileName) +
                L"\" by. Nothing was written.");
  }
  MarkingRun run(folder, fileName, fileSystem);
  // Named after the text read: a compressed file's decompressed name.
  const std::wstring_view plainName = run.PlainName();
  const std::size_t cut = ExtensionStart(plainName);
  PublishedOutput occupations(outputFolder != nullptr ? *outputFolder : run.InputFolder(),
                              PublishedOutput::Kind::Folder,
                              std::wstring(plainName.substr(0, cut)) + L"_points");
  OccupationFolderResult result;
  MarkingRun::Steps steps;
  steps.discard = [&occupations] {
    return DescribeFolderDiscard(occupations.TemporaryPath(), occupations.Discard());
  };
  steps.notDone = L"it was not split";
  OccupationFilesOutput output(occupations, std::wstring(plainName.substr(cut)), run.InputPath());
  steps.finish = [&](const MarkingRunResult& split) {
    output.Finish();
    result.points = Results(points, split.points, output.Files());
    WriteOccupationsCsv(occupations, points, result.points);
    result.inputGrew = split.inputGrew;
    result.inputLengthAtOpen = split.inputLengthAtOpen;
    result.path = occupations.Publish(
        [plainName](unsigned long long number) { return OccupationFolderName(plainName, number); });
  };
  run.Run(output, points, /*onlyPoint=*/true, progress, steps);
  return result;
}

}  // namespace

}  // namespace orvane

#include "rinex/occupations/OccupationFilesWriter.h"

#include "core/DL_ReadFile.h"
#include "core/Error.h"
#include "core/PublishedOutput.h"
#include "core/platform/BufferedOutput.h"
#include "core/platform/Path.h"
#include "rinex/marking/MarkedObsWriter.h"
#include "rinex/marking/MarkingPass.h"
#include "rinex/marking/MarkingTexts.h"
#include "rinex/marking/ObservationInput.h"
#include "rinex/marking/OutputNaming.h"
#include "rinex/occupations/OccupationFilesOutput.h"
#include "rinex/occupations/OccupationHeader.h"
#include "rinex/occupations/OccupationsCsv.h"

#include <memory>

namespace orvane {
namespace {

// What the user learns of the folder after a failure: it was removed, or why not.
std::wstring DescribeFolderDiscard(const std::wstring& temporaryPath, std::error_code removalError) {
  const std::wstring folder = L"the incomplete folder \"" + temporaryPath + L"\"";
  return removalError ? L"Nothing was written under an output name, but " + folder +
                            L" could not be removed: " + DescribeError(removalError)
                      : L"Nothing was written: " + folder + L" was removed with everything in it.";
}

// message, then what became of the folder, as one text.
std::wstring EndedWith(const std::wstring& message, const std::wstring& discarded) {
  return message + (!message.empty() && message.back() == L'.' ? L" " : L". ") + discarded;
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

}  // namespace

std::wstring OccupationFolderName(std::wstring_view fileName, unsigned long long number) {
  const std::size_t cut = ExtensionStart(fileName);
  return std::wstring(fileName.substr(0, cut)) + L"_points_" + std::to_wstring(number);
}

OccupationFolderResult CreateOccupationFiles(std::wstring_view folder, std::wstring_view fileName,
                                             const MarkerPointArray& points,
                                             const MarkingProgress& progress,
                                             platform::FileSystem& fileSystem) {
  const std::wstring inputPath = platform::JoinPath(folder, fileName);
  if (points.empty()) {
    throw Error(L"No marker points to split \"" + inputPath + L"\" by. Nothing was written.");
  }
  DL_ReadFile input(fileSystem);
  const ObservationInput opened = OpenObservationInput(folder, fileName, fileSystem, input);
  const std::size_t cut = ExtensionStart(fileName);
  PublishedOutput occupations(*opened.folder, PublishedOutput::Kind::Folder,
                              std::wstring(fileName.substr(0, cut)) + L"_points");

  OccupationFolderResult result;
  try {
    OccupationFilesOutput output(occupations, std::wstring(fileName.substr(cut)), inputPath);
    MarkingPass pass(input, opened.firstLine, opened.form, output, points, /*onlyPoint=*/true,
                     progress);
    pass.CopyHeader();
    pass.MarkDataSection();
    output.Finish();
    result.points = Results(points, pass.Marks(), output.Files());
    WriteOccupationsCsv(occupations, points, result.points);
    result.inputGrew = input.GrewWhileRead();
    result.inputLengthAtOpen = input.FileLength();
    result.path = occupations.Publish(
        [fileName](unsigned long long number) { return OccupationFolderName(fileName, number); });
  } catch (const MarkingPass::Cancelled&) {
    throw MarkingCancelled(DescribeFolderDiscard(occupations.TemporaryPath(), occupations.Discard()));
  } catch (const MarkingPass::LoneCarriageReturns&) {
    const std::wstring discarded =
        DescribeFolderDiscard(occupations.TemporaryPath(), occupations.Discard());
    throw Error(L"\"" + inputPath +
                L"\" ends the lines of its data section with CR alone (no line feed), so its "
                L"epochs cannot be told apart; it was not split. " + discarded);
  } catch (const Error& error) {
    const std::wstring discarded =
        DescribeFolderDiscard(occupations.TemporaryPath(), occupations.Discard());
    throw Error(EndedWith(error.message(), discarded));
  }
  return result;
}

}  // namespace orvane

#include "rinex/OccupationFilesWriter.h"

#include "core/DL_ReadFile.h"
#include "core/Error.h"
#include "core/platform/BufferedOutput.h"
#include "core/platform/Path.h"
#include "rinex/MarkingPass.h"
#include "rinex/MarkingTexts.h"
#include "rinex/OccupationFilesOutput.h"
#include "rinex/OccupationHeader.h"
#include "rinex/OccupationsCsv.h"

namespace orvane {
namespace {

// What the user learns of the folder after a failure: it was removed, or why not. article:
// "the" or "The", as the sentence needs.
std::wstring DescribeRemoval(std::wstring_view article, const std::wstring& folder,
                             std::error_code removalError) {
  const std::wstring what = std::wstring(article) + L" incomplete folder \"" + folder + L"\"";
  return removalError ? what + L" could not be removed: " + DescribeError(removalError)
                      : what + L" was removed with everything in it.";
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

void WriteOccupationsCsv(OccupationFolder& folder, const MarkerPointArray& points,
                         const std::vector<PointOccupation>& results) {
  platform::BufferedOutput csv;
  folder.CreateFile(kOccupationsCsvName, csv);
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

OccupationFolderResult CreateOccupationFiles(std::wstring_view folder, std::wstring_view fileName,
                                             const MarkerPointArray& points,
                                             const MarkingProgress& progress,
                                             platform::FileSystem& fileSystem) {
  const std::wstring inputPath = platform::JoinPath(folder, fileName);
  // The input and the new folder are reached through the handle of their folder.
  std::error_code folderError;
  const std::unique_ptr<platform::Folder> parent = fileSystem.OpenFolder(folder, folderError);
  if (!parent) {
    throw FileError(L"Cannot open the observation file", inputPath,
                    DescribeOpenError(folderError));
  }
  DL_ReadFile input(fileSystem);
  if (input.Open(*parent, fileName) == 0) {
    throw FileError(L"Cannot open the observation file", inputPath,
                    DescribeOpenError(input.OpenError()));
  }
  if (points.empty()) {
    throw Error(L"No marker points to split \"" + inputPath + L"\" by: no folder was made.");
  }
  OccupationFolder occupations(*parent, fileName);
  OccupationFolderResult result{occupations.Path(), {}, 0};
  try {
    const std::size_t cut = fileName.size() >= 4 ? fileName.size() - 4 : 0;
    OccupationFilesOutput output(occupations, std::wstring(fileName.substr(cut)), inputPath);
    MarkingPass pass(input, output, points, /*onlyPoint=*/true, progress);
    pass.CopyHeader();
    pass.MarkDataSection();
    output.Finish();
    result.points = Results(points, pass.Marks(), output.Files());
    WriteOccupationsCsv(occupations, points, result.points);
    result.undeliveredInputBytes = input.UndeliveredBytes();
    occupations.Complete();
  } catch (const MarkingPass::Cancelled&) {
    throw Error(L"Cancelled: " + DescribeRemoval(L"the", result.path, occupations.Discard()));
  } catch (const Error& error) {
    const std::wstring& message = error.message();
    const bool sentenceEnded = !message.empty() && message.back() == L'.';
    throw Error(message + (sentenceEnded ? L" " : L". ") +
                DescribeRemoval(L"The", result.path, occupations.Discard()));
  }
  result.path = occupations.Path();
  return result;
}

}  // namespace orvane

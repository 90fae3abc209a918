#include "rinex/MarkedObsWriter.h"

#include "core/DL_ReadFile.h"
#include "core/platform/BufferedOutput.h"
#include "core/platform/Path.h"
#include "rinex/MarkedCopyOutput.h"
#include "rinex/MarkingPass.h"
#include "rinex/RinexVersion.h"

namespace orvane {

MarkingCancelled::MarkingCancelled(const std::wstring& outputPath, std::error_code removalError)
    : Error(DescribeCancellation(outputPath, removalError)) {}

MarkedObsFile CreateMarkedObsFile(std::wstring_view folder, std::wstring_view fileName,
                                  const MarkerPointArray& points, double headerAntennaHeight,
                                  bool onlyPoint, const MarkingProgress& progress,
                                  platform::FileSystem& fileSystem) {
  const std::wstring inputPath = platform::JoinPath(folder, fileName);
  DL_ReadFile input(fileSystem);
  if (input.Open(inputPath) == 0) {
    throw FileError(L"Cannot open the observation file", inputPath,
                    DescribeOpenError(input.OpenError()));
  }
  // The first line tells the version, and a file Orvane cannot read is refused before
  // any output exists. The pass takes the line over from here.
  const std::string_view firstLine = input.NextPiece();
  const ObsFileFormat format = DetectObsFileFormat(firstLine);
  if (!IsReadableObsFile(format)) {
    throw Error(DescribeUnreadableObsFile(inputPath, format));
  }
  const RecordForm form = RecordFormOf(format);

  platform::BufferedOutput output;
  MarkedObsFile result{CreateFirstFreeOutputFile(folder, fileName, fileSystem, output), {}};

  MarkedCopyOutput copy(output, headerAntennaHeight, form);
  MarkingPass pass(input, firstLine, form, copy, points, onlyPoint, progress);
  try {
    pass.CopyHeader();
    if (points.empty()) {
      output.Close();
      throw Error(L"No marker points to mark: \"" + result.path +
                  L"\" holds the header of the observation file only.");
    }
    pass.MarkDataSection();
    result.points = pass.Marks();
  } catch (const MarkingPass::Cancelled&) {
    output.Abandon();
    // This command created the file a moment ago: nobody else's work is removed.
    throw MarkingCancelled(result.path, fileSystem.Remove(result.path));
  }
  output.Close();
  return result;
}

}  // namespace orvane

#include "rinex/marking/ObservationInput.h"

#include "core/Error.h"
#include "core/platform/Path.h"
#include "rinex/compressed/CompressedNames.h"

namespace orvane {

ObservationInput OpenObservationInput(std::wstring_view folder, std::wstring_view fileName,
                                      platform::FileSystem& fileSystem, DL_ReadFile& input) {
  const std::wstring inputPath = platform::JoinPath(folder, fileName);
  if (fileName.find(platform::kPathSeparator) != std::wstring_view::npos) {
    throw FileError(L"Cannot open the observation file", inputPath,
                    std::make_error_code(std::errc::invalid_argument));
  }
  std::error_code error;
  ObservationInput opened;
  opened.folder = fileSystem.OpenFolder(folder, error);
  std::unique_ptr<platform::ReadableFile> file;
  if (opened.folder) {
    file = opened.folder->OpenForReading(fileName, error);
  }
  if (error) {
    throw FileError(L"Cannot open the observation file", inputPath, DescribeOpenError(error));
  }
  input.Open(OpenObservationText(std::move(file), inputPath, opened.layers));
  opened.plainName = PlainObservationName(fileName, opened.layers);
  opened.firstLine = input.NextPiece();
  const ObsFileFormat format = DetectObsFileFormat(opened.firstLine);
  if (!IsReadableObsFile(format)) {
    throw Error(DescribeUnreadableObsFile(inputPath, format) + L" Nothing was written.");
  }
  opened.form = RecordFormOf(format);
  return opened;
}

}  // namespace orvane

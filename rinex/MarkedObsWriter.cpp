#include "rinex/MarkedObsWriter.h"

#include "core/DL_ReadFile.h"
#include "core/PublishedOutput.h"
#include "core/platform/Path.h"
#include "rinex/MarkedCopyOutput.h"
#include "rinex/MarkingPass.h"

#include <memory>

namespace orvane {
namespace {

// Opens the folder and the input in it; throws naming the input when either fails.
std::unique_ptr<platform::Folder> OpenInput(std::wstring_view folder, std::wstring_view fileName,
                                            platform::FileSystem& fileSystem, DL_ReadFile& input) {
  const std::wstring inputPath = platform::JoinPath(folder, fileName);
  if (fileName.find(platform::kPathSeparator) != std::wstring_view::npos) {
    throw FileError(L"Cannot open the observation file", inputPath,
                    std::make_error_code(std::errc::invalid_argument));
  }
  std::error_code error;
  std::unique_ptr<platform::Folder> inputFolder = fileSystem.OpenFolder(folder, error);
  if (inputFolder && input.Open(*inputFolder, fileName) == 0) {
    error = input.OpenError();
  }
  if (error) {
    throw FileError(L"Cannot open the observation file", inputPath, DescribeOpenError(error));
  }
  return inputFolder;
}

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
  const std::unique_ptr<platform::Folder> inputFolder =
      OpenInput(folder, fileName, fileSystem, input);
  PublishedOutput output(*inputFolder, PublishedOutput::Kind::File, fileName);

  MarkedObsFile result;
  try {
    MarkedCopyOutput copy(output.File(), headerAntennaHeight);
    MarkingPass pass(input, copy, points, onlyPoint, progress);
    pass.CopyHeader();
    pass.MarkDataSection();
    result.points = pass.Marks();
    result.undeliveredInputBytes = input.UndeliveredBytes();
    result.inputGrew = input.GrewWhileRead();
    result.inputLengthAtOpen = input.FileLength();
    result.path = output.Publish(
        [fileName](unsigned long long number) { return OutputName(fileName, number); });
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

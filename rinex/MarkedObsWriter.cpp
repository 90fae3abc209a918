#include "rinex/MarkedObsWriter.h"

#include "core/DL_ReadFile.h"
#include "core/Error.h"
#include "core/platform/BufferedOutput.h"
#include "core/platform/Path.h"
#include "rinex/MarkingRules.h"
#include "rinex/ObsLines.h"
#include "rinex/ObsRecords.h"

namespace orvane {
namespace {

// Columns that decide what a line is: the label ends in 80, the epoch time in 26.
constexpr std::size_t kHeaderColumns = 80;
constexpr std::size_t kEpochColumns = 26;

std::wstring OutputCandidate(std::wstring_view folder, std::wstring_view fileName,
                             unsigned long long number) {
  const std::size_t cut = fileName.size() >= 4 ? fileName.size() - 4 : 0;
  return platform::JoinPath(folder, fileName.substr(0, cut)) + L"_" + std::to_wstring(number) +
         std::wstring(fileName.substr(cut));
}

// Creates the first free output file. A name taken between the test and the creation
// (another program, another instance) makes the search start again, and the name now
// taken is passed over: nothing is replaced.
std::wstring CreateOutputFile(std::wstring_view folder, std::wstring_view fileName,
                              platform::FileSystem& fileSystem, platform::BufferedOutput& output) {
  for (;;) {
    std::wstring path = MakeOutputPath(folder, fileName, fileSystem);
    const std::error_code error = output.CreateNew(fileSystem, path);
    if (!error) {
      return path;
    }
    if (error != std::errc::file_exists) {
      throw FileError(L"Cannot create the output file", path, error);
    }
  }
}

// One run over the input: the header, then the data section against the points.
class MarkingPass {
public:
  // Thrown out of the pass when progress asks to stop.
  struct Cancelled {};

  MarkingPass(DL_ReadFile& input, platform::BufferedOutput& output, const MarkerPointArray& points,
              bool onlyPoint, std::vector<PointMarking>& marks, const MarkingProgress& progress)
      : input_(input),
        output_(output),
        onlyPoint_(onlyPoint),
        rules_(points, marks),
        progress_(progress) {}

  // Copies the header with its antenna records replaced; false when the input ends
  // before an END OF HEADER line.
  bool CopyHeader(double headerAntennaHeight) {
    const std::string antennaRecord = HeaderAntennaRecord(headerAntennaHeight);
    for (std::string_view line = NextLine(); !line.empty(); line = NextLine()) {
      const std::wstring_view label = HeaderLabel(TextViewPrefix(line, kHeaderColumns, text_));
      if (IsEndOfHeaderLabel(label)) {
        Copy(line);
        FlushCopies();
        return true;
      }
      if (LabelEquals(label, kAntennaDeltaLabel)) {
        Insert(antennaRecord);
      } else {
        Copy(line);
      }
    }
    FlushCopies();
    return false;
  }

  // Marks the occupations in the data section, then copies the tail.
  void MarkDataSection() {
    std::string_view line = NextLine();
    for (; !line.empty(); line = NextLine()) {
      if (!rules_.PointsLeft()) {
        break;  // every point is done: the line is pending
      }
      if (!IsEpochPiece(line, text_)) {
        if (!onlyPoint_ || rules_.InOccupation()) {
          Copy(line);
        }
      } else if (!HandleEpoch(line, ParseEpochLine(TextViewPrefix(line, kEpochColumns, text_)))) {
        break;
      }
    }
    rules_.Finish();
    if (!onlyPoint_) {
      for (; !line.empty(); line = NextLine()) {
        Copy(line);
      }
    }
    FlushCopies();
  }

  // Writes out the lines copied but not yet written.
  void FlushCopies() {
    if (!copies_.empty()) {
      output_.Write(copies_);
      copies_ = {};
    }
  }

  // Tells progress that the whole input is handled.
  void ReportDone() {
    if (progress_ && !progress_(input_.FileLength(), input_.FileLength())) {
      throw Cancelled{};
    }
  }

private:
  std::string_view NextLine() {
    const std::string_view line = input_.NextPiece([this] { FlushCopies(); });
    bytesDone_ += line.size();
    if (bytesDone_ >= nextReport_ && progress_) {
      nextReport_ = bytesDone_ + kProgressStep;
      if (!progress_(bytesDone_, input_.FileLength())) {
        throw Cancelled{};
      }
    }
    return line;
  }

  // Writes what the rules ask for the epoch; false when no point is left (the epoch
  // line is pending then).
  bool HandleEpoch(std::string_view line, const EpochTime& epoch) {
    const EpochStep step = rules_.Step(epoch);
    if (!step.pointLeft) {
      return false;
    }
    if (step.openOccupation != nullptr) {
      Insert(NewSiteOccupationEvent(*step.openOccupation));
    }
    if (step.startMoving) {
      Insert(StartMovingEvent());
    }
    if (step.copyAlways) {
      Copy(line);
    } else {
      CopyUnlessOnlyPoint(line);
    }
    return true;
  }

  void CopyUnlessOnlyPoint(std::string_view line) {
    if (!onlyPoint_) {
      Copy(line);
    }
  }

  // Copies a line of the input. Lines that follow each other in the reader's chunk are
  // written together, straight from the chunk.
  void Copy(std::string_view line) {
    if (copies_.data() + copies_.size() == line.data()) {
      copies_ = {copies_.data(), copies_.size() + line.size()};
    } else {
      FlushCopies();
      copies_ = line;
    }
  }

  // Writes a record of our own after the lines copied so far.
  void Insert(std::string_view record) {
    FlushCopies();
    output_.Write(record);
  }

  DL_ReadFile& input_;
  platform::BufferedOutput& output_;
  const bool onlyPoint_;
  MarkingRules rules_;
  const MarkingProgress& progress_;
  std::uint64_t bytesDone_ = 0;
  std::uint64_t nextReport_ = kProgressStep;
  std::wstring text_;  // the text view of the current line
  std::string_view copies_;  // input lines copied and not yet written, still in the chunk
};

}  // namespace

std::wstring MakeOutputPath(std::wstring_view folder, std::wstring_view fileName,
                           platform::FileSystem& fileSystem) {
  for (unsigned long long number = 0;; ++number) {
    std::wstring path = OutputCandidate(folder, fileName, number);
    if (!fileSystem.Exists(path)) {
      return path;
    }
  }
}

MarkingCancelled::MarkingCancelled(const std::wstring& outputPath, std::error_code removalError)
    : Error(removalError ? L"Cancelled: the incomplete output file \"" + outputPath +
                               L"\" could not be removed: " + DescribeError(removalError)
                         : L"Cancelled: the incomplete output file \"" + outputPath +
                               L"\" was removed.") {}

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
  platform::BufferedOutput output;
  MarkedObsFile result{CreateOutputFile(folder, fileName, fileSystem, output),
                       std::vector<PointMarking>(points.size())};

  MarkingPass pass(input, output, points, onlyPoint, result.points, progress);
  try {
    const bool headerEnded = pass.CopyHeader(headerAntennaHeight);
    if (points.empty()) {
      output.Close();
      throw Error(L"No marker points to mark: \"" + result.path +
                  L"\" holds the header of the observation file only.");
    }
    if (headerEnded) {
      pass.MarkDataSection();
    } else {
      for (PointMarking& mark : result.points) {
        mark.outcome = MarkingOutcome::NoDataSection;
      }
    }
    pass.ReportDone();
    result.undeliveredInputBytes = input.UndeliveredBytes();
  } catch (const MarkingPass::Cancelled&) {
    output.Abandon();
    // This command created the file a moment ago: nobody else's work is removed.
    throw MarkingCancelled(result.path, fileSystem.Remove(result.path));
  }
  output.Close();
  return result;
}

std::wstring DescribeUndeliveredBytes(std::wstring_view inputPath, std::uint64_t bytes) {
  return L"\"" + std::wstring(inputPath) + L"\" holds NUL bytes: " + std::to_wstring(bytes) +
         L" bytes from them to the end of their 38,560-byte blocks were not copied.";
}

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

}  // namespace orvane

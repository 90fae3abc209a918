#pragma once
// The skeleton that every run of the marking pass shares: the marked copy, the folder of
// occupations, the timeline's scan and the check. It opens the observation file
// (ObservationInput.h), runs the pass (MarkingPass.h) into the caller's output, lets the
// caller finish (publish) inside the same guard, and on any failure has the caller's
// output discarded before the error goes on, so that nothing incomplete is left.
//
// Errors: those of OpenObservationInput from the constructor; from Run, MarkingCancelled
// when progress cancelled, and orvane::Error for everything else, both carrying the text
// the caller's discard gave of what became of the output.

#include "core/DL_ReadFile.h"
#include "core/Error.h"
#include "core/GPSMarkerPoint.h"
#include "core/platform/FileSystem.h"
#include "rinex/marking/MarkingOutcome.h"
#include "rinex/marking/MarkingOutput.h"
#include "rinex/marking/MarkingProgress.h"
#include "rinex/marking/ObservationInput.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Thrown when progress cancelled a run; what became of its output is in discarded():
// "Nothing was written." or why an incomplete temporary output stays.
class MarkingCancelled : public Error {
public:
  explicit MarkingCancelled(std::wstring discarded);
  const std::wstring& discarded() const noexcept { return discarded_; }

private:
  std::wstring discarded_;
};

// What a run read.
struct MarkingRunResult {
  std::vector<PointMarking> points;  // one per input point, in array order
  // The input grew while it was read (a receiver still logging): only its length at
  // opening, inputLengthAtOpen bytes, was read.
  bool inputGrew = false;
  std::uint64_t inputLengthAtOpen = 0;
};

class MarkingRun {
public:
  // Opens folder/fileName; fileSystem must outlive the run.
  MarkingRun(std::wstring_view folder, std::wstring_view fileName,
             platform::FileSystem& fileSystem);
  MarkingRun(const MarkingRun&) = delete;
  MarkingRun& operator=(const MarkingRun&) = delete;

  // The folder the input was opened through: outputs are created there.
  platform::Folder& InputFolder() { return *opened_.folder; }
  RecordForm Form() const noexcept { return opened_.form; }
  // The name of the text read (the file's name, or its decompressed name): outputs are
  // named after it.
  const std::wstring& PlainName() const noexcept { return opened_.plainName; }
  const std::wstring& InputPath() const noexcept { return inputPath_; }

  // What a caller does around the pass. finish runs after the pass, inside the guard;
  // discard removes the incomplete output and says what became of it ("Nothing was
  // written." ...), empty when there is none to remove.
  struct Steps {
    std::function<void(const MarkingRunResult&)> finish;
    std::function<std::wstring()> discard;
    // The end of the sentence for an input whose lines end in CR alone: "it was not
    // marked", "it was not split".
    std::wstring_view notDone = L"it was not read";
  };

  // Runs the pass once over the input into output (both must outlive the call).
  MarkingRunResult Run(MarkingOutput& output, const MarkerPointArray& points, bool onlyPoint,
                       const MarkingProgress& progress, const Steps& steps);

private:
  std::wstring inputPath_;
  DL_ReadFile input_;
  ObservationInput opened_;
};

// An output that writes nothing: a run into it only judges the points (the check).
class DiscardingOutput final : public MarkingOutput {
public:
  void CopyLine(std::string_view) override {}
  void ReplaceAntennaRecord() override {}
  void OpenOccupation(const GPSMarkerPoint&) override {}
  void StartMoving() override {}
  void ReleaseLines() override {}
};

// What marking the observation file at path would do with each point, without writing
// anything: the verdicts of `check`. Errors as MarkingRun's.
MarkingRunResult JudgeOccupations(std::wstring_view path, const MarkerPointArray& points,
                                  const MarkingProgress& progress = {},
                                  platform::FileSystem& fileSystem = platform::SystemFileSystem());

}  // namespace orvane

#include "rinex/marking/MarkingRun.h"

#include "core/platform/Path.h"
#include "rinex/marking/MarkingPass.h"

namespace orvane {
namespace {

// message, then what became of the output, as one text.
std::wstring EndedWith(const std::wstring& message, const std::wstring& discarded) {
  if (discarded.empty()) {
    return message;
  }
  return message + (!message.empty() && message.back() == L'.' ? L" " : L". ") + discarded;
}

}  // namespace

MarkingCancelled::MarkingCancelled(std::wstring discarded)
    : Error(L"Cancelled: " + discarded), discarded_(std::move(discarded)) {}

MarkingRun::MarkingRun(std::wstring_view folder, std::wstring_view fileName,
                       platform::FileSystem& fileSystem)
    : inputPath_(platform::JoinPath(folder, fileName)),
      input_(fileSystem),
      opened_(OpenObservationInput(folder, fileName, fileSystem, input_)) {}

MarkingRunResult MarkingRun::Run(MarkingOutput& output, const MarkerPointArray& points,
                                 bool onlyPoint, const MarkingProgress& progress,
                                 const Steps& steps) {
  const auto discard = [&steps] { return steps.discard ? steps.discard() : std::wstring(); };
  MarkingRunResult result;
  try {
    MarkingPass pass(input_, opened_.firstLine, opened_.form, output, points, onlyPoint,
                     progress);
    pass.CopyHeader();
    pass.MarkDataSection();
    result.points = pass.Marks();
    result.inputGrew = input_.GrewWhileRead();
    result.inputLengthAtOpen = input_.FileLength();
    if (steps.finish) {
      steps.finish(result);
    }
  } catch (const MarkingPass::Cancelled&) {
    throw MarkingCancelled(discard());
  } catch (const MarkingPass::LoneCarriageReturns&) {
    throw Error(EndedWith(L"\"" + inputPath_ +
                              L"\" ends the lines of its data section with CR alone (no line "
                              L"feed), so its epochs cannot be told apart; " +
                              std::wstring(steps.notDone) + L".",
                          discard()));
  } catch (const MarkingCancelled&) {
    throw;
  } catch (const Error& error) {
    throw Error(EndedWith(error.message(), discard()));
  }
  return result;
}

MarkingRunResult JudgeOccupations(std::wstring_view path, const MarkerPointArray& points,
                                  const MarkingProgress& progress,
                                  platform::FileSystem& fileSystem) {
  const auto [folder, fileName] = platform::SplitPath(path);
  MarkingRun run(folder, fileName, fileSystem);
  DiscardingOutput output;
  return run.Run(output, points, /*onlyPoint=*/true, progress, {});
}

}  // namespace orvane

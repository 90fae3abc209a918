#include "cli/Commands.h"

#include "cli/AntennaNotesText.h"
#include "cli/OccupationTable.h"
#include "cli/Output.h"
#include "cli/PointListing.h"
#include "core/Error.h"
#include "core/NumberText.h"
#include "core/RW5PointReader.h"
#include "core/platform/AsciiText.h"
#include "core/platform/BufferedOutput.h"
#include "core/platform/Interrupt.h"
#include "core/platform/Path.h"
#include "core/platform/Process.h"
#include "core/platform/TextCodec.h"
#include "rinex/marking/MarkedObsWriter.h"
#include "rinex/marking/MarkingRun.h"
#include "rinex/occupations/OccupationFilesWriter.h"
#include "timeline/PictureFile.h"
#include "timeline/SvgWriter.h"
#include "timeline/TimeOffset.h"
#include "timeline/TimelineFiles.h"

#include <exception>
#include <new>
#include <string>

namespace orvane::cli {
namespace {

// Loads the field book into reader; false (with the reason on standard error) when it
// cannot be opened.
bool LoadFieldBook(std::wstring_view fieldBook, RW5PointReader& reader) {
  if (reader.Load(fieldBook) == 0) {
    ReportError(L"cannot open the field book \"" + std::wstring(fieldBook) +
                L"\": " + DescribeOpenError(reader.OpenError()));
    return false;
  }
  return true;
}

// One warning line on standard error per finding of the field book's check.
void ReportFindings(std::wstring_view fieldBook, const RW5PointReader& reader) {
  for (const FieldBookFinding& finding : reader.Findings()) {
    ReportError(L"warning: " + std::wstring(fieldBook) + L": " + finding.text);
  }
}

// Said when a field book holds no point: the user named the book, so the book is named.
std::wstring NoPointsMessage(std::wstring_view fieldBook) {
  return L"the field book \"" + std::wstring(fieldBook) + L"\" holds no GPS occupation";
}

// Reports the exception being handled on standard error and returns exit status 1.
// file: the file being worked on, named when the exception does not name one;
// consequence: added to the out-of-memory message (empty, or what was left undone).
int ReportFailure(std::wstring_view file, std::wstring_view consequence = {}) {
  try {
    throw;
  } catch (const Error& error) {
    ReportError(error.message());
  } catch (const std::bad_alloc&) {
    ReportError(L"out of memory while working on \"" + std::wstring(file) + L"\"" +
                std::wstring(consequence));
  } catch (const std::exception& error) {
    ReportError(L"unexpected failure while working on \"" + std::wstring(file) +
                L"\": " + platform::DecodeText(error.what()));
  }
  return 1;
}

constexpr std::wstring_view kPngHelper = L"orvane-timeline-png";

// Reports an interrupt that stopped the work: what became of the output, then the exit
// status that names the signal.
int ReportInterrupt(std::wstring_view discarded) {
  const int signalNumber = platform::InterruptRequest();
  ReportError(L"interrupted by signal " + std::to_wstring(signalNumber) + L": " +
              std::wstring(discarded));
  return 128 + signalNumber;
}

}  // namespace

bool HasExtension(std::wstring_view name, std::wstring_view extension) {
  if (name.size() <= extension.size()) {
    return false;
  }
  return EqualsIgnoringAsciiCase(name.substr(name.size() - extension.size()), extension);
}

int DrawTimeline(std::wstring_view fieldBook, std::wstring_view observationFile,
                 std::wstring_view output, int timeOffsetMinutes) {
  platform::CatchInterruptRequests();
  const auto keepGoing = [] { return platform::InterruptRequest() == 0; };
  try {
    std::string picture;
    if (HasExtension(output, L".png")) {
      // The helper draws and hands the PNG's bytes back; the file is written here, as
      // every output is. The paths are its only arguments: no name can be an option.
      const std::wstring helper = platform::JoinPath(platform::ProgramFolder(), kPngHelper);
      const platform::ProgramRun run =
          platform::RunProgramReadingOutput(helper,
                                            {std::wstring(fieldBook), std::wstring(observationFile),
                                             timeline::FormatTimeOffset(timeOffsetMinutes)},
                                            picture);
      if (run.startError) {
        ReportError(L"cannot write PNG pictures: the helper \"" + helper +
                    L"\" could not be started: " + DescribeError(run.startError) +
                    L" (it is built with the window; SVG needs no helper)");
        return 1;
      }
      if (!keepGoing()) {
        return ReportInterrupt(L"Nothing was written.");
      }
      if (run.exitStatus != 0) {
        return 1;  // the helper has said what went wrong
      }
    } else {
      timeline::TimelineData data =
          timeline::LoadTimeline(fieldBook, observationFile,
                                 [&](std::uint64_t, std::uint64_t) { return keepGoing(); });
      data.timeOffsetMinutes = timeOffsetMinutes;
      if (data.epochs.impossibleEpochs > 0) {
        ReportError(L"warning: " +
                    timeline::DescribeImpossibleEpochs(observationFile, data.epochs));
      }
      picture = timeline::SceneSvg(timeline::ExportScene(data), data);
    }
    ReportPublished(timeline::SavePicture(output, picture, keepGoing));
    return 0;
  } catch (const MarkingCancelled& cancelled) {
    return ReportInterrupt(cancelled.discarded());
  } catch (const std::exception&) {
    return ReportFailure(observationFile, L": nothing was written.");
  }
}

int PrintPoints(std::wstring_view fieldBook) {
  try {
    // The whole book is read before a line is listed: a book that cannot be read whole
    // lists nothing.
    RW5PointReader reader;
    if (!LoadFieldBook(fieldBook, reader)) {
      return 1;
    }
    if (reader.m_points.empty()) {
      ReportError(NoPointsMessage(fieldBook));
    }
    PointListing listing(stdout);
    for (const GPSMarkerPoint& point : reader.m_points) {
      listing.Add(point);
    }
    listing.Flush();
    ReportFindings(fieldBook, reader);
    return 0;
  } catch (const std::exception&) {
    return ReportFailure(fieldBook);
  }
}

int CheckFieldBook(std::wstring_view fieldBook, std::wstring_view observationFile) {
  std::wstring_view file = fieldBook;  // the one being worked on
  try {
    RW5PointReader reader;
    if (!LoadFieldBook(fieldBook, reader)) {
      return 1;
    }
    file = observationFile;
    const std::vector<PointMarking> marks =
        observationFile.empty() ? std::vector<PointMarking>{}
                                : JudgeOccupations(observationFile, reader.m_points).points;
    WriteLine(stdout, L"Field book " + std::wstring(fieldBook) + L": " +
                          std::to_wstring(reader.m_points.size()) +
                          (reader.m_points.size() == 1 ? L" occupation" : L" occupations"));
    if (!observationFile.empty()) {
      WriteLine(stdout, L"Observation file " + std::wstring(observationFile));
    }
    WriteLine(stdout, L"Header antenna height(m) " + FormatFixed(HeaderAntennaHeight(reader), 4));
    WriteLine(stdout, L"");
    for (const std::wstring& line : FormatOccupationTable(reader, marks)) {
      WriteLine(stdout, line);
    }
    WriteLine(stdout, L"");
    if (const std::vector<std::wstring> notes = FormatAntennaNotes(reader); !notes.empty()) {
      for (const std::wstring& line : notes) {
        WriteLine(stdout, line);
      }
      WriteLine(stdout, L"");
    }
    if (reader.Findings().empty()) {
      WriteLine(stdout, L"No findings.");
    } else {
      WriteLine(stdout, L"Findings: " + std::to_wstring(reader.Findings().size()));
      for (const FieldBookFinding& finding : reader.Findings()) {
        WriteLine(stdout, finding.text);
      }
    }
    return 0;
  } catch (const std::exception&) {
    return ReportFailure(file);
  }
}

namespace {

// Loads the field book, then runs write(reader, folder, fileName, progress) on the
// observation file: the part mark and split share. SIGINT and SIGTERM stop the writer at
// its next progress report, so that its temporary output is removed rather than left
// behind; the exit status then says which signal it was.
template <typename Write>
int WriteFromFieldBook(std::wstring_view fieldBook, std::wstring_view observationFile,
                       const Write& write) {
  std::wstring_view file = fieldBook;  // the one being worked on
  try {
    RW5PointReader reader;
    if (!LoadFieldBook(fieldBook, reader)) {
      return 1;
    }
    if (reader.m_points.empty()) {
      ReportError(NoPointsMessage(fieldBook) + L": nothing was written.");
      return 1;
    }
    file = observationFile;
    const auto [folder, fileName] = platform::SplitPath(observationFile);
    platform::CatchInterruptRequests();
    write(reader, folder, fileName, [](std::uint64_t, std::uint64_t) {
      return platform::InterruptRequest() == 0;
    });
    return 0;
  } catch (const MarkingCancelled& cancelled) {
    return ReportInterrupt(cancelled.discarded());
  } catch (const std::exception&) {
    return ReportFailure(file, L": nothing was written.");
  }
}

}  // namespace

int MarkObservationFile(std::wstring_view fieldBook, std::wstring_view observationFile,
                        bool onlyPoint) {
  return WriteFromFieldBook(
      fieldBook, observationFile,
      [&](const RW5PointReader& reader, const std::wstring& folder, const std::wstring& fileName,
          const MarkingProgress& progress) {
        const MarkedObsFile marked = CreateMarkedObsFile(
            folder, fileName, reader.m_points, HeaderAntennaHeight(reader), onlyPoint, progress);
        if (marked.inputGrew) {
          ReportError(L"warning: " + DescribeGrownInput(observationFile, marked.inputLengthAtOpen));
        }
        ReportPublished(marked.path);
        for (std::size_t i = 0; i < marked.points.size(); ++i) {
          WriteLine(stdout, L"Point " + WithoutLineEnds(reader.m_points[i].name) + L": " +
                                DescribeOutcome(marked.points[i].outcome));
        }
      });
}

int SplitObservationFile(std::wstring_view fieldBook, std::wstring_view observationFile) {
  return WriteFromFieldBook(
      fieldBook, observationFile,
      [&](const RW5PointReader& reader, const std::wstring& folder, const std::wstring& fileName,
          const MarkingProgress& progress) {
        const OccupationFolderResult split =
            CreateOccupationFiles(folder, fileName, reader.m_points, progress);
        if (split.inputGrew) {
          ReportError(L"warning: " + DescribeGrownInput(observationFile, split.inputLengthAtOpen));
        }
        ReportPublished(split.path);
        for (std::size_t i = 0; i < split.points.size(); ++i) {
          const PointOccupation& point = split.points[i];
          std::wstring line = L"Point " + WithoutLineEnds(reader.m_points[i].name) + L": " +
                              DescribeOutcome(point.marking.outcome);
          if (!point.fileName.empty()) {
            line += L"; file " + point.fileName;
          }
          WriteLine(stdout, line);
        }
      });
}

}  // namespace orvane::cli

#include "cli/Commands.h"

#include "cli/Output.h"
#include "core/Error.h"
#include "core/PointBlock.h"
#include "core/RW5PointReader.h"
#include "core/platform/BufferedOutput.h"
#include "core/platform/Path.h"
#include "core/platform/Process.h"
#include "rinex/MarkedObsWriter.h"
#include "timeline/SvgWriter.h"
#include "timeline/TimelineFiles.h"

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

// The folder part of path ("." when it has none) and its file name.
std::pair<std::wstring, std::wstring> SplitPath(std::wstring_view path) {
  const std::size_t slash = path.rfind(L'/');
  if (slash == std::wstring_view::npos) {
    return {L".", std::wstring(path)};
  }
  const std::wstring_view folder = path.substr(0, slash);
  return {folder.empty() ? L"/" : std::wstring(folder), std::wstring(path.substr(slash + 1))};
}

constexpr std::wstring_view kPngHelper = L"orvane-timeline-png";

wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

void WriteNewFile(std::wstring_view path, std::string_view bytes) {
  platform::BufferedOutput output;
  const std::error_code error = output.CreateNew(platform::SystemFileSystem(), path);
  if (error) {
    throw FileError(L"Cannot create the picture", path, DescribeError(error));
  }
  output.Write(bytes);
  output.Close();
}

}  // namespace

bool HasExtension(std::wstring_view name, std::wstring_view extension) {
  if (name.size() <= extension.size()) {
    return false;
  }
  const std::wstring_view tail = name.substr(name.size() - extension.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (AsciiLower(tail[i]) != AsciiLower(extension[i])) {
      return false;
    }
  }
  return true;
}

int DrawTimeline(std::wstring_view fieldBook, std::wstring_view observationFile,
                 std::wstring_view output) {
  try {
    if (HasExtension(output, L".png")) {
      const std::wstring helper = platform::JoinPath(platform::ProgramFolder(), kPngHelper);
      const platform::ProgramRun run = platform::RunProgram(
          helper, {std::wstring(fieldBook), std::wstring(observationFile), std::wstring(output)});
      if (run.startError) {
        ReportError(L"cannot write PNG pictures: the helper \"" + helper +
                    L"\" could not be started: " + DescribeError(run.startError) +
                    L" (it is built with the window; SVG needs no helper)");
        return 1;
      }
      return run.exitStatus == 0 ? 0 : 1;  // the helper has said what went wrong
    }
    const timeline::TimelineData data = timeline::LoadTimeline(fieldBook, observationFile);
    WriteNewFile(output, timeline::SceneSvg(timeline::ExportScene(data), data));
    WriteLine(stdout, output);
    return 0;
  } catch (const Error& error) {
    ReportError(error.message());
    return 1;
  }
}

int PrintPoints(std::wstring_view fieldBook) {
  try {
    RW5PointReader reader;
    if (!LoadFieldBook(fieldBook, reader)) {
      return 1;
    }
    for (const GPSMarkerPoint& point : reader.m_points) {
      PointBlock block = FormatPointBlock(point);
      block[0] = WithoutLineEnds(block[0]);  // a name's line end would break the block
      for (const std::wstring& line : block) {
        WriteLine(stdout, line);
      }
    }
    return 0;
  } catch (const Error& error) {
    ReportError(error.message());
    return 1;
  }
}

int MarkObservationFile(std::wstring_view fieldBook, std::wstring_view observationFile,
                        bool onlyPoint) {
  try {
    RW5PointReader reader;
    if (!LoadFieldBook(fieldBook, reader)) {
      return 1;
    }
    const auto [folder, fileName] = SplitPath(observationFile);
    const MarkedObsFile marked = CreateMarkedObsFile(folder, fileName, reader.m_points,
                                                     reader.m_antennaHeight, onlyPoint);
    if (marked.undeliveredInputBytes > 0) {
      ReportError(L"warning: " +
                  DescribeUndeliveredBytes(observationFile, marked.undeliveredInputBytes));
    }
    WriteLine(stdout, marked.path);
    for (std::size_t i = 0; i < marked.points.size(); ++i) {
      WriteLine(stdout, L"Point " + WithoutLineEnds(reader.m_points[i].name) + L": " +
                            DescribeOutcome(marked.points[i].outcome));
    }
    return 0;
  } catch (const Error& error) {
    ReportError(error.message());
    return 1;
  }
}

}  // namespace orvane::cli

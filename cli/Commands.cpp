#include "cli/Commands.h"

#include "cli/Output.h"
#include "core/Error.h"
#include "core/PointBlock.h"
#include "core/RW5PointReader.h"
#include "rinex/MarkedObsWriter.h"
#include "rinex/OccupationFilesWriter.h"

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

// Said when a field book holds no point: the user named the book, so the book is named.
std::wstring NoPointsMessage(std::wstring_view fieldBook) {
  return L"the field book \"" + std::wstring(fieldBook) + L"\" holds no GPS occupation";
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

}  // namespace

int PrintPoints(std::wstring_view fieldBook) {
  try {
    RW5PointReader reader;
    if (!LoadFieldBook(fieldBook, reader)) {
      return 1;
    }
    if (reader.m_points.empty()) {
      ReportError(NoPointsMessage(fieldBook));
      return 0;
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
  } catch (const std::bad_alloc&) {
    ReportError(L"not enough memory to list the points of \"" + std::wstring(fieldBook) + L"\"");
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
    if (reader.m_points.empty()) {
      ReportError(NoPointsMessage(fieldBook) + L": nothing was written.");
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
  } catch (const std::bad_alloc&) {
    ReportError(L"not enough memory to mark \"" + std::wstring(observationFile) +
                L"\" with \"" + std::wstring(fieldBook) + L"\": nothing was written.");
    return 1;
  }
}

int SplitObservationFile(std::wstring_view fieldBook, std::wstring_view observationFile) {
  try {
    RW5PointReader reader;
    if (!LoadFieldBook(fieldBook, reader)) {
      return 1;
    }
    if (reader.m_points.empty()) {
      ReportError(NoPointsMessage(fieldBook) + L": nothing was written.");
      return 1;
    }
    const auto [folder, fileName] = SplitPath(observationFile);
    const OccupationFolderResult split = CreateOccupationFiles(folder, fileName, reader.m_points);
    if (split.undeliveredInputBytes > 0) {
      ReportError(L"warning: " +
                  DescribeUndeliveredBytes(observationFile, split.undeliveredInputBytes));
    }
    WriteLine(stdout, split.path);
    for (std::size_t i = 0; i < split.points.size(); ++i) {
      const PointOccupation& point = split.points[i];
      std::wstring line = L"Point " + WithoutLineEnds(reader.m_points[i].name) + L": " +
                          DescribeOutcome(point.marking.outcome);
      if (!point.fileName.empty()) {
        line += L"; file " + point.fileName;
      }
      WriteLine(stdout, line);
    }
    return 0;
  } catch (const Error& error) {
    ReportError(error.message());
    return 1;
  } catch (const std::bad_alloc&) {
    ReportError(L"not enough memory to split \"" + std::wstring(observationFile) +
                L"\" by \"" + std::wstring(fieldBook) + L"\": nothing was written.");
    return 1;
  }
}

}  // namespace orvane::cli

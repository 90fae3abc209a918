#include "cli/Commands.h"

#include "cli/Output.h"
#include "core/AsciiText.h"
#include "core/Error.h"
#include "core/PointBlock.h"
#include "core/RW5PointReader.h"
#include "core/platform/Path.h"
#include "core/platform/TextCodec.h"
#include "rinex/MarkedObsWriter.h"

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
  } catch (const std::exception&) {
    return ReportFailure(fieldBook);
  }
}

int MarkObservationFile(std::wstring_view fieldBook, std::wstring_view observationFile,
                        bool onlyPoint) {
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
    const MarkedObsFile marked = CreateMarkedObsFile(folder, fileName, reader.m_points,
                                                     reader.m_antennaHeight, onlyPoint);
    WriteLine(stdout, marked.path);
    for (std::size_t i = 0; i < marked.points.size(); ++i) {
      WriteLine(stdout, L"Point " + WithoutLineEnds(reader.m_points[i].name) + L": " +
                            DescribeOutcome(marked.points[i].outcome));
    }
    return 0;
  } catch (const std::exception&) {
    return ReportFailure(file, L": nothing was written.");
  }
}

}  // namespace orvane::cli

#include "cli/Commands.h"

#include "cli/Output.h"
#include "core/Error.h"
#include "core/RW5PointReader.h"
#include "core/platform/AsciiText.h"
#include "core/platform/Interrupt.h"
#include "core/platform/TextCodec.h"
#include "solve/Engine.h"
#include "solve/ReportFile.h"
#include "solve/ReportText.h"
#include "solve/Solver.h"

#include <new>
#include <string>

namespace orvane::cli {
namespace {

std::wstring ProgressLine(const RW5PointReader& reader, const solve::PointReport& report) {
  const solve::PointSolution& s = report.solution;
  std::wstring line = L"solved " + WithoutLineEnds(reader.m_points[report.point].name) + L" (" +
                      solve::ModeName(report.mode) + L"): " + std::to_wstring(s.fixedEpochs) +
                      L" of " + std::to_wstring(s.epochs) + L" epochs fixed";
  return line;
}

}  // namespace

int SolvePoints(const SolveOptions& options) {
  std::wstring_view file = options.fieldBook;
  try {
    RW5PointReader reader;
    if (reader.Load(options.fieldBook) == 0) {
      ReportError(L"cannot open the field book \"" + options.fieldBook + L"\": " +
                  DescribeOpenError(reader.OpenError()));
      return 1;
    }
    if (reader.m_points.empty()) {
      ReportError(L"the field book \"" + options.fieldBook +
                  L"\" holds no GPS occupation: nothing was solved.");
      return 1;
    }
    file = options.rover;
    solve::SolveRequest request;
    request.points = reader.m_points;
    for (std::size_t i = 0; i < reader.m_points.size(); ++i) {
      request.antennaNotes.push_back(reader.AntennaNoteOf(i));
    }
    request.rover = options.rover;
    request.base = options.base;
    request.navigation = options.navigation;
    request.basePosition = options.basePosition;
    request.solveStatic = options.solveStatic;
    request.solveKinematic = options.solveKinematic;
    request.elevationMask = options.elevationMask;
    request.engine = solve::FindEngine(options.engine);

    platform::CatchInterruptRequests();
    const solve::SolveReport report = solve::Solve(
        request,
        [&](const solve::PointReport& solved) { WriteLine(stderr, ProgressLine(reader, solved)); },
        [] { return platform::InterruptRequest() != 0; });

    WriteLine(stdout, solve::DescribeBasePosition(report.base, options.base));
    WriteLine(stdout, L"Engine " + request.engine);
    WriteLine(stdout, L"");
    WriteLines(stdout, solve::FormatSolveTable(report, reader.m_points));
    if (!options.csv.empty()) {
      file = options.csv;
      WriteLine(stdout, L"CSV " + solve::PublishReport(options.csv,
                                                       solve::SolveCsv(report, reader.m_points),
                                                       solve::ReportNaming::Numbered));
    }
    if (!options.geoJson.empty()) {
      file = options.geoJson;
      WriteLine(stdout,
                L"GeoJSON " + solve::PublishReport(options.geoJson,
                                                   solve::SolveGeoJson(report, reader.m_points),
                                                   solve::ReportNaming::Numbered));
    }
    return 0;
  } catch (const solve::SolveCancelled& cancelled) {
    const int signalNumber = platform::InterruptRequest();
    ReportError(L"interrupted by signal " + std::to_wstring(signalNumber) + L": " +
                cancelled.message());
    return 128 + signalNumber;
  } catch (const Error& error) {
    ReportError(error.message());
  } catch (const std::bad_alloc&) {
    ReportError(L"out of memory while working on \"" + std::wstring(file) + L"\"");
  } catch (const std::exception& error) {
    ReportError(L"unexpected failure while working on \"" + std::wstring(file) + L"\": " +
                platform::DecodeText(error.what()));
  }
  return 1;
}

}  // namespace orvane::cli

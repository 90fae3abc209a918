#include "solve/Solver.h"

#include "core/NumberText.h"
#include "core/platform/AsciiText.h"
#include "core/platform/Path.h"
#include "rinex/format/ObsLines.h"
#include "rinex/marking/MarkedObsWriter.h"
#include "rinex/marking/MarkingTexts.h"
#include "rinex/occupations/OccupationFilesWriter.h"
#include "solve/AntennaHeight.h"
#include "solve/Engine.h"
#include "solve/InputFiles.h"
#include "solve/WorkFolder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <thread>

namespace orvane::solve {
namespace {

// Runs every task, as many at once as the machine has cores. The first task that throws
// stops the others from starting; its exception is thrown once all have ended. A stop
// request is checked before each task.
void RunInParallel(const std::vector<std::function<void()>>& tasks,
                   const std::function<bool()>& stop) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers = std::min(cores, tasks.size());
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr firstError;
  std::mutex errorMutex;
  const auto work = [&] {
    for (std::size_t i = next++; i < tasks.size() && !failed && !stop(); i = next++) {
      try {
        tasks[i]();
      } catch (...) {
        const std::lock_guard<std::mutex> lock(errorMutex);
        if (!firstError) {
          firstError = std::current_exception();
        }
        failed = true;
      }
    }
  };
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < workers; ++i) {
    threads.emplace_back(work);
  }
  work();
  for (std::thread& thread : threads) {
    thread.join();
  }
  // An interrupt ends the engines too (Ctrl+C reaches the whole process group), so their
  // failures then are the interrupt's.
  if (stop()) {
    throw SolveCancelled();
  }
  if (firstError) {
    std::rethrow_exception(firstError);
  }
}

bool InWindow(const EpochTime& time, const GPSMarkerPoint& point) {
  return CompareEpochTime(time, point.startTime) >= 0 && CompareEpochTime(time, point.endTime) <= 0;
}

}  // namespace

std::optional<double> MarkDistance(const PointSolution& a, const PointSolution& b) {
  if (a.fixedEpochs == 0 || b.fixedEpochs == 0) {
    return std::nullopt;
  }
  return std::hypot(a.mark[0] - b.mark[0], a.mark[1] - b.mark[1], a.mark[2] - b.mark[2]);
}

void FlagModeDifferences(SolveReport& report) {
  for (std::size_t i = 0; i + 1 < report.reports.size(); ++i) {
    PointReport& first = report.reports[i];
    PointReport& second = report.reports[i + 1];
    if (first.point != second.point || first.mode == second.mode) {
      continue;
    }
    const std::optional<double> distance = MarkDistance(first.solution, second.solution);
    if (distance && *distance > kModeDifference) {
      const std::wstring finding = L"static and kinematic differ by " + FormatFixed(*distance, 3) +
                                   L" m, over " + FormatFixed(kModeDifference, 3) + L" m";
      first.solution.findings.push_back(finding);
      second.solution.findings.push_back(finding);
    }
  }
}

SolveReport Solve(const SolveRequest& request, const SolveProgress& progress,
                  const std::function<bool()>& stop) {
  WorkFolder work;
  // Static mode splits the rover file itself, reading through its compression.
  const std::wstring rover =
      request.solveKinematic
          ? PrepareEngineInput(request.rover, L"rover observation file", L"rover", work, stop)
          : request.rover;
  const std::wstring base =
      PrepareEngineInput(request.base, L"base observation file", L"base", work, stop);
  std::vector<std::wstring> navigation;
  for (const std::wstring& file : request.navigation) {
    navigation.push_back(PrepareEngineInput(file, L"navigation file",
                                            L"nav" + std::to_wstring(navigation.size() + 1), work,
                                            stop));
  }
  SolveReport report;
  report.base =
      ChooseBasePosition(request.basePosition,
                         request.basePosition ? BaseHeader() : ReadBaseHeader(base), request.base);

  const MarkerPointArray& points = request.points;
  std::vector<L1Height> heights;
  for (std::size_t i = 0; i < points.size(); ++i) {
    heights.push_back(PhaseCentreHeight(points[i], i < request.antennaNotes.size()
                                                       ? request.antennaNotes[i]
                                                       : AntennaNote{}));
  }
  // The point's solution from its epochs, with its height's finding.
  const auto solvePoint = [&](const std::vector<SolutionEpoch>& epochs, std::size_t i) {
    PointSolution solution = SolvePoint(epochs, heights[i].height);
    if (!heights[i].finding.empty()) {
      solution.findings.push_back(heights[i].finding);
    }
    return solution;
  };
  std::vector<PointSolution> staticSolutions(points.size());
  std::vector<PointSolution> kinematicSolutions(points.size());
  std::mutex progressMutex;
  const auto solved = [&](std::size_t point, SolveMode mode, const PointSolution& solution) {
    const std::lock_guard<std::mutex> lock(progressMutex);
    progress({point, mode, solution});
  };

  const auto engineRun = [&](const std::wstring& subject, const std::wstring& roverFile,
                             const std::wstring& configuration, const std::wstring& name) {
    return EngineRun{subject,
                     roverFile,
                     base,
                     navigation,
                     work.PathOf(configuration),
                     work.PathOf(name + L".pos"),
                     work.PathOf(name + L".log")};
  };
  EngineSettings settings{SolveMode::Static, request.elevationMask, report.base.antenna};
  std::vector<std::function<void()>> tasks;

  if (request.solveKinematic) {
    settings.mode = SolveMode::Kinematic;
    work.WriteFile(L"kinematic.conf", EngineConfiguration(settings));
    tasks.push_back([&] {
      const std::vector<SolutionEpoch> epochs =
          RunEngine(request.engine,
                    engineRun(L"the rover file \"" + request.rover + L"\"", rover,
                              L"kinematic.conf", L"kinematic"),
                    stop);
      for (std::size_t i = 0; i < points.size(); ++i) {
        std::vector<SolutionEpoch> inside;
        std::copy_if(epochs.begin(), epochs.end(), std::back_inserter(inside),
                     [&](const SolutionEpoch& epoch) { return InWindow(epoch.time, points[i]); });
        kinematicSolutions[i] = solvePoint(inside, i);
        solved(i, SolveMode::Kinematic, kinematicSolutions[i]);
      }
    });
  }

  std::wstring occupationFolder;
  std::vector<PointOccupation> occupations;
  if (request.solveStatic) {
    settings.mode = SolveMode::Static;
    work.WriteFile(L"static.conf", EngineConfiguration(settings));
    const auto [roverFolder, roverName] = platform::SplitPath(request.rover);
    try {
      OccupationFolderResult split =
          CreateOccupationFilesIn(work.Folder(), roverFolder, roverName, points,
                                  [&](std::uint64_t, std::uint64_t) { return !stop(); });
      occupationFolder = split.path;
      occupations = std::move(split.points);
    } catch (const MarkingCancelled&) {
      throw SolveCancelled();
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (occupations[i].fileName.empty()) {
        staticSolutions[i] = solvePoint({}, i);
        staticSolutions[i].findings.push_back(DescribeOutcome(occupations[i].marking.outcome));
        solved(i, SolveMode::Static, staticSolutions[i]);
        continue;
      }
      tasks.push_back([&, i] {
        const std::wstring occupation =
            platform::JoinPath(occupationFolder, occupations[i].fileName);
        const std::wstring subject = L"the occupation of point " + WithoutLineEnds(points[i].name) +
                                     L" in \"" + request.rover + L"\"";
        const std::vector<SolutionEpoch> epochs =
            RunEngine(request.engine,
                      engineRun(subject, occupation, L"static.conf", L"static-" + std::to_wstring(i)),
                      stop);
        staticSolutions[i] = solvePoint(epochs, i);
        solved(i, SolveMode::Static, staticSolutions[i]);
      });
    }
  }
  RunInParallel(tasks, stop);

  for (std::size_t i = 0; i < points.size(); ++i) {
    if (request.solveStatic) {
      report.reports.push_back({i, SolveMode::Static, staticSolutions[i]});
    }
    if (request.solveKinematic) {
      report.reports.push_back({i, SolveMode::Kinematic, kinematicSolutions[i]});
    }
  }
  FlagModeDifferences(report);
  return report;
}

}  // namespace orvane::solve

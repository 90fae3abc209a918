#pragma once
// orvane-cli solve: the coordinates of every occupied point of a field book, from a rover
// observation file, a base observation file and navigation files, by RTKLIB's rnx2rtkp.
//
// Static mode solves each occupation on its own, from a file holding only its epochs
// (the one-file-per-occupation writer, rinex/occupations/), each in a run of the engine of
// its own. Kinematic mode solves the whole rover file once and takes, for each point, the
// epochs inside its window. Every point's solution comes from its fixed epochs
// (solve/PointSolution.h), with the antenna height of solve/AntennaHeight.h taken off;
// the height's finding, if any, is among the point's findings in both modes.
//
// The engine's files live in a temporary folder (solve/WorkFolder.h) that is removed
// whatever happens. Runs go in parallel, as many at once as the machine has cores.
//
// A compressed input is decoded into the work folder first (solve/InputFiles.h).
// Errors throw orvane::Error naming the file: an input cannot be read or is a zip
// archive, no base position, the engine is missing or fails. SolveCancelled when stop()
// says so: it is asked while decoding and splitting, before each run of the engine and
// while it runs (the engine is ended then).

#include "core/AntennaNote.h"
#include "core/Error.h"
#include "core/GPSMarkerPoint.h"
#include "solve/BasePosition.h"
#include "solve/EngineConfiguration.h"
#include "solve/PointSolution.h"
#include "solve/SolveCancelled.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::solve {

// A difference of the kinematic mark from the static one above this is a finding.
inline constexpr double kModeDifference = 0.02;  // metres, in 3D

struct SolveRequest {
  MarkerPointArray points;
  // The SurvCE antenna notes of each point's setup, in points' order
  // (RW5PointReader::AntennaNoteOf); a point past its end has none.
  std::vector<AntennaNote> antennaNotes;
  std::wstring rover;
  std::wstring base;
  std::vector<std::wstring> navigation;
  std::optional<EcefPosition> basePosition;  // the base antenna; else from base's header
  bool solveStatic = true;
  bool solveKinematic = false;
  double elevationMask = 15.0;  // degrees
  std::wstring engine;          // the engine's path (FindEngine)
};

// One point solved in one mode.
struct PointReport {
  std::size_t point = 0;  // index into the request's points
  SolveMode mode = SolveMode::Static;
  PointSolution solution;
};

struct SolveReport {
  BasePosition base;
  // Every point in field book order, its static report before its kinematic one.
  std::vector<PointReport> reports;
};

// Called once per point and mode as soon as it is solved, from one thread at a time.
using SolveProgress = std::function<void(const PointReport&)>;

SolveReport Solve(const SolveRequest& request, const SolveProgress& progress,
                  const std::function<bool()>& stop);

// The 3D distance in metres between two reports' marks; none unless both have one.
std::optional<double> MarkDistance(const PointSolution& a, const PointSolution& b);

// Adds to both reports of a point solved in both modes (adjacent in report) a finding
// when their marks are more than kModeDifference apart.
void FlagModeDifferences(SolveReport& report);

}  // namespace orvane::solve

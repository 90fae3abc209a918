#pragma once
// The configuration file given to rnx2rtkp with -k: relative positioning of the rover
// against the base at a known position, L1+L2 of every system the files hold, integer
// ambiguities resolved continuously (GLONASS's left float), and the solution written as
// geocentric X/Y/Z with GPS time (solve/SolutionFile.h reads it).
//
// Antenna heights are Orvane's to apply: both antenna types are set (to none: no phase
// centre model) and both antenna offsets to 0, because the engine's "*" takes the
// offsets from the files' headers, and the header of a file that a field book marked
// carries a height that Orvane applies along the normal itself. The base is given as the
// position of its antenna (solve/BasePosition.h), never read from its header.

#include "core/Conversions.h"

#include <string>

namespace orvane::solve {

enum class SolveMode { Static, Kinematic };

struct EngineSettings {
  SolveMode mode = SolveMode::Static;
  double elevationMask = 15.0;  // degrees
  EcefPosition baseAntenna{};   // geocentric metres
};

// The text of the configuration file: "name =value" lines, LF line ends, ASCII.
std::string EngineConfiguration(const EngineSettings& settings);

}  // namespace orvane::solve

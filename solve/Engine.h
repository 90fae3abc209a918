#pragma once
// RTKLIB's rnx2rtkp as an external program: found, given its files, run, its solution
// read back. It is run with its standard output and standard error into a log file, so
// that its progress lines stay off the user's terminal and its last words can be quoted
// when it fails.

#include "core/platform/FileSystem.h"
#include "solve/SolutionFile.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::solve {

inline constexpr std::wstring_view kEngineName = L"rnx2rtkp";

// The engine's path: given when not empty (a path the user named), else rnx2rtkp found
// on the PATH (on Windows rnx2rtkp.exe beside this program first). Errors throw
// orvane::Error saying what to install or to give, when it is not found or given does
// not name a file.
std::wstring FindEngine(std::wstring_view given);

// The files of one run of the engine.
struct EngineRun {
  std::wstring subject;  // what is solved, for messages: "the rover file \"...\""
  std::wstring rover;
  std::wstring base;
  std::vector<std::wstring> navigation;
  std::wstring configuration;  // written before (EngineConfiguration.h)
  std::wstring solution;       // written by the engine
  std::wstring log;            // its standard output and error
};

// Runs engine on run's files and returns the epochs of its solution. stop is asked while
// the engine runs (core/platform/Process.h): once it says true the engine is ended and
// SolveCancelled thrown. Errors throw orvane::Error naming run's subject and the engine:
// the engine cannot be started, it ends with a failure status or by a signal, or it writes
// no solution file (the last lines of its log are quoted); the solution file cannot be
// read (FileError) or parsed.
std::vector<SolutionEpoch> RunEngine(
    const std::wstring& engine, const EngineRun& run, const std::function<bool()>& stop,
    platform::FileSystem& fileSystem = platform::SystemFileSystem());

}  // namespace orvane::solve

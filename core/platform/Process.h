#pragma once
// Running another program and waiting for it: a helper of this installation, or an
// external engine found on the PATH.

#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvane::platform {

// The folder that holds the running program.
std::wstring ProgramFolder();

// The full path of the program name (without ".exe": Windows adds it) found in the
// folders of the PATH, in order; on Windows the folder of the running program is tried
// first. Empty when it is in none of them.
std::wstring FindProgram(std::wstring_view name);

struct ProgramRun {
  std::error_code startError;  // set when the program could not be started
  int exitStatus = -1;         // its exit status; -1 when it did not exit normally
  bool stopped = false;        // ended because stop asked for it
};

// Where a program's standard output and standard error go.
struct ProgramOutput {
  enum class Kind {
    Shared,     // ours: what it writes reaches our user
    Discarded,  // the null device; standard input from the null device too
    File,       // both into the file path, created or emptied; standard input from the
                // null device
  };
  Kind kind = Kind::Shared;
  std::wstring path;  // Kind::File only
};

// Runs program (a path) with arguments and waits for its end. Each argument reaches the
// program as one argument, whatever it holds. A program stopped by a
// signal (Ctrl+C reaches the whole group) gives exitStatus -1. startError covers the
// output file that could not be created as well. stop, when given, is asked every
// kStopPollMilliseconds while the program runs; once it says true the program is ended
// (SIGTERM; on Windows TerminateProcess) and the run says stopped.
inline constexpr int kStopPollMilliseconds = 50;
ProgramRun RunProgram(std::wstring_view program, const std::vector<std::wstring>& arguments,
                      const ProgramOutput& output = {},
                      const std::function<bool()>& stop = {});

// As RunProgram, with the program's standard output read into output (its bytes as
// written) instead of shared; standard input and error stay shared.
ProgramRun RunProgramReadingOutput(std::wstring_view program,
                                   const std::vector<std::wstring>& arguments, std::string& output);

}  // namespace orvane::platform

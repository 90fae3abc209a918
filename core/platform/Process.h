#pragma once
// Running another program of this installation and waiting for it.

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvane::platform {

// The folder that holds the running program.
std::wstring ProgramFolder();

struct ProgramRun {
  std::error_code startError;  // set when the program could not be started
  int exitStatus = -1;         // its exit status; -1 when it did not exit normally
};

// Runs program with arguments (standard streams shared with ours) and waits for its end.
// Each argument reaches the program as one argument, whatever it holds.
ProgramRun RunProgram(std::wstring_view program, const std::vector<std::wstring>& arguments);

// As RunProgram, with the program's standard output read into output (its bytes as
// written) instead of shared; standard input and error stay shared.
ProgramRun RunProgramReadingOutput(std::wstring_view program,
                                   const std::vector<std::wstring>& arguments, std::string& output);

}  // namespace orvane::platform

#pragma once
// Running a program from a test: its exit status and everything it wrote to standard
// output and standard error, with a chosen environment.

#include <string>
#include <vector>

namespace orvane::test {

struct ProgramResult {
  int exitCode = -1;  // the exit status, or -1 when the program did not exit normally
  std::string out;    // standard output, bytes as written
  std::string err;    // standard error
};

// Runs program with args (argv[1...]) in workingDirectory (the test's own when empty).
// The environment is the test's with each "NAME=value" of settings put in place of any
// variable of that name. Standard input is /dev/null.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& settings = {},
                         const std::string& workingDirectory = {});

// The full path of an executable found in the folders of PATH, or empty.
std::string FindOnPath(const std::string& name);

// Runs program as a user whom file permissions bind: the test's own user, or, when the
// test runs as root (whom they do not bind), "nobody" through setpriv. exitCode is -1
// and err says why when setpriv is missing or refused.
ProgramResult RunUnprivileged(const std::string& program, const std::vector<std::string>& args,
                              const std::vector<std::string>& settings = {});

}  // namespace orvane::test

/*
 * Runs a program to its end and returns its exit code with all it wrote to stdout and stderr.
 * RunProgram builds the argument and environment arrays, spawns the child, waits for it and then
 * reads both streams back from files. FindOnPath supplies the full path that spawning needs, and
 * RunUnprivileged goes through RunProgram too, putting setpriv in front when the tests run as
 * root.
 */
#include "tests/cli/RunProgram.h"

#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace orvane::test {
namespace {

std::string NameOf(std::string_view setting) {
  return std::string(setting.substr(0, setting.find('=')));
}

// Copies the parent's environment without the variables that settings names, then appends
// settings, so none is inherited beside its replacement: a parent's "LANG=C" with the setting
// "LANG=de" leaves just "LANG=de".
std::vector<std::string> Environment(const std::vector<std::string>& settings) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string name = NameOf(*entry);
    bool replaced = false;
    for (const std::string& setting : settings) {
      replaced = replaced || NameOf(setting) == name;
    }
    if (!replaced) {
      environment.emplace_back(*entry);
    }
  }
  environment.insert(environment.end(), settings.begin(), settings.end());
  return environment;
}

// The pointers refer into strings, which must stay alive and unchanged until the spawn. The
// closing null marks the end of the array for exec.
std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& settings,
                         const std::string& workingDirectory) {
  // The streams go to files of a folder of their own, so that a test can check that
  // nothing appeared beside the files the program works on.
  const TempDir streams;
  const std::string outPath = (streams.path() / "stdout").string();
  const std::string errPath = (streams.path() / "stderr").string();

  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> environment = Environment(settings);
  std::vector<char*> argvPointers = PointersTo(argv);
  std::vector<char*> environmentPointers = PointersTo(environment);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A child that reads its input gets end of file at once instead of waiting on a terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  if (!workingDirectory.empty()) {
    // Takes effect in the child only, so the test process keeps its own working directory. The
    // actions run in the order added, so the streams are already open by then.
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
  }
  pid_t child = 0;
  // posix_spawn does not search PATH, and it returns its error number instead of setting errno.
  const int spawnError = posix_spawn(&child, program.c_str(), &actions, nullptr,
                                     argvPointers.data(), environmentPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawnError != 0) {
    throw std::runtime_error("cannot start " + program);
  }
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR means try again.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      throw std::runtime_error("cannot wait for " + program);
    }
  }
  ProgramResult result;
  // A child ended by a signal has no exit status; -1 lies outside the 0 to 255 a normal exit can
  // give.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadFileBytes(outPath);
  result.err = ReadFileBytes(errPath);
  return result;
}

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
      return candidate.string();
    }
    // Drops the folder just tried and its colon: "/usr/bin:/bin" loses 9 characters and leaves
    // "/bin". After the last folder nothing remains and the loop ends.
    folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
  }
  return {};
}

ProgramResult RunUnprivileged(const std::string& program, const std::vector<std::string>& args,
                              const std::vector<std::string>& settings) {
  // Root passes file permission checks, so as root the program is started under user and group
  // 65534 with no supplementary groups.
  if (::geteuid() != 0) {
    return RunProgram(program, args, settings);
  }
  const std::string setpriv = FindOnPath("setpriv");
  if (setpriv.empty()) {
    return {-1, "", "setpriv: not found"};
  }
  std::vector<std::string> asNobody = {"--reuid=65534", "--regid=65534", "--clear-groups", program};
  asNobody.insert(asNobody.end(), args.begin(), args.end());
  ProgramResult result = RunProgram(setpriv, asNobody, settings);
  // Output that starts with setpriv's own prefix is taken as a failure to switch user, and -1
  // keeps it apart from an exit code of the program.
  if (result.err.rfind("setpriv:", 0) == 0) {
    result.exitCode = -1;
  }
  return result;
}

}  // namespace orvane::test

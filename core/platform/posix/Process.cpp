#include "core/platform/Process.h"

#include "core/platform/Path.h"
#include "core/platform/TextCodec.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

extern char** environ;

namespace orvane::platform {

std::wstring ProgramFolder() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) {
    return L".";
  }
  const std::wstring path = DecodeText(std::string_view(buffer, static_cast<std::size_t>(length)));
  const std::size_t slash = path.rfind(kPathSeparator);
  return slash == std::wstring::npos ? L"." : path.substr(0, slash == 0 ? 1 : slash);
}

ProgramRun RunProgram(std::wstring_view program, const std::vector<std::wstring>& arguments) {
  std::vector<std::string> native{NativePath(program)};
  for (const std::wstring& argument : arguments) {
    native.push_back(EncodeText(argument));
  }
  std::vector<char*> argv;
  for (std::string& argument : native) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  ProgramRun run;
  pid_t child = 0;
  const int spawnError = ::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ);
  if (spawnError != 0) {
    run.startError = std::error_code(spawnError, std::generic_category());
    return run;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      run.startError = std::error_code(errno, std::generic_category());
      return run;
    }
  }
  if (WIFEXITED(status)) {
    run.exitStatus = WEXITSTATUS(status);
  }
  return run;
}

}  // namespace orvane::platform

#include "core/platform/Process.h"

#include "core/platform/Path.h"
#include "core/platform/TextCodec.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

extern char** environ;

namespace orvane::platform {
namespace {

// The redirections of output, owned for the length of one spawn.
class FileActions {
public:
  FileActions() { ::posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  // Sets up output; the error of the first step that failed.
  int Prepare(const ProgramOutput& output, const std::string& filePath) {
    const char* target = output.kind == ProgramOutput::Kind::File ? filePath.c_str() : "/dev/null";
    int error =
        ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (error == 0) {
      error = ::posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, target,
                                                 O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if (error == 0) {
      error = ::posix_spawn_file_actions_adddup2(&actions_, STDOUT_FILENO, STDERR_FILENO);
    }
    return error;
  }

  const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
  posix_spawn_file_actions_t actions_;
};

bool IsExecutableFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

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

std::wstring FindProgram(std::wstring_view name) {
  const char* pathVariable = std::getenv("PATH");
  if (pathVariable == nullptr || name.empty()) {
    return {};
  }
  const std::string folders = pathVariable;
  const std::string nativeName = NativePath(name);
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = folders.find(':', start);
    const std::size_t end = colon == std::string::npos ? folders.size() : colon;
    // An empty entry names the current folder.
    std::string candidate = end == start ? std::string(".") : folders.substr(start, end - start);
    candidate.push_back('/');
    candidate.append(nativeName);
    if (IsExecutableFile(candidate)) {
      return DecodeText(candidate);
    }
    if (colon == std::string::npos) {
      return {};
    }
    start = colon + 1;
  }
}

namespace {

// Waits for child's end into status; with stop, looks at it every kStopPollMilliseconds
// and ends the child once stop says so. The error of waitpid, if any.
int WaitFor(pid_t child, int& status, const std::function<bool()>& stop, bool& stopped) {
  if (stop) {
    for (;;) {
      const pid_t ended = ::waitpid(child, &status, WNOHANG);
      if (ended == child) {
        return 0;
      }
      if (ended < 0 && errno != EINTR) {
        return errno;
      }
      if (stop()) {
        ::kill(child, SIGTERM);
        stopped = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(kStopPollMilliseconds));
    }
  }
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

// Spawns program with arguments, with fileActions applied in the child (none when null),
// and waits for it (see WaitFor) once readOutput (when given) has returned.
ProgramRun Spawn(std::wstring_view program, const std::vector<std::wstring>& arguments,
                 const posix_spawn_file_actions_t* fileActions,
                 const std::function<void()>& readOutput, const std::function<bool()>& stop) {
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
  const int spawnError = ::posix_spawn(&child, argv[0], fileActions, nullptr, argv.data(), environ);
  if (spawnError != 0) {
    run.startError = std::error_code(spawnError, std::generic_category());
    return run;
  }
  if (readOutput) {
    readOutput();
  }
  int status = 0;
  if (const int error = WaitFor(child, status, stop, run.stopped); error != 0) {
    run.startError = std::error_code(error, std::generic_category());
    return run;
  }
  if (WIFEXITED(status)) {
    run.exitStatus = WEXITSTATUS(status);
  }
  return run;
}

}  // namespace

ProgramRun RunProgram(std::wstring_view program, const std::vector<std::wstring>& arguments,
                      const ProgramOutput& output, const std::function<bool()>& stop) {
  if (output.kind == ProgramOutput::Kind::Shared) {
    return Spawn(program, arguments, nullptr, {}, stop);
  }
  FileActions actions;
  const std::string filePath = NativePath(output.path);
  if (const int error = actions.Prepare(output, filePath); error != 0) {
    ProgramRun run;
    run.startError = std::error_code(error, std::generic_category());
    return run;
  }
  return Spawn(program, arguments, actions.get(), {}, stop);
}

ProgramRun RunProgramReadingOutput(std::wstring_view program,
                                   const std::vector<std::wstring>& arguments,
                                   std::string& output) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    ProgramRun run;
    run.startError = std::error_code(errno, std::generic_category());
    return run;
  }
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  const ProgramRun run = Spawn(program, arguments, &actions, [&] {
    ::close(ends[1]);  // ours: the pipe ends when the child's copy closes
    ends[1] = -1;
    char block[65536];
    for (;;) {
      const ssize_t got = ::read(ends[0], block, sizeof block);
      if (got > 0) {
        output.append(block, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        break;
      }
    }
  }, {});
  ::posix_spawn_file_actions_destroy(&actions);
  if (ends[1] >= 0) {
    ::close(ends[1]);
  }
  ::close(ends[0]);
  return run;
}

}  // namespace orvane::platform

#include "core/platform/Process.h"

#include "core/platform/Path.h"
#include "core/platform/windows/ApiPath.h"
#include "core/platform/windows/WindowsError.h"

#include <string>
#include <functional>
#include <windows.h>

namespace orvane::platform {
namespace {

// argument quoted for the command line as CommandLineToArgvW and the C runtime split it:
// in quotes, each quote escaped, and the backslashes before a quote (or the end) doubled.
std::wstring QuotedArgument(std::wstring_view argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t unit : argument) {
    if (unit == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(unit == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(unit);
  }
  quoted.append(backslashes * 2, L'\\');
  quoted.push_back(L'"');
  return quoted;
}

bool IsFile(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(ApiPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A handle the child inherits, closed when the object ends.
class InheritedHandle {
public:
  InheritedHandle() = default;
  ~InheritedHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) {
      ::CloseHandle(handle_);
    }
  }
  InheritedHandle(const InheritedHandle&) = delete;
  InheritedHandle& operator=(const InheritedHandle&) = delete;

  // Opens path for writing (access GENERIC_WRITE, created or emptied) or reading.
  bool Open(const std::wstring& path, bool forWriting) {
    SECURITY_ATTRIBUTES security{};
    security.nLength = sizeof security;
    security.bInheritHandle = TRUE;
    handle_ =
        ::CreateFileW(ApiPath(path).c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, &security,
                      forWriting ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return handle_ != INVALID_HANDLE_VALUE;
  }
  HANDLE get() const { return handle_; }

private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace

std::wstring FindProgram(std::wstring_view name) {
  if (name.empty()) {
    return {};
  }
  const std::wstring fileName = std::wstring(name) + L".exe";
  const std::wstring beside = JoinPath(ProgramFolder(), fileName);
  if (IsFile(beside)) {
    return beside;
  }
  const DWORD size = ::GetEnvironmentVariableW(L"PATH", nullptr, 0);
  if (size == 0) {
    return {};
  }
  std::wstring folders(size, L'\0');
  folders.resize(::GetEnvironmentVariableW(L"PATH", folders.data(), size));
  std::size_t start = 0;
  for (;;) {
    const std::size_t semicolon = folders.find(L';', start);
    std::wstring folder = folders.substr(start, semicolon - start);
    if (folder.size() >= 2 && folder.front() == L'"' && folder.back() == L'"') {
      folder = folder.substr(1, folder.size() - 2);
    }
    if (!folder.empty()) {
      const std::wstring candidate = JoinPath(folder, fileName);
      if (IsFile(candidate)) {
        return candidate;
      }
    }
    if (semicolon == std::wstring::npos) {
      return {};
    }
    start = semicolon + 1;
  }
}

std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return L".";
    }
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // cut off: try with more room
  }
  return SplitPath(path).folder;
}

namespace {

// Waits for process's end; with stop, looks at it every kStopPollMilliseconds and ends
// the process once stop says so. False when waiting failed.
bool WaitFor(HANDLE process, const std::function<bool()>& stop, bool& stopped) {
  if (stop) {
    for (;;) {
      const DWORD waited = ::WaitForSingleObject(process, kStopPollMilliseconds);
      if (waited == WAIT_OBJECT_0) {
        return true;
      }
      if (waited != WAIT_TIMEOUT) {
        return false;
      }
      if (stop()) {
        ::TerminateProcess(process, 1);
        stopped = true;
        break;
      }
    }
  }
  return ::WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0;
}

// Starts program with arguments, standard streams from startup (inherited when it names
// none), runs readOutput (when given) and waits for the program's end (see WaitFor).
ProgramRun Start(std::wstring_view program, const std::vector<std::wstring>& arguments,
                 STARTUPINFOW& startup, const std::function<void()>& readOutput,
                 const std::function<bool()>& stop) {
  std::wstring commandLine = QuotedArgument(program);
  for (const std::wstring& argument : arguments) {
    commandLine += L' ';
    commandLine += QuotedArgument(argument);
  }
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ProgramRun run;
  // No application name: the first word of the command line names the program, and
  // Windows adds ".exe" to it as a shell would.
  if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                        nullptr, nullptr, &startup, &process)) {
    run.startError = LastWindowsError();
    return run;
  }
  ::CloseHandle(process.hThread);
  if (readOutput) {
    readOutput();
  }
  DWORD exitCode = 0;
  if (!WaitFor(process.hProcess, stop, run.stopped) ||
      !::GetExitCodeProcess(process.hProcess, &exitCode)) {
    run.startError = LastWindowsError();
  } else {
    run.exitStatus = static_cast<int>(exitCode);
  }
  ::CloseHandle(process.hProcess);
  return run;
}

}  // namespace

ProgramRun RunProgram(std::wstring_view program, const std::vector<std::wstring>& arguments,
                      const ProgramOutput& output, const std::function<bool()>& stop) {
  STARTUPINFOW startup{};
  InheritedHandle input;
  InheritedHandle target;
  if (output.kind != ProgramOutput::Kind::Shared) {
    const std::wstring path = output.kind == ProgramOutput::Kind::File ? output.path : L"NUL";
    if (!input.Open(L"NUL", false) || !target.Open(path, true)) {
      ProgramRun run;
      run.startError = LastWindowsError();
      return run;
    }
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.get();
    startup.hStdOutput = target.get();
    startup.hStdError = target.get();
  }
  return Start(program, arguments, startup, {}, stop);
}

ProgramRun RunProgramReadingOutput(std::wstring_view program,
                                   const std::vector<std::wstring>& arguments,
                                   std::string& output) {
  SECURITY_ATTRIBUTES inheritable{};
  inheritable.nLength = sizeof inheritable;
  inheritable.bInheritHandle = TRUE;
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!::CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
    ProgramRun run;
    run.startError = LastWindowsError();
    return run;
  }
  ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);  // the child gets the write end
  STARTUPINFOW startup{};
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  const ProgramRun run = Start(program, arguments, startup, [&] {
    ::CloseHandle(writeEnd);  // ours: the pipe ends when the child's copy closes
    writeEnd = nullptr;
    char block[65536];
    DWORD got = 0;
    while (::ReadFile(readEnd, block, sizeof block, &got, nullptr) && got > 0) {
      output.append(block, got);
    }
  }, {});
  if (writeEnd != nullptr) {
    ::CloseHandle(writeEnd);
  }
  ::CloseHandle(readEnd);
  return run;
}

}  // namespace orvane::platform

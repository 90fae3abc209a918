#include "core/platform/Process.h"

#include "core/platform/Path.h"
#include "core/platform/windows/WindowsError.h"

#include <windows.h>

#include <functional>
#include <string>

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

}  // namespace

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

// Starts program with arguments, standard streams from startup (inherited when it names
// none), runs readOutput (when given) and waits for the program's end.
ProgramRun Start(std::wstring_view program, const std::vector<std::wstring>& arguments,
                 STARTUPINFOW& startup, const std::function<void()>& readOutput) {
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
  if (::WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0 ||
      !::GetExitCodeProcess(process.hProcess, &exitCode)) {
    run.startError = LastWindowsError();
  } else {
    run.exitStatus = static_cast<int>(exitCode);
  }
  ::CloseHandle(process.hProcess);
  return run;
}

}  // namespace

ProgramRun RunProgram(std::wstring_view program, const std::vector<std::wstring>& arguments) {
  STARTUPINFOW startup{};
  return Start(program, arguments, startup, {});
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
  });
  if (writeEnd != nullptr) {
    ::CloseHandle(writeEnd);
  }
  ::CloseHandle(readEnd);
  return run;
}

}  // namespace orvane::platform

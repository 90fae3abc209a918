// RunProgram.h on Windows: CreateProcessW with the streams in files, the arguments quoted
// as CommandLineToArgvW splits them, and narrow text taken in the ANSI code page.

#include "tests/cli/RunProgram.h"
#include "tests/cli/windows/RunProgramWide.h"

#include "core/platform/TextCodec.h"
#include "tests/support/TempDir.h"

#include <windows.h>

#include <cwctype>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace orvane::test {
namespace {

// One argument as the C runtime and CommandLineToArgvW read it back: quoted, with each
// run of backslashes before a quote (or the closing quote) doubled.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t unit : argument) {
    if (unit == L'\\') {
      ++backslashes;
    } else {
      if (unit == L'"') {
        quoted.append(backslashes + 1, L'\\');
      }
      backslashes = 0;
    }
    quoted.push_back(unit);
  }
  quoted.append(backslashes, L'\\');
  return quoted + L"\"";
}

// Windows' environment names ignore case.
std::wstring UpperName(std::wstring_view setting) {
  std::wstring name(setting.substr(0, setting.find(L'=')));
  for (wchar_t& unit : name) {
    unit = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(unit)));
  }
  return name;
}

// The environment block: the test's own variables with settings in place.
std::wstring EnvironmentBlock(const std::vector<std::string>& settings) {
  std::map<std::wstring, std::wstring> variables;
  wchar_t* own = ::GetEnvironmentStringsW();
  for (const wchar_t* entry = own; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
    if (entry[0] != L'=') {  // "=C:=C:\..." entries keep the drives' current folders
      variables[UpperName(entry)] = entry;
    }
  }
  ::FreeEnvironmentStringsW(own);
  for (const std::string& setting : settings) {
    const std::wstring wide = platform::DecodeText(setting);
    variables[UpperName(wide)] = wide;
  }
  std::wstring block;
  for (const auto& [name, entry] : variables) {
    block += entry;
    block.push_back(L'\0');
  }
  block.push_back(L'\0');
  return block;
}

HANDLE InheritableFile(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE handle = ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("cannot open " + path.string());
  }
  return handle;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& settings,
                         const std::string& workingDirectory) {
  std::vector<std::wstring> wideArgs;
  for (const std::string& arg : args) {
    wideArgs.push_back(platform::DecodeText(arg));
  }
  return RunProgramWide(platform::DecodeText(program), wideArgs, settings,
                        platform::DecodeText(workingDirectory));
}

ProgramResult RunProgramWide(const std::wstring& application, const std::vector<std::wstring>& args,
                             const std::vector<std::string>& settings,
                             const std::wstring& folder) {
  const TempDir streams;
  const std::filesystem::path outPath = streams.path() / "stdout";
  const std::filesystem::path errPath = streams.path() / "stderr";

  std::wstring commandLine = Quoted(application);
  for (const std::wstring& arg : args) {
    commandLine += L" " + Quoted(arg);
  }
  std::wstring environment = EnvironmentBlock(settings);

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = InheritableFile("NUL", GENERIC_READ, OPEN_EXISTING);
  startup.hStdOutput = InheritableFile(outPath, GENERIC_WRITE, CREATE_ALWAYS);
  startup.hStdError = InheritableFile(errPath, GENERIC_WRITE, CREATE_ALWAYS);
  PROCESS_INFORMATION process{};
  // Under wine on a loaded machine a start fails now and then and the next one succeeds;
  // a program that cannot be started fails every try.
  BOOL started = FALSE;
  DWORD startError = 0;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    if (attempt > 0) {
      ::Sleep(500);
    }
    started = ::CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                               CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                               folder.empty() ? nullptr : folder.c_str(), &startup, &process);
    startError = started ? 0 : ::GetLastError();
  }
  ::CloseHandle(startup.hStdInput);
  ::CloseHandle(startup.hStdOutput);
  ::CloseHandle(startup.hStdError);
  if (!started) {
    throw std::runtime_error("cannot start " + platform::EncodeText(application) +
                             " (Windows error " + std::to_string(startError) + ")");
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);

  ProgramResult result;
  result.exitCode = static_cast<int>(exitCode);
  result.out = ReadFileBytes(outPath);
  result.err = ReadFileBytes(errPath);
  return result;
}

std::string FindOnPath(const std::string& name) {
  wchar_t found[MAX_PATH];
  const std::wstring wide = platform::DecodeText(name);
  const DWORD length = ::SearchPathW(nullptr, wide.c_str(), L".exe", MAX_PATH, found, nullptr);
  if (length == 0 || length >= MAX_PATH) {
    return {};
  }
  return platform::EncodeText(found);
}

// No other user to run as here: the cases that need one have Windows twins.
ProgramResult RunUnprivileged(const std::string& program, const std::vector<std::string>& args,
                              const std::vector<std::string>& settings) {
  return RunProgram(program, args, settings);
}

}  // namespace orvane::test

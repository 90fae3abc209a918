#include "solve/Engine.h"

#include "core/DL_ReadFile.h"
#include "core/Error.h"
#include "core/platform/Process.h"
#include "core/platform/TextCodec.h"
#include "solve/SolveCancelled.h"

#include <algorithm>

namespace orvane::solve {
namespace {

constexpr std::size_t kQuotedLogBytes = 400;

// The bytes of the file at path. Errors throw orvane::FileError naming path.
std::string ReadWholeFile(std::wstring_view path, platform::FileSystem& fileSystem) {
  DL_ReadFile input(fileSystem);
  if (input.Open(path) == 0) {
    throw FileError(L"Cannot open", path, DescribeOpenError(input.OpenError()));
  }
  std::string text;
  for (std::string_view piece = input.NextPiece(); !piece.empty(); piece = input.NextPiece()) {
    text.append(piece);
  }
  return text;
}

// The end of the engine's log as one line of text: it ends its progress lines with CR.
std::wstring LogTail(const std::wstring& log, platform::FileSystem& fileSystem) {
  std::string text;
  try {
    text = ReadWholeFile(log, fileSystem);
  } catch (const Error&) {
    return L"(no log)";
  }
  const std::size_t cut = text.size() > kQuotedLogBytes ? text.size() - kQuotedLogBytes : 0;
  std::wstring tail = platform::DecodeText(std::string_view(text).substr(cut));
  for (wchar_t& c : tail) {
    if (c == L'\r' || c == L'\n') {
      c = L' ';
    }
  }
  const std::size_t end = tail.find_last_not_of(L' ');
  tail.erase(end == std::wstring::npos ? 0 : end + 1);
  tail.erase(0, std::min(tail.find_first_not_of(L' '), tail.size()));
  return tail.empty() ? L"(nothing in its log)" : tail;
}

}  // namespace

std::wstring FindEngine(std::wstring_view given) {
  if (!given.empty()) {
    DL_ReadFile probe;
    if (probe.Open(given) == 0) {
      throw Error(L"The engine \"" + std::wstring(given) + L"\" given with --rnx2rtkp cannot " +
                  L"be used: " + DescribeOpenError(probe.OpenError()) + L".");
    }
    return std::wstring(given);
  }
  std::wstring found = platform::FindProgram(kEngineName);
  if (found.empty()) {
    throw Error(
        L"RTKLIB's rnx2rtkp was not found on the PATH: install it (on Debian and "
        L"Ubuntu: apt-get install rtklib; on Windows put rnx2rtkp.exe beside "
        L"orvane-cli.exe) or give its path with --rnx2rtkp PATH.");
  }
  return found;
}

std::vector<SolutionEpoch> RunEngine(const std::wstring& engine, const EngineRun& run,
                                     const std::function<bool()>& stop,
                                     platform::FileSystem& fileSystem) {
  std::vector<std::wstring> arguments = {L"-k",        run.configuration, L"-o",
                                         run.solution, run.rover,         run.base};
  arguments.insert(arguments.end(), run.navigation.begin(), run.navigation.end());
  const platform::ProgramRun result =
      platform::RunProgram(engine, arguments, {platform::ProgramOutput::Kind::File, run.log}, stop);
  if (result.stopped) {
    throw SolveCancelled();
  }
  const std::wstring about = L"solving " + run.subject + L" with \"" + engine + L"\"";
  if (result.startError) {
    throw Error(L"The engine could not be started " + about + L": " +
                DescribeError(result.startError));
  }
  if (result.exitStatus != 0) {
    throw Error(L"The engine failed " + about +
                (result.exitStatus < 0
                     ? std::wstring(L" (stopped by a signal)")
                     : L" (exit status " + std::to_wstring(result.exitStatus) + L")") +
                L": " + LogTail(run.log, fileSystem));
  }
  std::error_code error;
  if (!fileSystem.OpenForReading(run.solution, error)) {
    throw Error(L"The engine wrote no solution " + about + L": " + LogTail(run.log, fileSystem));
  }
  return ParseSolutionText(ReadWholeFile(run.solution, fileSystem), run.solution);
}

}  // namespace orvane::solve

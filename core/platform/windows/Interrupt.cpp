#include "core/platform/Interrupt.h"

#include <windows.h>

#include <atomic>

// Windows has no signals for this: the console sends control events (Ctrl+C, Ctrl+Break,
// the window closing, the user logging off, shutdown) to a handler that runs on a
// thread of its own. Ctrl+C counts as SIGINT, every other event as SIGTERM, so that the
// exit statuses are those of the POSIX build.
namespace orvane::platform {
namespace {

constexpr int kInterruptSignal = 2;   // SIGINT
constexpr int kTerminateSignal = 15;  // SIGTERM

std::atomic<int> g_request{0};

BOOL WINAPI NoteRequest(DWORD event) {
  int expected = 0;
  g_request.compare_exchange_strong(expected,
                                    event == CTRL_C_EVENT ? kInterruptSignal : kTerminateSignal);
  return TRUE;  // handled: the process is not ended for it
}

}  // namespace

void CatchInterruptRequests() { ::SetConsoleCtrlHandler(NoteRequest, TRUE); }

int InterruptRequest() noexcept { return g_request.load(); }

}  // namespace orvane::platform

#include "core/platform/Interrupt.h"

#include <signal.h>

namespace orvane::platform {
namespace {

volatile sig_atomic_t g_request = 0;

extern "C" void NoteRequest(int signalNumber) {
  if (g_request == 0) {
    g_request = signalNumber;
  }
}

}  // namespace

void CatchInterruptRequests() {
  struct sigaction action {};
  action.sa_handler = NoteRequest;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocked read or write returns EINTR, is retried by the file
  // layer, and the flag is seen at the next progress report.
  action.sa_flags = 0;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);  // the terminal or the session went away
  // A write beyond the file size limit (ulimit -f) then fails with EFBIG, which the
  // file layer reports like any failed write, instead of ending the program.
  action.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &action, nullptr);
}

int InterruptRequest() noexcept { return static_cast<int>(g_request); }

}  // namespace orvane::platform

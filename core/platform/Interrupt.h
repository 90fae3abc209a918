#pragma once
// A request from the user or the system to stop (Ctrl+C: SIGINT; SIGTERM from a shell,
// a service manager or a shutdown) turned into a flag that long work checks, instead
// of the end of the process, so that the work can remove what it had not finished.

namespace orvane::platform {

// From now on SIGINT, SIGTERM and SIGHUP only set the flag, and SIGXFSZ is ignored, so
// that a write beyond the file size limit fails as a write (POSIX). Call once, before
// the long work.
void CatchInterruptRequests();

// 0 while no request has come; otherwise the number of the first signal that came
// (SIGINT 2, SIGTERM 15), which the command line adds to 128 for its exit status.
int InterruptRequest() noexcept;

}  // namespace orvane::platform

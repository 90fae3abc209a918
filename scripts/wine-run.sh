#!/usr/bin/env bash
# Runs a Windows program of the cross build under wine, headless and quiet, in the wine
# prefix of the build folder (made on first use): CTest's emulator for the Windows tests.
#   scripts/wine-run.sh PREFIX PROGRAM.exe [ARGS...]
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEARCH=win64
# No Mono or Gecko download prompts, no window for the programs that would want one.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  # Two tests starting at once must not both build the prefix.
  flock "$prefix.lock" bash -c '[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1; wineserver -w'
fi
# One server and one set of wine's background services for the whole test run, kept a
# minute after the last program. Started here with no streams of ours: services started
# by the program itself would inherit its output, and CTest would wait for them to end.
# The server's socket is in a folder named after the prefix's device and inode, under
# /tmp/.wine-UID (or a /tmp/wine-XXXXXX of Debian's build).
server_id=server-$(stat -c '%d %i' "$prefix" | awk '{printf "%x-%x", $1, $2}')
if ! compgen -G "/tmp/*wine*/$server_id/socket" >/dev/null; then
  wineserver -p60 </dev/null >/dev/null 2>&1 || true
  wine cmd /c exit 0 </dev/null >/dev/null 2>&1 || true
fi
exec wine "$@"

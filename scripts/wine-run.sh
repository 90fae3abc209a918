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
# One server for the whole test run, kept a minute after the last program: starting a
# new one for each of hundreds of test cases costs seconds each.
wineserver -p60 2>/dev/null || true
exec wine "$@"

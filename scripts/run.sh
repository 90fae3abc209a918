#!/usr/bin/env bash
# The main job of `make run`: the desktop application; on a machine without a display,
# the command-line demo on the samples instead.
set -euo pipefail
build_dir=${1:-build}
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build_dir/ui/orvane"
fi
echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): running the command-line demo instead."
exec "$(dirname "$0")/demo.sh" "$build_dir"

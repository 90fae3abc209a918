#!/usr/bin/env bash
# Renders the dialogs, with the samples loaded, into docs/screenshots/*.png.
# Builds first when needed; needs no display (the windows are drawn offscreen). The
# solve picture runs RTKLIB's rnx2rtkp (installed by scripts/install-deps.sh).
# Usage: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja >/dev/null
fi
cmake --build "$build_dir" --target orvane-screenshots
QT_QPA_PLATFORM=offscreen "$build_dir/ui/automation/orvane-screenshots" docs/screenshots

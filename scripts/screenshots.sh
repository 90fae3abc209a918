#!/usr/bin/env bash
# Renders the dialogs, with the samples loaded, into docs/screenshots/*.png.
# Builds first when needed; needs no display (the windows are drawn offscreen).
# Usage: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja >/dev/null
fi
cmake --build "$build_dir" --target orvane-screenshots
QT_QPA_PLATFORM=offscreen "$build_dir/ui/automation/orvane-screenshots" docs/screenshots

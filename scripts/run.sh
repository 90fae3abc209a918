#!/usr/bin/env bash
# The main job of `make run`: the command-line demo on the samples.
set -euo pipefail
exec "$(dirname "$0")/demo.sh" "${1:-build}"

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
# Usage: scripts/fuzz.sh SECONDS_PER_TARGET [BUILD_DIR]
# CMAKE_FLAGS in the environment are added to the configuration (the Makefile passes
# -DORVANE_WARNINGS_AS_ERRORS=ON).
# Seeds: the samples and the test fixtures in the repository. New inputs that the
# fuzzer finds go to BUILD_DIR/corpus/<target>; a crash leaves its input in
# BUILD_DIR/artifacts and fails the script.
set -euo pipefail
seconds=${1:?seconds per target}
build_dir=${2:-build-fuzz}
root=$(cd "$(dirname "$0")/.." && pwd)

CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -G Ninja -DORVANE_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_FLAGS:-} >/dev/null
cmake --build "$build_dir"

seed_files() {
  case "$1" in
    fuzz_line_reader) ls "$root"/samples/* "$root"/tests/data/*/* ;;
    fuzz_field_book) ls "$root"/samples/*.rw5 "$root"/tests/data/rw5/*.rw5 ;;
    fuzz_marked_writer) ls "$root"/samples/*.24o "$root"/samples/*.rnx "$root"/tests/data/rinex/*[oO] \
      "$root"/tests/data/rinex3/* ;;
  esac
}

mkdir -p "$build_dir/artifacts"
for target in fuzz_line_reader fuzz_field_book fuzz_marked_writer; do
  corpus="$build_dir/corpus/$target"
  seeds="$build_dir/seeds/$target"
  mkdir -p "$corpus" "$seeds"
  seed_files "$target" | grep -v '\.md$' | xargs -r cp -t "$seeds"
  echo "== $target, $seconds s"
  "$build_dir/tests/fuzz/$target" -max_total_time="$seconds" -max_len=200000 -timeout=20 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build_dir/artifacts/" \
    "$corpus" "$seeds" 2>&1 | grep -E '^(stat::|==|SUMMARY|INFO: Seed|Done)' || true
  if ls "$build_dir"/artifacts/crash-* "$build_dir"/artifacts/leak-* "$build_dir"/artifacts/timeout-* >/dev/null 2>&1; then
    echo "$target found a fault: see $build_dir/artifacts" >&2
    exit 1
  fi
done

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each in turn.
# Usage: scripts/fuzz.sh short|long [BUILD_DIR]
#   short: FUZZ_SECONDS (default 20) seconds per target, as `make test` runs it.
#   long:  a fixed number of executions per target (10 million for the readers and the
#          RINEX 3 epoch test, 2 million for the two writer targets and the decoders of
#          compressed files), as `make fuzz` runs it; afterwards the
#          inputs found are merged into the kept corpus with -merge=1 (commit them).
# CMAKE_FLAGS in the environment are added to the configuration (the Makefile passes
# -DORVANE_WARNINGS_AS_ERRORS=ON).
# Every run starts from the kept corpus (tests/fuzz/corpus/<target>) and the samples and
# fixtures; new inputs go to BUILD_DIR/corpus/<target>; a crash leaves its input in
# BUILD_DIR/artifacts and fails the script.
set -euo pipefail
mode=${1:?short or long}
build_dir=${2:-build-fuzz}
root=$(cd "$(dirname "$0")/.." && pwd)

CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -G Ninja -DORVANE_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_FLAGS:-} >/dev/null
cmake --build "$build_dir"

seed_files() {
  case "$1" in
    fuzz_line_reader) find "$root"/samples "$root"/tests/data -type f ;;
    fuzz_field_book) ls "$root"/samples/*.rw5 "$root"/tests/data/rw5/*.rw5 ;;
    fuzz_marked_writer) ls "$root"/samples/*.24o "$root"/samples/*.rnx "$root"/tests/data/rinex/*[oO] \
      "$root"/tests/data/rinex3/* ;;
    fuzz_marking_model) ;;  # its inputs are choices, not files
    fuzz_rinex3_epoch) ls "$root"/tests/data/rinex3/* ;;
    fuzz_compressed_input) ls "$root"/tests/data/crinex/* ;;
  esac
}

# The longest input, and the executions of a long run, per target: inputs of a few
# kilobytes cross the fuzz build's 1,500-byte read chunks, and short inputs keep a run
# short (the writer target's 4 KiB inputs run at several times the rate of 16 KiB ones,
# the field book's 2 KiB inputs at twice the rate of 4 KiB ones).
max_len() {
  case "$1" in
    fuzz_line_reader) echo 8192 ;;
    fuzz_field_book) echo 2048 ;;
    fuzz_marked_writer) echo 4096 ;;
    fuzz_marking_model | fuzz_rinex3_epoch) echo 1024 ;;
    fuzz_compressed_input) echo 4096 ;;
  esac
}
long_runs() {
  case "$1" in
    fuzz_marked_writer | fuzz_marking_model | fuzz_compressed_input) echo 2000000 ;;
    *) echo 10000000 ;;
  esac
}

mkdir -p "$build_dir/artifacts"
for target in fuzz_line_reader fuzz_field_book fuzz_marked_writer fuzz_marking_model fuzz_rinex3_epoch \
  fuzz_compressed_input; do
  kept="$root/tests/fuzz/corpus/$target"
  corpus="$build_dir/corpus/$target"
  seeds="$build_dir/seeds/$target"
  rm -rf "$seeds"
  mkdir -p "$kept" "$corpus" "$seeds"
  # Files of one name in two folders both go in (numbered backups).
  seed_files "$target" | { grep -v "\.md$" || true; } | xargs -r cp --backup=numbered -t "$seeds"
  if [ "$mode" = long ]; then
    limit="-runs=$(long_runs "$target")"
  else
    limit="-max_total_time=${FUZZ_SECONDS:-20}"
  fi
  echo "== $target, $limit"
  "$build_dir/tests/fuzz/$target" $limit -max_len="$(max_len "$target")" -timeout=20 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build_dir/artifacts/" \
    "$corpus" "$kept" "$seeds" 2>&1 | grep -E '^(stat::|==|SUMMARY|INFO: Seed|Done|#[0-9]+ *DONE)' || true
  # Any one of the kinds (ls of all three fails when one of them has no file).
  if compgen -G "$build_dir/artifacts/crash-*" >/dev/null ||
    compgen -G "$build_dir/artifacts/leak-*" >/dev/null ||
    compgen -G "$build_dir/artifacts/timeout-*" >/dev/null; then
    # The targets record no allocation stacks (tests/fuzz/SanitizerOptions.cpp): run the
    # inputs once more with them, for a full report.
    for artifact in "$build_dir"/artifacts/crash-* "$build_dir"/artifacts/leak-*; do
      [ -e "$artifact" ] || continue
      ASAN_OPTIONS=malloc_context_size=30 "$build_dir/tests/fuzz/$target" "$artifact" 2>&1 | tail -n 60 >&2 || true
    done
    echo "$target found a fault: see $build_dir/artifacts" >&2
    exit 1
  fi
  if [ "$mode" = long ]; then
    "$build_dir/tests/fuzz/$target" -merge=1 -max_len="$(max_len "$target")" "$kept" "$corpus" \
      2>&1 | grep -E '^MERGE-OUTER: [0-9]+ new files' || true
  fi
done

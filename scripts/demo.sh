#!/usr/bin/env bash
# Runs orvane-cli on the bundled samples: lists the field book's marker points, marks a
# copy of the observation file, in RINEX 2 and in RINEX 3, then solves the coordinates of
# the points of samples/solve/ with RTKLIB's rnx2rtkp (when it is installed). Works on
# copies so the repository stays clean.
set -euo pipefail
build_dir=${1:-build}
cli="$build_dir/cli/orvane-cli"
demo_dir="$build_dir/demo"

rm -rf "$demo_dir"
mkdir -p "$demo_dir"
cp samples/survey-day.rw5 samples/survey-day.24o samples/survey-day.rnx "$demo_dir/"
mkdir -p "$demo_dir/solve"
cp samples/solve/* "$demo_dir/solve/"

echo "== Marker points of samples/survey-day.rw5 =="
"$cli" points "$demo_dir/survey-day.rw5"
echo
echo "== Marking samples/survey-day.24o =="
"$cli" mark "$demo_dir/survey-day.rw5" "$demo_dir/survey-day.24o" | tee "$demo_dir/mark.txt"
echo
echo "== Marking samples/survey-day.rnx (RINEX 3.04) =="
"$cli" mark "$demo_dir/survey-day.rw5" "$demo_dir/survey-day.rnx" | tee "$demo_dir/mark3.txt"
echo
echo "The marked observation files are $(head -n 1 "$demo_dir/mark.txt")"
echo "and $(head -n 1 "$demo_dir/mark3.txt")"
echo
if command -v rnx2rtkp >/dev/null; then
  echo "== Solving the points of samples/solve/gsi-0759-three-setups.rw5 =="
  cli_path=$(realpath "$cli")
  (cd "$demo_dir/solve" && "$cli_path" solve gsi-0759-three-setups.rw5 07590920.05o \
    30400920.05o 07590920.05n)
else
  echo "(rnx2rtkp is not installed: 'make run' installs it; the solve step is left out)"
fi

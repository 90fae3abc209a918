#!/usr/bin/env bash
# The Linux and the Windows orvane-cli (under wine) write the same bytes: both mark
# copies of the samples and of the real observation files of tests/data, in every mode
# (marked and "Only point"), with field books whose occupations fall in each file, and
# every pair of outputs is compared with cmp; so is every file of the folder that split
# writes (one observation file per occupation and occupations.csv). The points listing
# is compared too.
#   compare-outputs.sh LINUX_CLI WINDOWS_CLI WINE_RUN WINE_PREFIX
set -euo pipefail
linux_cli=$1
windows_cli=$2
wine_run=$3
wine_prefix=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A field book of one occupation: GPS week, start and end in milliseconds of the week
# (the windows of tests/cli/RtklibReadsMarkedFilesTest.cpp).
one_occupation() {
  printf 'LS,HR1.5000\nGPS,PNREAL1,LA40.3030,LN-105.0000,EL1500.0000\n--GS,PNREAL1\n'
  printf -- '--GT,PNREAL1,SW%s,ST%s,EW%s,ET%s\n' "$1" "$2" "$1" "$3"
}

# name, observation file, field book (a file, or week start end)
cases=(
  "samples|$root/samples/survey-day.24o|$root/samples/survey-day.rw5"
  "trimble|$root/tests/data/rinex/14601736.18o|2006 454660000 454670000"
  "mixed211|$root/tests/data/rinex/mixed211.05o|1315 393100000 393126000"
  "wsra|$root/tests/data/rinex/wsra0010.21o|2138 432120000 432270000"
  "gsi|$root/tests/data/rinex/07590920.05o|1316 519600000 520200000"
)

failures=0
compared=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name obs book <<<"$entry"
  for build in linux windows; do
    mkdir -p "$work/$build/$name"
    cp "$obs" "$work/$build/$name/"
    if [ -f "$book" ]; then
      cp "$book" "$work/$build/$name/book.rw5"
    else
      # shellcheck disable=SC2086
      one_occupation $book >"$work/$build/$name/book.rw5"
    fi
  done
  obs_name=$(basename "$obs")
  for mode in marked only-point; do
    option=()
    [ "$mode" = only-point ] && option=(--only-point)
    (cd "$work/linux/$name" && "$linux_cli" mark book.rw5 "$obs_name" "${option[@]}" >"$mode.out")
    (cd "$work/windows/$name" &&
      "$wine_run" "$wine_prefix" "$windows_cli" mark book.rw5 "$obs_name" "${option[@]}" >"$mode.out")
  done
  (cd "$work/linux/$name" && "$linux_cli" split book.rw5 "$obs_name" >split.out)
  (cd "$work/windows/$name" &&
    "$wine_run" "$wine_prefix" "$windows_cli" split book.rw5 "$obs_name" >split.out)
  (cd "$work/linux/$name" && "$linux_cli" points book.rw5 >points.out)
  (cd "$work/windows/$name" && "$wine_run" "$wine_prefix" "$windows_cli" points book.rw5 >points.out)
  # The marked copies (name_0 and name_1) and the points listing; the "mark" listings
  # differ only in the separator of the path on their first line.
  split_folder=$(basename "$obs_name" | sed 's/\.[^.]*$//')_points_0
  if [ ! -d "$work/linux/$name/$split_folder" ] || [ ! -d "$work/windows/$name/$split_folder" ]; then
    echo "$name: split wrote no folder $split_folder in both builds"
    failures=$((failures + 1))
  fi
  for file in "$work/linux/$name"/*_[01].* "$work/linux/$name/$split_folder"/* \
              "$work/linux/$name/points.out"; do
    other="$work/windows/$name/${file#"$work/linux/$name/"}"
    compared=$((compared + 1))
    if ! cmp "$file" "$other"; then
      failures=$((failures + 1))
    fi
  done
  for mode in marked only-point split; do
    if [ "$(tail -n +2 "$work/linux/$name/$mode.out")" != "$(tail -n +2 "$work/windows/$name/$mode.out")" ]; then
      echo "$name $mode: the per-point lines differ"
      failures=$((failures + 1))
    fi
  done
done
echo "compared $compared pairs of files, $failures differences"
[ "$compared" -ge 25 ] && [ "$failures" -eq 0 ]

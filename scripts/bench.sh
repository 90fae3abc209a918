#!/usr/bin/env bash
# Speed and memory of orvane-cli, side by side with cp, dd, mawk and RTKLIB's convbin.
# Usage: scripts/bench.sh [BUILD_DIR] [DATA_DIR]
#   BUILD_DIR  an optimised build (default build), DATA_DIR where the generated files go
#   (default: /dev/shm/orvane-bench when it has room, else BUILD_DIR/bench-data; in
#   memory, the comparison is not disturbed by the disk's write-back).
#   Sizes: BENCH_SIZE_MB (300), BENCH_BIG_SIZE_MB (1100; this one goes to BUILD_DIR).
set -euo pipefail
build_dir=${1:-build}
default_data_dir=$build_dir/bench-data
if [ -d /dev/shm ] && [ "$(df -Pm /dev/shm | awk 'NR==2 {print $4}')" -gt 2000 ]; then
  default_data_dir=/dev/shm/orvane-bench
fi
data_dir=${2:-$default_data_dir}
big_dir=$build_dir/bench-data/big
size_mb=${BENCH_SIZE_MB:-300}
big_size_mb=${BENCH_BIG_SIZE_MB:-1100}
cli="$build_dir/cli/orvane-cli"
generate="$build_dir/bench/orvane-generate-data"

mkdir -p "$data_dir/main" "$big_dir" "$data_dir/copies"
obs="$data_dir/main/bench.24o"
rw5="$data_dir/main/bench.rw5"
[ -f "$obs" ] || "$generate" --size-mb "$size_mb" "$data_dir/main"

echo "== Machine"
echo "$(nproc) cores, $(free -g | awk '/Mem:/ {print $2}') GiB, $(lscpu | sed -n 's/^Model name: *//p')"
df -T "$data_dir" | tail -n 1

echo "== Hot loops (Google Benchmark)"
"$build_dir/bench/orvane_bench" --benchmark_min_time=0.5

# The last occupation alone, for the like-for-like cut against convbin: both programs
# must read through nearly the whole file to reach it.
one="$data_dir/main/one.rw5"
last=$(grep -c '^GPS,' "$rw5")
awk -v last="$last" '/^GPS,/ {n++} n == 0 || (n == last && /^(GPS,|--GS|--GT)/)' "$rw5" > "$one"
mapfile -t block < <("$cli" points "$one")
read -r yy mo dd hh mi ss <<< "${block[7]}"
start="20$yy/$mo/$dd $hh:$mi:$ss"
read -r yy mo dd hh mi ss <<< "${block[9]}"
end="20$yy/$mo/$dd $hh:$mi:$ss"

# No glob here: hyperfine -N runs --prepare without a shell. Each run finds the name
# bench_0.24o free again, as the first run did.
clean="rm -rf $data_dir/main/bench_0.24o $data_dir/main/bench_points_0 $data_dir/copies/cp.24o $data_dir/copies/cps.24o $data_dir/copies/dd.24o $data_dir/copies/ddf.24o $data_dir/copies/cut.obs"
echo "== Whole process, warm page cache, $(du -h "$obs" | cut -f1) observation file"
# Every output mode beside the plain copies; cp && sync and dd conv=fsync are the peers
# of a copy made durable before it is published, as Orvane's outputs are (it matters on
# a disk).
cat "$obs" > /dev/null
hyperfine --warmup 2 --runs "${BENCH_RUNS:-15}" -N --prepare "$clean" \
  --export-markdown "$data_dir/hyperfine.md" \
  -n "orvane-cli mark" "$cli mark $rw5 $obs" \
  -n "orvane-cli mark --only-point" "$cli mark --only-point $rw5 $obs" \
  -n "orvane-cli split" "$cli split $rw5 $obs" \
  -n "cp" "cp $obs $data_dir/copies/cp.24o" \
  -n "cp && sync" "sh -c 'cp $obs $data_dir/copies/cps.24o && sync $data_dir/copies/cps.24o'" \
  -n "dd bs=64k" "dd if=$obs of=$data_dir/copies/dd.24o bs=64k status=none" \
  -n "dd bs=64k conv=fsync" "dd if=$obs of=$data_dir/copies/ddf.24o bs=64k conv=fsync status=none"

echo "== One occupation ($start to $end): orvane-cli mark --only-point against convbin"
hyperfine --warmup 1 --runs "${BENCH_CONVBIN_RUNS:-5}" -N --prepare "$clean" \
  --export-markdown "$data_dir/hyperfine-convbin.md" \
  -n "orvane-cli mark --only-point" "$cli mark --only-point $one $obs" \
  -n "convbin -ts -te" "convbin -r rinex -v 2.11 -ts $start -te $end -o $data_dir/copies/cut.obs $obs"

# RINEX 3: the same file converted by convbin (made once, about a minute), marked side
# by side with the RINEX 2 file and the plain copies.
obs3="$data_dir/main/bench.rnx"
[ -f "$obs3" ] || convbin -r rinex -v 3.04 -od -os -o "$obs3" "$obs" > /dev/null 2>&1
clean3="rm -f $data_dir/main/bench_0.rnx $data_dir/main/bench_0.24o $data_dir/copies/cp.rnx $data_dir/copies/dd.rnx"
echo "== RINEX 3.04, warm page cache, $(du -h "$obs3" | cut -f1) observation file"
cat "$obs3" "$obs" > /dev/null
hyperfine --warmup 2 --runs "${BENCH_RUNS:-15}" -N --prepare "$clean3" \
  --export-markdown "$data_dir/hyperfine-rinex3.md" \
  -n "orvane-cli mark (RINEX 3.04)" "$cli mark $rw5 $obs3" \
  -n "orvane-cli mark (RINEX 2.11)" "$cli mark $rw5 $obs" \
  -n "cp (RINEX 3.04)" "cp $obs3 $data_dir/copies/cp.rnx" \
  -n "dd bs=64k (RINEX 3.04)" "dd if=$obs3 of=$data_dir/copies/dd.rnx bs=64k status=none"
/usr/bin/time -v "$cli" mark "$rw5" "$obs3" 2>&1 >/dev/null | grep -E "Maximum resident|Elapsed"
eval "$clean3"

echo "== One file per point against the \"only point\" copy of the same occupations"
hyperfine --warmup 2 --runs "${BENCH_RUNS:-15}" -N \
  --prepare "rm -rf $data_dir/main/bench_0.24o $data_dir/main/bench_points_0" \
  --export-markdown "$data_dir/hyperfine-split.md" \
  -n "orvane-cli mark --only-point" "$cli mark --only-point $rw5 $obs" \
  -n "orvane-cli split" "$cli split $rw5 $obs"
rm -rf "$data_dir/main/bench_points_0"

echo "== Peak memory on a ${big_size_mb} MB file"
big="$big_dir/bench.24o"
[ -f "$big" ] || "$generate" --size-mb "$big_size_mb" "$big_dir"
rm -f "$big_dir"/bench_*.24o
/usr/bin/time -v "$cli" mark "$big_dir/bench.rw5" "$big" 2>&1 >/dev/null |
  grep -E "Maximum resident|Elapsed"
rm -f "$big_dir"/bench_*.24o
/usr/bin/time -v "$cli" split "$big_dir/bench.rw5" "$big" 2>&1 >/dev/null |
  grep -E "Maximum resident|Elapsed"
rm -rf "$big_dir"/bench_points_*
eval "$clean"

echo "== Field book of one million lines: orvane-cli points against mawk"
book_dir="$data_dir/book"
mkdir -p "$book_dir"
[ -f "$book_dir/bench.rw5" ] || "$generate" --field-book-lines 1000000 "$book_dir"
# The peer: mawk reading every line of the book and printing a field of each, side by
# side in the same run (the ratio is the figure; the machine is shared).
hyperfine --warmup 1 --runs "${BENCH_RUNS:-15}" -N --output=null \
  --export-markdown "$data_dir/hyperfine-points.md" \
  -n "orvane-cli points" "$cli points $book_dir/bench.rw5" \
  -n "mawk -F, '{print \$2}'" "mawk -F, '{print \$2}' $book_dir/bench.rw5"
/usr/bin/time -v "$cli" points "$book_dir/bench.rw5" 2>&1 >/dev/null |
  grep -E "Maximum resident|Elapsed"

echo "== check: 100,000 occupations against the epochs of a 66 MB file"
check_dir="$data_dir/check"
mkdir -p "$check_dir"
[ -f "$check_dir/bench.24o" ] || "$generate" --size-mb 66 "$check_dir"
# Occupations of 0.2 s, one every 0.315 s from the file's first epoch (2024-05-14,
# GPS week 2314, Tuesday): one in five holds an epoch of the 1 s file.
awk 'BEGIN {
  printf "JB,NMCHECK\r\nMO,AD0,UN1\r\nLS,HR2.0000\r\n"
  for (i = 0; i < 100000; i++) {
    start = 172800000 + i * 315
    name = sprintf("P%06d", i)
    printf "GPS,PN%s,LA40.000315842655,LN-105.154784659839,EL1610.545417,--BM\r\n", name
    printf "--GS,PN%s,N 1,E 2,EL3,--BM\r\n--GT,PN%s,SW2314,ST%d,EW2314,ET%d\r\n", name, name, start, start + 200
  }
}' > "$check_dir/many.rw5"
hyperfine --warmup 1 --runs 8 -N --output=null --prepare "rm -f $check_dir/bench_0.24o" \
  --export-markdown "$data_dir/hyperfine-check.md" \
  -n "orvane-cli mark" "$cli mark $check_dir/many.rw5 $check_dir/bench.24o" \
  -n "orvane-cli check" "$cli check $check_dir/many.rw5 $check_dir/bench.24o"
/usr/bin/time -v "$cli" check "$check_dir/many.rw5" "$check_dir/bench.24o" 2>&1 >/dev/null |
  grep -E "Maximum resident|Elapsed"
rm -f "$check_dir/bench_0.24o"

echo "== Timeline: a day of 1 s data against 10,000 occupations"
day_dir="$data_dir/day"
mkdir -p "$day_dir"
[ -f "$day_dir/bench.24o" ] || "$generate" --size-mb 188 "$day_dir"
# 10,000 occupations 8.64 s apart on 2024-05-14 (GPS week 2314, Tuesday): most 5 s long,
# every hundredth of zero length, every fiftieth overlapping the next.
awk 'BEGIN {
  printf "JB,NMDAY,DT05-14-2024,TM00:00:00\r\nLS,HR1.8500\r\n"
  for (i = 0; i < 10000; i++) {
    start = 172800000 + i * 8640
    length_ms = (i % 100 == 0) ? 0 : ((i % 50 == 25) ? 12000 : 5000)
    name = sprintf("P%05d", i)
    printf "GPS,PN%s,LA40.0030,LN-105.1600,EL1600.0,--x\r\n--GS,PN%s,N 1,E 1,EL1,--x\r\n", name, name
    printf "--GT,PN%s,SW2314,ST%d,EW2314,ET%d\r\n", name, start, start + length_ms
  }
}' > "$day_dir/day10k.rw5"
if [ -x "$build_dir/bench/orvane_timeline_timing" ]; then
  QT_QPA_PLATFORM=offscreen /usr/bin/time -f "peak memory %M KB" \
    "$build_dir/bench/orvane_timeline_timing" "$day_dir/day10k.rw5" "$day_dir/bench.24o"
fi
rm -f "$day_dir"/bench_*.24o "$day_dir/timeline.svg"
hyperfine --warmup 1 --runs 5 -N --prepare "rm -f $day_dir/bench_0.24o $day_dir/timeline.svg" \
  -n "orvane-cli mark --only-point" "$cli mark --only-point $day_dir/day10k.rw5 $day_dir/bench.24o" \
  -n "orvane-cli timeline (SVG)" "$cli timeline $day_dir/day10k.rw5 $day_dir/bench.24o $day_dir/timeline.svg"
rm -f "$day_dir"/bench_*.24o "$day_dir/timeline.svg"

echo "== Compressed: a day of 30 s Compact RINEX 3 inside gzip against gzip -dc and its plain twin"
crx_dir="$data_dir/compressed"
mkdir -p "$crx_dir/gz" "$crx_dir/plain"
day=DAY00XXX_R_20213550000_01D_30S_MO
if [ ! -f "$crx_dir/gz/$day.crx.gz" ]; then
  python3 "$(dirname "$0")/../bench/make_compact_day.py" \
    "$(dirname "$0")/../tests/data/crinex/ACOR00ESP_R_20213550000_01D_30S_MO.rnx" "$crx_dir"
  gzip -9n -c "$crx_dir/$day.crx" > "$crx_dir/gz/$day.crx.gz"
  mv "$crx_dir/$day.rnx" "$crx_dir/plain/"
fi
# Ten one-hour occupations on 2021-12-21 (GPS week 2189, Tuesday).
awk 'BEGIN {
  printf "JB,NMDAY,DT12-21-2021,TM00:00:00\nLS,HR1.5000\n"
  for (i = 0; i < 10; i++) {
    start = 172800000 + (i * 7200 + 600) * 1000
    printf "GPS,PNP%d,LA39.0000,LN-8.0000,EL60.0000\n--GS,PNP%d,N 0.0000,E 0.0000,EL0.0000\n", i, i
    printf "--GT,PNP%d,SW2189,ST%d,EW2189,ET%d\n", i, start, start + 3600000
  }
}' > "$crx_dir/day.rw5"
hyperfine -N --warmup 3 --runs 40 --export-markdown "$data_dir/hyperfine-compressed.md" \
  --prepare "rm -f $crx_dir/gz/${day}_0.rnx $crx_dir/plain/${day}_0.rnx" \
  -n "orvane-cli mark .crx.gz" "$cli mark $crx_dir/day.rw5 $crx_dir/gz/$day.crx.gz" \
  -n "gzip -dc .crx.gz" "sh -c 'gzip -dc $crx_dir/gz/$day.crx.gz > /dev/null'" \
  -n "orvane-cli mark .rnx" "$cli mark $crx_dir/day.rw5 $crx_dir/plain/$day.rnx"
cmp "$crx_dir/gz/${day}_0.rnx" "$crx_dir/plain/${day}_0.rnx"
rm -f "$crx_dir/gz/${day}_0.rnx" "$crx_dir/plain/${day}_0.rnx"
/usr/bin/time -v "$cli" mark "$crx_dir/day.rw5" "$crx_dir/gz/$day.crx.gz" 2>&1 >/dev/null |
  grep -E "Maximum resident|Elapsed"
rm -f "$crx_dir/gz/${day}_0.rnx"

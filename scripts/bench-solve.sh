#!/usr/bin/env bash
# orvane-cli solve on RTKLIB's rover/base pair (tests/data) side by side with the same
# rnx2rtkp runs made by hand on prepared files: the occupation files that `split` writes
# and the configuration file that solve writes (the same options, below).
# Usage: scripts/bench-solve.sh [BUILD_DIR] [WORK_DIR]
set -euo pipefail
build_dir=$(realpath "${1:-build}")
work=${2:-/dev/shm/orvane-solve-bench}
data=$(realpath "$(dirname "$0")/../tests/data")
cli="$build_dir/cli/orvane-cli"

rm -rf "$work"
mkdir -p "$work"
cd "$work"
cp "$data/rinex/07590920.05o" "$data/rinex/30400920.05o" "$data/nav/07590920.05n" \
   "$data/rw5/gsi-0759-three-setups.rw5" .
"$cli" split gsi-0759-three-setups.rw5 07590920.05o >/dev/null

# What solve gives rnx2rtkp for this base (APPROX POSITION XYZ, DELTA H 0).
write_conf() {
  cat >"$1" <<CONF
pos1-posmode       =$2
pos1-frequency     =l1+2
pos1-soltype       =forward
pos1-elmask        =15.0
pos1-navsys        =61
pos2-armode        =continuous
pos2-gloarmode     =off
pos2-arthres       =3
ant1-anttype       =
ant1-antdele       =0
ant1-antdeln       =0
ant1-antdelu       =0
ant2-postype       =xyz
ant2-pos1          =-3978242.4348
ant2-pos2          =3382841.1715
ant2-pos3          =3649902.7667
ant2-anttype       =
ant2-antdele       =0
ant2-antdeln       =0
ant2-antdelu       =0
out-solformat      =xyz
out-outhead        =on
out-timesys        =gpst
out-timeform       =hms
out-timendec       =3
CONF
}
write_conf static.conf static
write_conf kinematic.conf kinematic

inputs="30400920.05o 07590920.05n"
by_hand_one='rnx2rtkp -k static.conf -o {}.pos 07590920_points_0/{}.05o '"$inputs"' 2>/dev/null'

echo "== Static: three occupations"
hyperfine --warmup 3 --runs 40 -N \
  -n "orvane-cli solve" \
  "$cli solve gsi-0759-three-setups.rw5 07590920.05o $inputs" \
  -n "rnx2rtkp by hand, one after another" \
  "sh -c 'for p in BM_1 CP2 CP3; do $(echo "$by_hand_one" | sed 's/{}/$p/g'); done'" \
  -n "rnx2rtkp by hand, two at once" \
  "sh -c 'printf \"%s\\n\" BM_1 CP2 CP3 | xargs -P 2 -I{} sh -c \"$by_hand_one\"'"

echo "== Kinematic: the whole rover file"
hyperfine --warmup 3 --runs 40 -N \
  -n "orvane-cli solve --mode kinematic" \
  "$cli solve --mode kinematic gsi-0759-three-setups.rw5 07590920.05o $inputs" \
  -n "rnx2rtkp by hand" \
  "sh -c 'rnx2rtkp -k kinematic.conf -o kinematic.pos 07590920.05o $inputs 2>/dev/null'"

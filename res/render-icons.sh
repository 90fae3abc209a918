#!/usr/bin/env bash
# Renders res/orvane.svg to the PNG sizes of the application icon and packs the Windows
# .ico. Run it after changing the SVG; the results are kept in the repository, so a build
# needs neither tool. Needs rsvg-convert (Debian: librsvg2-bin) and python3.
set -euo pipefail
res=$(cd "$(dirname "$0")" && pwd)
for size in 16 24 32 48 256; do
  rsvg-convert --width "$size" --height "$size" "$res/orvane.svg" --output "$res/icons/orvane-$size.png"
done
python3 "$res/make_ico.py" "$res/icons" "$res/orvane.ico"

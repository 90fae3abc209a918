#!/usr/bin/env bash
# The setup program installs silently under wine, the installed orvane-cli.exe marks the
# sample as the Linux build does (byte for byte), and the uninstaller removes it again.
#   setup-installs.sh SETUP_EXE LINUX_CLI WINE_RUN WINE_PREFIX
set -euo pipefail
setup=$1
linux_cli=$2
wine_run=$3
prefix=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
folder="C:\\orvane-setup-test-$$"
unix_folder="$prefix/drive_c/orvane-setup-test-$$"
trap 'rm -rf "$work" "$unix_folder"' EXIT

"$wine_run" "$prefix" "$setup" /S "/D=$folder"
for file in orvane-cli.exe README.txt uninstall.exe; do
  [ -f "$unix_folder/$file" ] || { echo "not installed: $file"; exit 1; }
done

mkdir -p "$work/linux" "$work/windows"
cp "$root/samples/survey-day.rw5" "$root/samples/survey-day.24o" "$work/linux/"
cp "$root/samples/survey-day.rw5" "$root/samples/survey-day.24o" "$work/windows/"
(cd "$work/linux" && "$linux_cli" mark survey-day.rw5 survey-day.24o >/dev/null)
(cd "$work/windows" && "$wine_run" "$prefix" "$folder\\orvane-cli.exe" mark survey-day.rw5 survey-day.24o >/dev/null)
cmp "$work/linux/survey-day_0.24o" "$work/windows/survey-day_0.24o"
"$wine_run" "$prefix" "$folder\\orvane-cli.exe" --version

# The uninstaller copies itself away and returns at once; wait for wine to finish.
"$wine_run" "$prefix" "$folder\\uninstall.exe" /S
WINEPREFIX=$prefix wineserver -w
for _ in $(seq 1 20); do
  [ -f "$unix_folder/orvane-cli.exe" ] || break
  sleep 1
done
[ ! -f "$unix_folder/orvane-cli.exe" ] || { echo "the uninstaller left orvane-cli.exe"; exit 1; }
echo "installed, marked the sample as the Linux build does, uninstalled"

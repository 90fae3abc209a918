#!/usr/bin/env bash
# The Windows packages of orvane-cli from the cross build: a zip and a setup program
# (NSIS), each holding orvane-cli.exe and the README. The repository has no licence file
# yet; when one is added (LICENSE), it goes into both.
#   scripts/package-windows.sh BUILD_DIR    -> BUILD_DIR/package/orvane-<version>-win64.zip
#                                              BUILD_DIR/package/orvane-<version>-setup.exe
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
version=$(sed -n 's/^project(Orvane VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
stage="$build/package/stage"
rm -rf "$build/package"
mkdir -p "$stage"

cp "$build/cli/orvane-cli.exe" "$stage/"
x86_64-w64-mingw32-strip "$stage/orvane-cli.exe"
# Windows line ends, so that Notepad of any age shows the README as written.
sed 's/$/\r/' "$root/README.md" >"$stage/README.txt"
if [ -f "$root/LICENSE" ]; then
  sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"
fi
cp "$root/res/orvane.ico" "$stage/"

zip_name="orvane-$version-win64.zip"
(cd "$stage" && zip -q -X "$build/package/$zip_name" orvane-cli.exe README.txt $( [ -f LICENSE.txt ] && echo LICENSE.txt ))
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" \
  -DOUTFILE="$build/package/orvane-$version-setup.exe" \
  "$root/packaging/windows/orvane-cli.nsi"
echo "$build/package/$zip_name"
echo "$build/package/orvane-$version-setup.exe"

#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that building, running and testing Orvane need.
# Idempotent and quiet: does nothing when every package is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  zlib1g-dev ncompress
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-liberation
  imagemagick libmagickcore-6.q16-6-extra fonts-urw-base35 librsvg2-bin
  rtklib hyperfine time mawk
  clang clang-format
  xvfb xauth
  mingw-w64 libz-mingw-w64-dev wine wine64 nsis zip
)

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
updated=false

# Installs those of the given packages that are not installed yet.
install_missing() {
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if [ "$updated" = false ]; then
    $sudo apt-get update -qq
    updated=true
  fi
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

install_missing "${packages[@]}"

# The sanitizer and libFuzzer runtimes of the clang just installed: Debian's
# libclang-rt-dev follows the default clang; where it does not exist, the runtime of
# clang's major version.
clang_runtime=libclang-rt-dev
if ! apt-cache show "$clang_runtime" >/dev/null 2>&1; then
  clang_major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
  clang_runtime=libclang-rt-${clang_major}-dev
fi
install_missing "$clang_runtime"

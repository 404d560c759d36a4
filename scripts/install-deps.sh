#!/usr/bin/env bash
# Installs what Lanterna needs to build and test on Debian 12, and nothing
# that is already there. Safe to run again. Needs root (or sudo).
set -euo pipefail

packages=(
  build-essential dpkg-dev cmake ninja-build pkg-config
  libsqlite3-dev libjpeg62-turbo-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev            # libFuzzer and the sanitizer runtimes
  clang-format clang-tidy             # the house format (checked by CI) and the lint checks
  fonts-dejavu-core fonts-liberation2 # headless tests need fonts; Liberation stands in for the Windows faces
  qt6-base-dev libgl-dev              # the desktop window
  xvfb xauth                          # screenshots of the windows
  imagemagick                         # the Windows screenshots: BMP to PNG
  desktop-file-utils                  # checks the installed desktop entry
  g++-mingw-w64-x86-64-posix wine wine64  # Windows cross-build, tested under Wine
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs what Lanterna needs on Debian 12, and nothing that is already
# there. Safe to run again. Needs root (or sudo).
#   scripts/install-deps.sh run    what building and running the programs needs
#   scripts/install-deps.sh        that and the test toolchains (the default)
#   scripts/install-deps.sh arm64  the ARM64 cross-build and its emulator;
#                                  adds arm64 to dpkg's architectures
#   scripts/install-deps.sh reader the word processor and PDF tools of
#                                  scripts/rtf-reader-check.sh
#   scripts/install-deps.sh browser headless Chromium, for the checks of the
#                                  published look (scripts/site-check-lib.sh)
#   scripts/install-deps.sh deb    the package checkers and debootstrap of
#                                  scripts/deb-check.sh
# Several groups may be named at once: scripts/install-deps.sh all arm64.
set -euo pipefail

run_packages=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev libjpeg62-turbo-dev
  qt6-base-dev libgl-dev              # the desktop window
  qt6-wayland                         # the window on a Wayland-only session
  fonts-dejavu-core fonts-liberation2 # Liberation stands in for the Windows faces
)

test_packages=(
  procps                              # pkill and ps in the install and process tests
  dpkg-dev                            # the Windows libjpeg is built from Debian's source package
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev            # libFuzzer and the sanitizer runtimes
  clang-format clang-tidy             # the house format (checked by CI) and the lint checks
  xvfb xauth                          # screenshots of the windows, the X clipboard suite
  xclip                               # reads the X clipboard back in that suite
  imagemagick                         # the Windows screenshots: BMP to PNG
  desktop-file-utils                  # checks the installed desktop entry
  weston                              # a headless Wayland session for the install check
  g++-mingw-w64-x86-64-posix wine wine64  # Windows cross-build, tested under Wine
  nsis                                # the Windows installer (makensis)
)

# Debian's arm64 libraries beside the host's (multiarch); the programs run
# on them under qemu's user-mode emulator, without binfmt_misc.
arm64_packages=(
  g++-aarch64-linux-gnu qemu-user
  libsqlite3-dev:arm64 libjpeg62-turbo-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64
  libstdc++6:arm64                    # the suites' C++ runtime under the emulator
)

# A real reader of the rich-text pages, without a desktop: it converts them
# to text and to PDF, which poppler draws.
reader_packages=(
  libreoffice-writer-nogui poppler-utils
  imagemagick                         # reads the drawn page's pixels
)

# The published pages drawn by a real browser, headless.
browser_packages=(chromium)

# The Debian package's checks: its dependencies (dpkg-shlibdeps), its
# checkers, and the fresh root it is installed in.
deb_packages=(
  dpkg-dev lintian appstream desktop-file-utils debootstrap
)

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

packages=()
[ $# -eq 0 ] && set -- all
for group in "$@"; do
  case "$group" in
    run) packages+=("${run_packages[@]}") ;;
    all | test) packages+=("${run_packages[@]}" "${test_packages[@]}") ;;
    reader) packages+=("${reader_packages[@]}") ;;
    browser) packages+=("${browser_packages[@]}") ;;
    deb) packages+=("${deb_packages[@]}") ;;
    arm64)
      packages+=("${arm64_packages[@]}")
      if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        "${sudo[@]}" dpkg --add-architecture arm64
      fi
      ;;
    *)
      echo "usage: $0 [run|test|all|arm64|reader|browser|deb]..." >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  # A package installed for two architectures has a status line for each.
  if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -qx 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

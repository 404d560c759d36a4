#!/usr/bin/env bash
# Builds the Windows installer (build/windows, CPack's NSIS generator) and
# tries it under Wine, in a fresh prefix on a virtual display of its own, as
# a user would:
#  1. the installer must ask for no administrator;
#  2. a style is stored first, as the user's own;
#  3. an older version (these files and one more, retired.txt, packaged as
#     0.0.9) is installed silently, then this version over it: one
#     uninstall entry remains, of this version, the older version's own
#     file is gone and the style is untouched;
#  4. the installed files, the Start menu entry, the uninstall entry and the
#     programs' version resources are checked; the installed
#     lanterna-convert.exe prints its version and lanterna.exe starts and
#     closes;
#  5. the uninstaller named by the uninstall entry runs silently: the
#     program's folder, shortcut and entry are gone, the style is still there.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
older=0.0.9

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lanterna'

# A value of a registry key as `reg query` prints it, or nothing.
reg_value() { # <key> <name>
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 \{2,\}REG_[A-Z_]* \{2,\}//p"
}

expect_value() { # <key> <name> <expected>
  local actual
  actual=$(reg_value "$1" "$2")
  [ "$actual" = "$3" ] || fail "$1 $2 is '$actual', not '$3'"
}

# A string of a program's version resource, read back by windres.
version_string() { # <program> <name>
  x86_64-w64-mingw32-windres -i "$1" -O rc 2>/dev/null | tr -d '\r' \
    | sed -n "s/^ *VALUE \"$2\", \"\(.*\)\"\$/\1/p"
}

expect_version_resource() { # <program> <file name> <version>
  local program=$1 name=$2 version=$3
  [ "$(version_string "$program" FileVersion)" = "$version" ] || fail "$name: FileVersion is not $version"
  [ "$(version_string "$program" ProductVersion)" = "$version" ] || fail "$name: ProductVersion is not $version"
  [ "$(version_string "$program" ProductName)" = Lanterna ] || fail "$name: ProductName is not Lanterna"
  [ "$(version_string "$program" OriginalFilename)" = "$name" ] || fail "$name: OriginalFilename is not $name"
  [ -n "$(version_string "$program" FileDescription)" ] || fail "$name: no FileDescription"
  x86_64-w64-mingw32-windres -i "$program" -O rc 2>/dev/null | grep -q "FILEVERSION ${version//./, }, 0" \
    || fail "$name: the binary FILEVERSION is not $version"
}

# Unix paths are drive Z: under Wine.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# What the programs say of the stored styles, with the build's own
# lanterna-convert.exe, so that it can be asked after the uninstall too.
stored_styles() { wine build/windows/cli/lanterna-convert.exe --list-styles | tr -d '\r'; }

# The program's folder, Start menu entry and uninstall entry are all gone.
uninstalled() {
  [ ! -e "$folder" ] && [ ! -e "$shortcut" ] && ! wine reg query "$uninstall_key" >/dev/null 2>&1
}

wait_for() { # <command...>: true once it is, false after 30 s
  for _ in $(seq 1 300); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The run itself, on the display xvfb-run gives it (see the end).
if [ "${1:-}" = --run ]; then
  version=$2 installer=$3 older_installer=$4
  # Its Wine processes go with the display.
  trap 'wineserver -k 2>/dev/null || true' EXIT
  wineboot --init >/dev/null 2>&1
  wineserver -w
  # One server for all the runs below instead of a start-up for each.
  wineserver -p
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

  wine build/windows/cli/lanterna-convert.exe --import-style \
    "$(windows_path "$root/styles/shipped/mono-dark.style")" >/dev/null
  styles_before=$(stored_styles)
  grep -q 'Mono Dark' <<<"$styles_before" || fail "the style to keep was not stored"

  local_app_data=$(wine cmd /c echo '%LOCALAPPDATA%' | tr -d '\r')
  app_data=$(wine cmd /c echo '%APPDATA%' | tr -d '\r')
  install_dir="$local_app_data\\Programs\\Lanterna"
  folder=$(winepath -u "$install_dir")
  shortcut=$(winepath -u "$app_data\\Microsoft\\Windows\\Start Menu\\Programs\\Lanterna.lnk")

  wine "$older_installer" /S
  expect_value "$uninstall_key" DisplayVersion "$older"
  [ -f "$folder/retired.txt" ] || fail "the older version did not install retired.txt"
  wine "$installer" /S
  [ ! -e "$folder/retired.txt" ] || fail "the upgrade left the older version's retired.txt"
  echo "installed $older, then $version over it"

  expect_value "$uninstall_key" DisplayName Lanterna
  expect_value "$uninstall_key" DisplayVersion "$version"
  expect_value "$uninstall_key" Publisher Vestrand
  expect_value "$uninstall_key" InstallLocation "$install_dir"
  expect_value "$uninstall_key" UninstallString "\"$install_dir\\Uninstall.exe\""
  entries=$(wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' | tr -d '\r' \
    | grep -ci 'lanterna' || true)
  [ "$entries" = 1 ] || fail "$entries uninstall entries for Lanterna, not one"
  if wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lanterna' >/dev/null 2>&1; then
    fail "the installer wrote an entry for all users"
  fi
  [ "$(stored_styles)" = "$styles_before" ] || fail "the upgrade changed the stored styles"

  for file in lanterna.exe lanterna-convert.exe README.txt Uninstall.exe \
              styles/mono-light.style styles/mono-dark.style styles/high-contrast.style; do
    [ -f "$folder/$file" ] || fail "$file is not in $install_dir"
  done
  [ -f "$shortcut" ] || fail "no Start menu entry"
  expect_version_resource "$folder/lanterna.exe" lanterna.exe "$version"
  expect_version_resource "$folder/lanterna-convert.exe" lanterna-convert.exe "$version"
  [ "$(wine "$folder/lanterna-convert.exe" --version | tr -d '\r')" = "lanterna-convert $version" ] \
    || fail "the installed lanterna-convert.exe does not print its version"

  wine "$folder/lanterna.exe" &
  program=$!
  wait_for test -f "$folder/default.htm" || fail "the installed lanterna.exe wrote no default.htm"
  # taskkill without /f asks the window to close, as its close box does.
  wine taskkill /im lanterna.exe >/dev/null
  wait "$program" || fail "the installed lanterna.exe did not close cleanly"
  echo "installed: files, Start menu entry, uninstall entry, version resources; both programs run"

  # As the system's list of programs does. The uninstaller copies itself
  # away and goes on from there, so what it removes is waited for.
  uninstaller=$(reg_value "$uninstall_key" QuietUninstallString)
  [ -n "$uninstaller" ] || fail "the uninstall entry names no quiet uninstaller"
  # The entry's command line, quotes and all.
  eval "wine $uninstaller"
  if ! wait_for uninstalled; then
    [ ! -e "$folder" ] || fail "the uninstaller left $install_dir:" $(ls -A "$folder")
    [ ! -e "$shortcut" ] || fail "the uninstaller left the Start menu entry"
    fail "the uninstaller left its uninstall entry"
  fi
  [ "$(stored_styles)" = "$styles_before" ] || fail "the uninstaller changed the stored styles"
  echo "uninstalled: folder, shortcut and entry gone, the user's styles kept"
  exit 0
fi

build=build/windows
for program in "$build/app/lanterna.exe" "$build/cli/lanterna-convert.exe"; do
  [ -f "$program" ] || fail "$program is missing: build the windows preset first"
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
[ "$version" != "$older" ] || fail "the older version to upgrade from is this one"

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all LC_ALL=C.UTF-8
# No Mono or Gecko installer prompt, and no menu entries of the host's
# desktop for the installer's shortcut.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$build" && cpack -G NSIS >/dev/null)
installer=$build/Lanterna-$version-win64.exe
[ -f "$installer" ] || fail "cpack made no $installer"
echo "installer: $installer ($(stat -c %s "$installer") bytes)"
# Wine runs everything as an administrator, so only the installer's manifest
# shows that it asks Windows for no more than the user's own rights.
grep -qa 'requestedExecutionLevel level="asInvoker"' "$installer" \
  || fail "the installer asks for an administrator"
# The same files and one more under an older version number, in a folder of
# their own.
mkdir -p "$work/retired"
echo "a file of $older only" >"$work/retired/retired.txt"
(cd "$build" && cpack -G NSIS -B "$work/older" -D "CPACK_INSTALLED_DIRECTORIES=$work/retired;." \
  -D CPACK_PACKAGE_VERSION=$older -D CPACK_PACKAGE_VERSION_MAJOR=0 \
  -D CPACK_PACKAGE_VERSION_MINOR=0 -D CPACK_PACKAGE_VERSION_PATCH=9 \
  -D CPACK_PACKAGE_FILE_NAME=Lanterna-$older-win64 >/dev/null)
older_installer=$work/older/Lanterna-$older-win64.exe
[ -f "$older_installer" ] || fail "cpack made no $older_installer"

xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$0" --run "$version" "$root/$installer" "$older_installer"

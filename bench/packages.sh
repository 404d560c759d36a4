#!/usr/bin/env bash
# Installs the Debian packages named, those that are missing only, for the
# benchmarks (which need more than the build and the tests do).
#   bench/packages.sh PACKAGE...
set -euo pipefail
sudo=(); [ "$(id -u)" -ne 0 ] && sudo=(sudo)
for package in "$@"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' && continue
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$package" >/dev/null
done

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages the build needs (when missing), then configures and builds into build/.
# scripts/setup.sh --programs-only builds the three programs and what they load (BUILD_TESTING=OFF), with only the
# packages those need; without it, the tests, the benchmarks and the tools the checks use as well.
set -euo pipefail
cd "$(dirname "$0")/.."

testing=ON
[ "${1:-}" = "--programs-only" ] && testing=OFF

# The compiler, the build tools and Qt; Qt's own texts (the standard buttons, the file dialogs) in the program's
# other language.
packages=(g++ cmake ninja-build qt6-base-dev qt6-serialport-dev qt6-translations-l10n)
if [ "$testing" = ON ]; then
  # ccache keeps what the suite's three builds (normal, sanitizers, fuzzing) compiled for the next run.
  packages+=(libgtest-dev clang-format ccache)
  # clang and its runtime libraries build the fuzz targets (scripts/fuzz.sh).
  packages+=(clang libclang-rt-14-dev)
  # The checks of the printed pages, the desktop files and the manual pages, and the .deb's dependencies.
  packages+=(poppler-utils desktop-file-utils appstream shared-mime-info man-db dpkg-dev)
  # How a desktop tells a file's type (gio, xdg-mime), and the shells whose completions qbh52-cli brings.
  packages+=(libglib2.0-bin xdg-utils bash-completion zsh fish)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Paths relative to the checkout, so that another clone of the same sources finds what this one compiled.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=$testing >/dev/null
cmake --build build -j "$(nproc)"

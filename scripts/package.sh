#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the last commit as a Debian maintainer would: dpkg-buildpackage over debian/, in
# build/package/qbh52-<version>/, giving build/package/qbh52_<version>-<revision>_amd64.deb and its debug symbols
# (qbh52-dbgsym_...). Installs the build dependencies debian/control names (apt-get build-dep), builds without
# the tests (DEB_BUILD_OPTIONS=nocheck; scripts/test.sh runs them), then checks the result: lintian --pedantic,
# blhc on the build log (every compile and link line carries the hardening flags, bind-now among them) and hardening-check on the
# three programs. Two runs on the same commit give the same bytes (the dates come from debian/changelog);
# scripts/package.sh --twice builds a second time and compares. A source tree without git history is packaged as
# it is.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
tools=(dpkg-dev debhelper lintian devscripts blhc)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
export DEB_BUILD_OPTIONS="nocheck${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}"
export DEB_BUILD_PROFILES=nocheck
DEBIAN_FRONTEND=noninteractive $sudo apt-get build-dep -y -q -P nocheck ./

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
out="$PWD/build/package"
source_tree=$PWD

# Builds into $out (always the same folder, so that the paths in the debug symbols are the same too).
build() {
  rm -rf "$out"
  mkdir -p "$out/qbh52-$upstream"
  if git -C "$source_tree" rev-parse --verify -q HEAD >/dev/null 2>&1; then
    git -C "$source_tree" archive --format=tar HEAD | tar -x -C "$out/qbh52-$upstream"
  else
    (cd "$source_tree" && tar -c --exclude='./build*' --exclude=./.git .) | tar -x -C "$out/qbh52-$upstream"
  fi
  (cd "$out/qbh52-$upstream" && dpkg-buildpackage -us -uc -b) 2>&1 | tee "$out/qbh52_${version}_amd64.build"
}

build
debs=("$out/qbh52_${version}_amd64.deb" "$out/qbh52-dbgsym_${version}_amd64.deb")
if [ "${1:-}" = "--twice" ]; then
  first="$PWD/build/package-first"
  rm -rf "$first" && mkdir -p "$first" && cp "${debs[@]}" "$first/"
  build
  for deb in "${debs[@]}"; do
    cmp "$first/$(basename "$deb")" "$deb" || { echo "$(basename "$deb") differs between two builds"; exit 1; }
  done
  rm -rf "$first"
  echo "two builds gave the same bytes"
fi

lintian --pedantic --fail-on error,warning "$out/qbh52_${version}_amd64.changes"
blhc --bindnow "$out/qbh52_${version}_amd64.build"
extracted="$out/extracted"
dpkg-deb -x "${debs[0]}" "$extracted"
# PIE, stack protector, RELRO and bind-now in the programs themselves. hardening-check finds fortified calls only
# where the compiler could not prove a buffer large enough, and these programs write into containers of known
# size, so it finds none: blhc above proves -D_FORTIFY_SOURCE=2 on every compile line instead. Debian 12's start
# files carry no CET marking, so no program linked on it is marked for control-flow protection.
hardening-check --nofortify --nocfprotection "$extracted"/usr/bin/qbh52 "$extracted"/usr/bin/qbh52-cli "$extracted"/usr/bin/qbh52-radio-sim
rm -rf "$extracted"
ls -1 "${debs[@]}"

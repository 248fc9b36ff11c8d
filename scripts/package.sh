#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the last commit as a Debian maintainer would: dpkg-buildpackage over debian/, in
# build/package/qbh52-<version>/, giving build/package/qbh52_<version>-<revision>_amd64.deb and its debug symbols
# (qbh52-dbgsym_...). Installs the build dependencies debian/control names (apt-get build-dep), builds without
# the tests (DEB_BUILD_OPTIONS=nocheck; scripts/test.sh runs them), then checks the result with lintian --pedantic
# and hardening-check. Two runs on the same commit give the same bytes (the dates come from debian/changelog).
# A source tree without git history is packaged as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
tools=(dpkg-dev debhelper lintian devscripts)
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
rm -rf "$out"
mkdir -p "$out/qbh52-$upstream"
if git rev-parse --verify -q HEAD >/dev/null 2>&1; then
  git archive --format=tar HEAD | tar -x -C "$out/qbh52-$upstream"
else
  tar -c --exclude='./build*' --exclude=./.git . | tar -x -C "$out/qbh52-$upstream"
fi
(cd "$out/qbh52-$upstream" && dpkg-buildpackage -us -uc -b)

deb="$out/qbh52_${version}_amd64.deb"
lintian --pedantic --fail-on error,warning "$out/qbh52_${version}_amd64.changes"
extracted="$out/extracted"
dpkg-deb -x "$deb" "$extracted"
hardening-check "$extracted"/usr/bin/qbh52 "$extracted"/usr/bin/qbh52-cli "$extracted"/usr/bin/qbh52-radio-sim
rm -rf "$extracted"
ls -1 "$out"/*.deb

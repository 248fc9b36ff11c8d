#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# debian/changelog keeps step with the project: its newest entry is the version of project(VERSION) and of the
# newest release in CHANGELOG.md, dated that release's day (the package's file dates come from it).
# Usage: DebianChangelog.sh SOURCE_DIR VERSION
set -eu
source=$1
version=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

entry=$(sed -n '1s/^qbh52 (\([^)]*\)) .*/\1/p' "$source/debian/changelog")
[ "${entry%-*}" = "$version" ] || fail "debian/changelog is at $entry, the project at $version"
release=$(sed -n 's/^## \([0-9][0-9.]*\) — \([0-9-]*\)$/\1 \2/p' "$source/CHANGELOG.md" | head -n 1)
[ "${release% *}" = "$version" ] || fail "the newest release in CHANGELOG.md is ${release% *}, the project at $version"
stamp=$(sed -n 's/^ -- .*>  \(.*\)$/\1/p' "$source/debian/changelog" | head -n 1)
[ -n "$stamp" ] && day=$(date -u -d "$stamp" +%Y-%m-%d) || fail "debian/changelog has no date: $stamp"
[ "$day" = "${release#* }" ] || fail "debian/changelog is dated $day, the release ${release#* }"
echo "debian/changelog is at $entry of ${release#* }"

#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop tells a QB-H52 data file by its header, whatever its name, and leaves other files named .dat to
# their own type: the data file type installed into a private XDG_DATA_HOME, asked through gio (what file
# managers use) and xdg-mime. Usage: MimeType.sh SOURCE_DIR BUILD_DIR
set -eu
source=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" HOME="$work/home" XDG_CURRENT_DESKTOP=GNOME
mkdir -p "$XDG_DATA_HOME/mime/packages"
cp "$source/packaging/qbh52-mime.xml" "$XDG_DATA_HOME/mime/packages/qbh52.xml"
update-mime-database "$XDG_DATA_HOME/mime" || fail "update-mime-database"

"$build/qbh52-cli" new "$work/radio.dat" 2>/dev/null || fail "qbh52-cli new"
cp "$work/radio.dat" "$work/renamed.bin"
printf 'frequency,name\n145.500,CALL\n' >"$work/notes.dat"
# Binary bytes that start as a data file does but lack the rest of its header.
printf 'PLP47\000\001\002\003' | cat - "$work/radio.dat" >"$work/binary.dat"

# file type-by-gio type-by-xdg-mime
for expected in radio.dat=application/x-qbh52-data renamed.bin=application/x-qbh52-data \
    notes.dat=text/plain binary.dat=application/octet-stream; do
    file=${expected%%=*}
    type=${expected#*=}
    actual=$(gio info -a standard::content-type "$work/$file" | sed -n 's/^ *standard::content-type: //p')
    [ "$actual" = "$type" ] || fail "gio takes $file for $actual, not $type"
    if command -v xdg-mime >/dev/null; then
        actual=$(xdg-mime query filetype "$work/$file")
        [ "$actual" = "$type" ] || fail "xdg-mime takes $file for $actual, not $type"
    fi
done
echo "data files are known by their header, other .dat files keep their type"

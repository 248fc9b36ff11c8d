#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page of qbh52-cli and the program's own help, both from the command table, never disagree: the same
# commands, each with the same options, and the OPTIONS section names every option. The completion scripts made
# from the table are valid bash, zsh and fish, and bash completes commands, options, values and file names.
# Usage: CliManual.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
cli="$build/qbh52-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The page as plain text lines: fonts and escapes gone.
sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' -e 's/\\(dq/"/g' -e 's/\\(aq/'"'"'/g' -e 's/"//g' \
    "$build/packaging/man/qbh52-cli.1" >"$work/page"
# Each command's heading: the line after .TP in the COMMANDS section.
sed -n '/^\.SH COMMANDS/,/^\.SH OPTIONS/p' "$work/page" | sed -n '/^\.TP/{n;s/^\.[BI]*R* *//;p;}' >"$work/headings"
sed -n '/^\.SH OPTIONS/,/^\.SH JSON/p' "$work/page" | sed -n '/^\.TP/{n;p;}' | grep -o -- '--[a-z-]*' | sort -u \
    >"$work/page-options"

"$cli" --help | sed -n 's/^  qbh52-cli \([a-z][a-z-]*\).*/\1/p' >"$work/commands"
cut -d' ' -f1 "$work/headings" | sort >"$work/page-commands"
sort "$work/commands" | cmp -s - "$work/page-commands" ||
    fail "commands in --help and in the manual page differ: $(sort "$work/commands" | diff - "$work/page-commands")"

: >"$work/all-options"
while read -r command; do
    "$cli" "$command" --help >"$work/help" || fail "$command --help failed"
    width=$(awk '{ if (length($0) > max) max = length($0) } END { print max + 0 }' "$work/help")
    [ "$width" -le 80 ] || fail "$command --help is $width columns wide"
    sed -n '/^options:/,$p' "$work/help" | grep -o -- '^  -*[a-z-]*, --[a-z-]*\|^  --[a-z-]*' |
        grep -o -- '--[a-z-]*' | grep -v -- '--help' | sort -u >"$work/help-options"
    # The usage line names the same options as the options list.
    sed -n '1,/^[^ u]/p' "$work/help" | grep -o -- '--[a-z-]*' | sort -u | cmp -s - "$work/help-options" ||
        fail "$command: its usage and its options list differ"
    grep "^$command\( \|$\)" "$work/headings" | grep -o -- '--[a-z-]*' | sort -u >"$work/heading-options"
    cmp -s "$work/help-options" "$work/heading-options" ||
        fail "$command: options in --help ($(tr '\n' ' ' <"$work/help-options")) and in the manual page" \
            "($(tr '\n' ' ' <"$work/heading-options")) differ"
    cat "$work/help-options" >>"$work/all-options"
done <"$work/commands"
printf '%s\n' --help --version | cat - "$work/all-options" | sort -u | cmp -s - "$work/page-options" ||
    fail "the OPTIONS section names other options than the commands take: $(printf '%s\n' --help --version |
        cat - "$work/all-options" | sort -u | diff - "$work/page-options")"
width=$("$cli" --help | awk '{ if (length($0) > max) max = length($0) } END { print max + 0 }')
[ "$width" -le 80 ] || fail "--help is $width columns wide"

# The completion scripts: each shell reads its own without a complaint.
bash -n "$build/packaging/completions/qbh52-cli.bash" || fail "the bash completion is not valid bash"
if command -v zsh >/dev/null; then
    zsh -n "$build/packaging/completions/qbh52-cli.zsh" || fail "the zsh completion is not valid zsh"
fi
if command -v fish >/dev/null; then
    fish --no-execute "$build/packaging/completions/qbh52-cli.fish" || fail "the fish completion is not valid fish"
fi
# bash completes as a user types: commands, an option's values (also after "="), operands by their place.
cd "$work" && touch radio.dat list.csv notes.txt
PATH="$build:$PATH" bash -c '
    . "$1/packaging/completions/qbh52-cli.bash"
    offer() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=(); _qbh52_cli; echo "${COMPREPLY[*]}"; }
    offer qbh52-cli exp
    offer qbh52-cli export-csv ""
    offer qbh52-cli export-csv radio.dat ""
    offer qbh52-cli channels --format = j
    offer qbh52-cli import-csv --into ""
    offer qbh52-cli write --d
    offer qbh52-cli completion z
' sh "$build" >"$work/offers" 2>&1
printf '%s\n' export-csv radio.dat list.csv json radio.dat --dry-run zsh | cmp -s - "$work/offers" ||
    fail "bash completed otherwise: $(cat "$work/offers")"
echo "manual page, --help and completions agree"

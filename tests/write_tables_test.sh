#!/usr/bin/env bash
# write_tables_test.sh CMAKE SCRIPT TOOL
#
# Runs the include-file script SCRIPT with the real TOOL, which must give
# TOOL's output without its first line, and with tools that go wrong, each
# of which must make it fail, keep the old include file as it was and leave
# no temporary file behind.
set -euo pipefail

cmake=$1
script=$2
tool=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/vormikan-write-tables.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "write_tables_test: $*" >&2
    failures=$((failures + 1))
}

# tool_script NAME BODY: a fake tool, a shell script with BODY.
tool_script() {
    printf '#!/bin/sh\n%s\n' "$2" > "$work/$1"
    chmod +x "$work/$1"
    printf '%s\n' "$work/$1"
}

# run_case WHAT TOOL: runs the script in a folder of its own that holds an
# old include file; prints what was left there, one name a line.
run_case() {
    local folder=$work/case-$1
    mkdir "$folder"
    printf 'old include\n' > "$folder/crc_tables.inc"
    status=0
    "$cmake" -D TOOL="$2" -D OUTPUT="$folder/crc_tables.inc" -P "$script" \
        >"$folder.log" 2>&1 || status=$?
    left=$(cd "$folder" && ls -A)
}

# Failure cases: what the fake tool does.
while IFS='|' read -r what body; do
    case "$what" in ''|'#'*) continue ;; esac
    name=$(printf '%s' "$what" | tr -c 'a-z0-9\n' '-')
    if [ "$body" = missing ]; then
        program=$work/no-such-tool
    else
        program=$(tool_script "$name" "$body")
    fi
    run_case "$name" "$program"
    [ "$status" -ne 0 ] || fail "$what: the script succeeded"
    [ "$left" = crc_tables.inc ] || fail "$what: left $(printf '%s' "$left" | tr '\n' ' ')"
    [ "$(cat "$work/case-$name/crc_tables.inc")" = "old include" ] ||
        fail "$what: the old include file was changed"
done <<'CASES'
fails after writing half|printf 'VORMIKAN 1.0\n\ncrc16_table\tlabel\tword\n\tdw 0'; exit 1
is killed|printf 'VORMIKAN 1.0\n\ncrc16_table'; kill -KILL $$
missing|missing
exits 0 with no complete line|printf 'VORMIKAN 1.0'; exit 0
exits 0 with no output|exit 0
CASES

# The real tool: its output without the banner line, nothing else left.
run_case real "$tool"
[ "$status" -eq 0 ] || fail "the real tool: the script failed: $(cat "$work/case-real.log")"
[ "$left" = crc_tables.inc ] || fail "the real tool: left $(printf '%s' "$left" | tr '\n' ' ')"
"$tool" > "$work/listing"
tail -n +2 "$work/listing" > "$work/expected"
cmp -s "$work/expected" "$work/case-real/crc_tables.inc" ||
    fail "the real tool: the include file is not the listing without its first line"

[ "$failures" -eq 0 ] || exit 1
echo "write_tables_test: all cases passed"

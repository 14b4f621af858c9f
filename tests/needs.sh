#!/bin/sh
# needs.sh [COMMAND...]: runs COMMAND, a test's, where everything the test
# needs is there. VORMIKAN_NEEDS holds a line a need: a check, one line of
# sh that is true where the need is there, a tab, and what to say where it
# is not (cmake/testing.cmake). The first check that fails ends the test
# with that line and status 77, which CTest takes for a skip. Without
# COMMAND, it only checks. Every test starts here, so it makes the test's
# own TMPDIR, which a clean of the build folder may have taken.
if [ -n "${TMPDIR:-}" ]; then
    mkdir -p "$TMPDIR" || exit 1
fi
tab=$(printf '\t')
while IFS=$tab read -r check why; do
    [ -n "$check" ] || continue
    if ! (eval "$check") >/dev/null 2>&1; then
        echo "skipped: $why"
        exit 77
    fi
done <<EOF_NEEDS
${VORMIKAN_NEEDS:-}
EOF_NEEDS
[ $# -eq 0 ] || exec "$@"

#!/usr/bin/env bash
# when_present.sh COMMAND...: runs COMMAND, a test's, unless a file of a
# tool that the test needs is gone: VORMIKAN_NEEDED names them, a line
# each, its path, a tab and why it may be missing (cmake/testing.cmake).
# The build found them when it was configured; one that has gone since (a
# tool uninstalled, a cache emptied) skips the test, saying why, with the
# status 77, which CTest takes for a skip.
while IFS=$'\t' read -r path why; do
    [ -n "$path" ] || continue
    if [ ! -e "$path" ]; then
        echo "skipped: $path, which the build found when it was configured, is gone: $why"
        exit 77
    fi
done <<<"${VORMIKAN_NEEDED:-}"
exec "$@"

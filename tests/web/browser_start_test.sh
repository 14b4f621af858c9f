#!/usr/bin/env bash
# browser_start_test.sh NODE BROWSER_TEST HOST_TOOL SOURCE
#
# The browser test where its Chromium cannot start (not there, or one that
# stops at once) or never answers: it must say "Chromium did not start"
# and why, with what Chromium wrote last, or that it ran out of time, and
# end with status 1; where Chromium stops because it has no usable
# sandbox, it must say so and end with status 77, skipped. Either way it
# leaves nothing in the temporary folder, and no Chromium running.
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
make_work_folder
node=$1 browser_test=$2 tool=$3 source=$4
mkdir "$work/bin" "$work/page"

# Stand-ins for Chromium: two that stop at once, saying why as Chromium
# does, and one that starts and never answers, and says who it is.
cat > "$work/bin/crashes" <<'STANDIN'
#!/bin/sh
echo "[1224/101010.000000:ERROR:platform_shared_memory_region_posix.cc(217)] Creating shared memory in /dev/shm failed: Permission denied" >&2
echo "[1224/101010.000000:FATAL:memory.cc(40)] Out of memory. size=262144" >&2
exit 133
STANDIN
cat > "$work/bin/no-sandbox" <<'STANDIN'
#!/bin/sh
echo "[1224/101010.000000:FATAL:zygote_host_impl_linux.cc(128)] No usable sandbox! Update your kernel or see the sandbox documentation." >&2
exit 1
STANDIN
cat > "$work/bin/silent" <<STANDIN
#!/bin/sh
echo \$\$ > "$work/silent.pid"
exec sleep 300
STANDIN
chmod +x "$work/bin/crashes" "$work/bin/no-sandbox" "$work/bin/silent"

status=0
# Each case: name, the Chromium to start, the test's time in seconds, the
# status it must end with, and two fixed strings its messages must hold.
while IFS='|' read -r name chromium seconds expected first second; do
    temporary=$work/tmp-$name
    mkdir "$temporary"
    code=0
    TMPDIR=$temporary CHROMIUM=$chromium BROWSER_TEST_SECONDS=$seconds \
        "$node" "$browser_test" page "$work/page" "$tool" "$source" "$work/out" > "$work/$name.log" 2>&1 || code=$?
    fault=""
    [ "$code" -eq "$expected" ] || fault="it ended with status $code, not $expected"
    for message in "$first" "$second"; do
        grep -qF -- "$message" "$work/$name.log" || fault="$fault; it did not say: $message"
    done
    ! grep -q ECONNRESET "$work/$name.log" || fault="$fault; it reported ECONNRESET"
    left=$(ls -A "$temporary")
    [ -z "$left" ] || fault="$fault; it left in the temporary folder: $left"
    if [ -f "$work/silent.pid" ]; then
        # Killed, it is gone once the system has reaped it.
        pid=$(cat "$work/silent.pid")
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.2
        done
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid"
            fault="$fault; its Chromium still runs"
        fi
    fi
    rm -f "$work/silent.pid"
    if [ -n "$fault" ]; then
        echo "browser_start_test: $name: ${fault#; }; it wrote:" >&2
        cat "$work/$name.log" >&2
        status=1
    else
        echo "browser_start_test: $name: as expected"
    fi
done <<CASES
not there|$work/bin/not-there|60|1|FAILED: Chromium did not start: Browser was not found at the configured executablePath ($work/bin/not-there)|browser_test page: 1 failed
crashes|$work/bin/crashes|60|1|FAILED: Chromium did not start: it ended before it answered. Its last words:|FATAL:memory.cc(40)] Out of memory. size=262144
no sandbox|$work/bin/no-sandbox|60|77|SKIPPED: browser_test page: Chromium cannot start its sandbox as uid|; it said: No usable sandbox! Update your kernel
never answers|$work/bin/silent|3|1|FAILED: browser_test: no end within 3 seconds|browser_test
CASES
exit "$status"

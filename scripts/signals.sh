# What scripts/run and scripts/release share: a signal to the script alone
# stops what it started too. Source it; it sets no option of the shell.
#
# run_passing_signals COMMAND...: runs COMMAND as a job of its own, in a
# process group of its own, and waits for it. A SIGTERM, SIGINT or SIGHUP
# that the script gets goes on to the whole group, and COMMAND's end is
# still waited for; then it returns 128 and the signal's number, with the
# signal's name in signalled. The traps are set before COMMAND starts, and
# job control (set -m) makes its group before $! is known, so that a
# signal at any moment reaches it; job control also keeps the SIGINT that a
# command started with "&" would otherwise ignore.
signalled=
run_passing_signals() {
    local child= status signal
    for signal in TERM INT HUP; do
        # shellcheck disable=SC2064
        trap "signalled=$signal; [ -z \"\$child\" ] || kill -s $signal -- -\"\$child\" 2>/dev/null || true" "$signal"
    done
    set -m
    "$@" & child=$!
    set +m
    [ -z "$signalled" ] || kill -s "$signalled" -- -"$child" 2>/dev/null || true
    while :; do
        status=0
        wait "$child" || status=$?
        kill -0 "$child" 2>/dev/null || break
    done
    trap - TERM INT HUP
    [ -z "$signalled" ] || status=$((128 + $(kill -l "$signalled")))
    return "$status"
}

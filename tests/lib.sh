# What the project's shell tests share; each sources it first:
#
#   me=package_test
#   . "$(dirname "$0")/lib.sh"
#
# It gives:
#   fail MESSAGE...     says "$me: MESSAGE" on standard error and exits 1
#   note MESSAGE...     says "$me: MESSAGE" on standard output
#   work                a new folder of this run under $TMPDIR (or /tmp),
#                       removed with everything in it when the script exits;
#                       at_exit COMMAND runs COMMAND first
#   with_crlf FILE      FILE with a CR before every LF, as DOS and Windows
#                       write text
#   check_line_ends FILE crlf|lf
#                       that every line of FILE ends so, the last one too
#   contains TEXT PATTERN
#                       whether TEXT has a line matching the extended regular
#                       expression PATTERN (grep reads all of TEXT, so no
#                       writer of it dies of SIGPIPE under pipefail)
# and the paths of the tools the build found, as NAME_PROGRAM, where
# $VORMIKAN_TOOLS names the build's tools file.

set -euo pipefail
me=${me:-$(basename "$0" .sh)}

fail() {
    echo "$me: $*" >&2
    exit 1
}

note() {
    echo "$me: $*"
}

if [ -n "${VORMIKAN_TOOLS:-}" ]; then
    # shellcheck disable=SC1090
    . "$VORMIKAN_TOOLS"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vormikan-$me.XXXXXX")
exit_commands=()
at_exit() {
    exit_commands+=("$*")
}
run_exit_commands() {
    local command
    for command in "${exit_commands[@]}"; do
        eval "$command" || true
    done
    rm -rf "$work"
}
trap run_exit_commands EXIT

with_crlf() {
    sed 's/$/\r/' "$1" | head -c "$(($(wc -c < "$1") + $(tr -cd '\n' < "$1" | wc -c)))"
}

check_line_ends() {
    local lf cr
    lf=$(tr -cd '\n' < "$1" | wc -c)
    cr=$(tr -cd '\r' < "$1" | wc -c)
    case "$2" in
    crlf)
        [ "$cr" -eq "$lf" ] && [ "$lf" -gt 0 ] && [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '\r\n' ] ||
            fail "$(basename "$1") does not end every line in CR LF" ;;
    lf)
        [ "$cr" -eq 0 ] || fail "$(basename "$1") has CR line ends" ;;
    *)
        fail "check_line_ends: no line ends $2" ;;
    esac
}

contains() {
    grep -Eq -- "$2" <<<"$1"
}

#!/usr/bin/env bash
# run_in_dosbox.sh [-a IMAGE] PROGRAM FOLDER
#
# Runs the DOS program PROGRAM headless in DOSBox with FOLDER as drive C:,
# its standard output going to OUT.TXT in FOLDER, and prints the ERRORLEVEL
# it ended with: "errorlevel N", N from 0 to 255.
#
# FOLDER is made if it is not there. A PROGRAM inside FOLDER runs where it
# lies (say FOLDER/BIN/VORMIKAN.EXE as BIN\VORMIKAN.EXE); any other is
# copied into FOLDER first. With -a, the floppy image IMAGE is drive A: and
# the output goes to A:\OUT.TXT instead.
#
# The script writes only OUT.TXT, RC.TXT, the copied program and
# .run_in_dosbox, the list of what it wrote, into FOLDER, and replaces them
# on a later run, but refuses where one of them is there without having
# been written by it. DOSBox's settings, log and batch file stay in a
# temporary folder of its own, removed at the end. It fails with a message
# if DOSBox is missing, does not end within two minutes (then it is killed),
# or runs no program. DOSBox is $DOSBOX, else dosbox on PATH.
set -euo pipefail

fail() {
    echo "run_in_dosbox: $*" >&2
    exit 1
}

image=
if [ "${1:-}" = -a ]; then
    [ $# -ge 2 ] || fail "usage: run_in_dosbox.sh [-a IMAGE] PROGRAM FOLDER"
    image=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
    [ -f "$image" ] || fail "no floppy image $2"
    shift 2
fi
[ $# -eq 2 ] || fail "usage: run_in_dosbox.sh [-a IMAGE] PROGRAM FOLDER"
program=$1
folder=$2
dosbox=${DOSBOX:-dosbox}

command -v "$dosbox" >/dev/null || fail "$dosbox is not installed (Debian package dosbox)"
[ -f "$program" ] || fail "$program was not built"

mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
# The files this script wrote in FOLDER, so that it may replace them.
stamp=$folder/.run_in_dosbox
# ours NAME: whether FOLDER/NAME is missing or was written by this script.
ours() {
    [ ! -e "$folder/$1" ] || grep -qxF "$1" "$stamp" 2>/dev/null
}
for name in OUT.TXT RC.TXT; do
    ours "$name" || fail "$folder/$name is there already, and not from an earlier run"
done

# DOS sees FOLDER's names in upper case, and a path with backslashes.
copy=false
case "$program" in
"$folder"/*)
    dos_program=$(printf '%s' "${program#"$folder"/}" | tr '[:lower:]/' '[:upper:]\\')
    ;;
*)
    dos_program=$(basename "$program" | tr '[:lower:]' '[:upper:]')
    ours "$dos_program" || fail "$folder/$dos_program is there already, and not from an earlier run"
    copy=true
    ;;
esac
written="OUT.TXT RC.TXT"
! $copy || written="$written $dos_program"
{ cat "$stamp" 2>/dev/null || true; printf '%s\n' $written; } | sort -u > "$stamp.new"
mv "$stamp.new" "$stamp"
rm -f "$folder/OUT.TXT" "$folder/RC.TXT"
! $copy || cp "$program" "$folder/$dos_program"

work=$(mktemp -d "${TMPDIR:-/tmp}/run_in_dosbox.XXXXXX")
trap 'rm -rf "$work"' EXIT

output='OUT.TXT'
floppy_line=
if [ -n "$image" ]; then
    floppy_line="imgmount a \"$image\" -t floppy"
    output='A:\OUT.TXT'
fi

# No window, no sound, as fast as the host allows. The program runs from a
# batch file on drive D:, the temporary folder. DOSBox applies an IF line's
# redirection whatever the condition, so each line appends: a line for each
# N from 1 to 255 that "IF ERRORLEVEL N" holds for, whose count is the
# ERRORLEVEL, then one that says the batch file got there.
{
    printf '@ECHO OFF\r\n%s > %s\r\n' "$dos_program" "$output"
    for n in $(seq 1 255); do printf 'IF ERRORLEVEL %s ECHO level>>RC.TXT\r\n' "$n"; done
    printf 'ECHO end>>RC.TXT\r\n'
} > "$work/RUN.BAT"
cat > "$work/dosbox.conf" <<EOF
[sdl]
output=surface
[cpu]
cycles=max
[mixer]
nosound=true
[autoexec]
mount c "$folder"
mount d "$work"
$floppy_line
c:
call d:\RUN.BAT
exit
EOF

# DOSBox keeps its own settings under $HOME; keep them out of the user's.
status=0
HOME=$work SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout -k 10 120 "$dosbox" -conf "$work/dosbox.conf" -noconsole \
    >"$work/dosbox.log" 2>&1 || status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    tail -n 20 "$work/dosbox.log" >&2
    fail "DOSBox did not end within 120 seconds"
fi
if [ ! -f "$folder/RC.TXT" ]; then
    tail -n 20 "$work/dosbox.log" >&2
    fail "DOSBox ran no program, status $status"
fi
lines=$(tr -d '\r' < "$folder/RC.TXT")
[ "$(printf '%s\n' "$lines" | tail -n 1)" = end ] &&
    [ "$(printf '%s\n' "$lines" | grep -cvx level)" -eq 1 ] ||
    fail "RC.TXT holds \"$lines\""
echo "errorlevel $(printf '%s\n' "$lines" | grep -cx level || true)"

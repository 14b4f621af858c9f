#!/usr/bin/env bash
# run_in_dosbox.sh [-a IMAGE] PROGRAM FOLDER
#
# Runs the DOS program PROGRAM headless in DOSBox with FOLDER as drive C:,
# its standard output going to OUT.TXT in FOLDER, and prints the ERRORLEVEL
# it ended with: "errorlevel 0", "errorlevel 1" or "errorlevel 2 or more".
#
# FOLDER is made if it is not there. A PROGRAM inside FOLDER runs where it
# lies (say FOLDER/BIN/VORMIKAN.EXE as BIN\VORMIKAN.EXE); any other is
# copied into FOLDER first. With -a, the floppy image IMAGE is drive A: and
# the output goes to A:\OUT.TXT instead.
#
# The script writes only OUT.TXT, RC.TXT and the copied program into FOLDER,
# and refuses to run where one of them is there already. DOSBox's settings
# and log stay in a temporary folder of its own, removed at the end. It
# fails with a message if DOSBox is missing, does not end within two
# minutes, or runs no program. DOSBox is $DOSBOX, else dosbox on PATH.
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
for name in OUT.TXT RC.TXT; do
    [ ! -e "$folder/$name" ] || fail "$folder/$name is there already"
done

# DOS sees FOLDER's names in upper case, and a path with backslashes.
case "$program" in
"$folder"/*)
    dos_program=$(printf '%s' "${program#"$folder"/}" | tr '[:lower:]/' '[:upper:]\\')
    ;;
*)
    dos_program=$(basename "$program" | tr '[:lower:]' '[:upper:]')
    [ ! -e "$folder/$dos_program" ] || fail "$folder/$dos_program is there already"
    cp "$program" "$folder/$dos_program"
    ;;
esac

work=$(mktemp -d "${TMPDIR:-/tmp}/run_in_dosbox.XXXXXX")
trap 'rm -rf "$work"' EXIT

output='OUT.TXT'
floppy_line=
if [ -n "$image" ]; then
    floppy_line="imgmount a \"$image\" -t floppy"
    output='A:\OUT.TXT'
fi

# No window, no sound, as fast as the host allows. DOSBox applies an IF
# line's redirection whatever the condition, so every line appends a word
# and the words that arrive tell the ERRORLEVEL.
cat > "$work/dosbox.conf" <<EOF
[sdl]
output=surface
[cpu]
cycles=max
[mixer]
nosound=true
[autoexec]
mount c "$folder"
$floppy_line
c:
$dos_program > $output
IF ERRORLEVEL 2 ECHO two>>RC.TXT
IF ERRORLEVEL 1 ECHO one>>RC.TXT
IF NOT ERRORLEVEL 1 ECHO zero>>RC.TXT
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
words=$(tr -d '\r' < "$folder/RC.TXT" | tr '\n' ' ')
case "$words" in
"zero ") echo "errorlevel 0" ;;
"one ") echo "errorlevel 1" ;;
"two one ") echo "errorlevel 2 or more" ;;
*) fail "RC.TXT holds \"$words\"" ;;
esac

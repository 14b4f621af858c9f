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

here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)
. "$here/lib.sh"

dos_runner_arguments -a "$@"
dosbox=${DOSBOX:-dosbox}
need_tool "$dosbox" dosbox
dos_runner_folder
program=$(absolute_path "$program")
check_ours "$folder" OUT.TXT RC.TXT

# DOS sees FOLDER's names in upper case, and a path with backslashes.
copy=false
case "$program" in
"$folder"/*)
    dos_program=$(printf '%s' "${program#"$folder"/}" | tr '[:lower:]/' '[:upper:]\\')
    ;;
*)
    dos_program=$(basename "$program" | tr '[:lower:]' '[:upper:]')
    check_ours "$folder" "$dos_program"
    copy=true
    ;;
esac
written=(OUT.TXT RC.TXT)
! $copy || written+=("$dos_program")
record_ours "$folder" "${written[@]}"
rm -f "$folder/OUT.TXT" "$folder/RC.TXT"
! $copy || cp "$program" "$folder/$dos_program"

make_work_folder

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
    dos_lines '@ECHO OFF' "$dos_program > $output"
    for n in $(seq 1 255); do dos_lines "IF ERRORLEVEL $n ECHO level>>RC.TXT"; done
    dos_lines 'ECHO end>>RC.TXT'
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
lines=$(without_crlf "$folder/RC.TXT")
[ "$(printf '%s\n' "$lines" | tail -n 1)" = end ] &&
    [ "$(printf '%s\n' "$lines" | grep -cvx level)" -eq 1 ] ||
    fail "RC.TXT holds \"$lines\""
echo "errorlevel $(printf '%s\n' "$lines" | grep -cx level || true)"

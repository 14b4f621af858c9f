#!/usr/bin/env bash
# run_in_dosbox.sh PROGRAM FOLDER
#
# Runs the DOS program PROGRAM headless in DOSBox, in FOLDER (emptied first)
# as drive C:, with the configuration dosbox.conf.in beside this script.
# Leaves the program's standard output in FOLDER/OUT.TXT and prints "ok" or
# "failed", its exit status as DOS saw it. Fails with a message if DOSBox is
# missing, does not end within a minute, or leaves no status.
set -euo pipefail

program=$1
folder=$2
here=$(cd "$(dirname "$0")" && pwd)

command -v dosbox >/dev/null ||
    { echo "run_in_dosbox: dosbox is not installed (Debian package dosbox)" >&2; exit 1; }
[ -f "$program" ] || { echo "run_in_dosbox: $program was not built" >&2; exit 1; }

rm -rf "$folder"
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
name=$(basename "$program" | tr '[:lower:]' '[:upper:]')
cp "$program" "$folder/$name"

conf=$(cat "$here/dosbox.conf.in")
conf=${conf//@DIR@/$folder}
conf=${conf//@PROGRAM@/$name}
printf '%s\n' "$conf" > "$folder.conf"

# DOSBox keeps its own settings under $HOME; keep them out of the user's.
mkdir -p "$folder.home"
status=0
HOME=$folder.home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout 60 dosbox -conf "$folder.conf" -noconsole >"$folder.log" 2>&1 || status=$?
if [ "$status" -eq 124 ]; then
    echo "run_in_dosbox: DOSBox did not end within 60 seconds (log: $folder.log)" >&2
    exit 1
fi
if [ ! -f "$folder/RC.TXT" ]; then
    echo "run_in_dosbox: DOSBox ran no program, status $status (log: $folder.log)" >&2
    exit 1
fi
tr -d '\r\n' < "$folder/RC.TXT"
echo

#!/usr/bin/env bash
# write_tables_test.sh CMAKE SCRIPT TOOL
#
# Runs the include-file script SCRIPT with the real TOOL, which must give
# TOOL's output without its first line, and then with one case a line of
# the table below, each of which must make it fail with a message naming
# what went wrong, keep the old include file as it was and leave no
# temporary file behind. A full disk is a small tmpfs the test mounts,
# where it may (as root); elsewhere that case is skipped, saying why. Last,
# a run after runs killed from outside must remove what they left, and
# only that.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
make_work_folder

cmake=$1
script=$2
tool=$3

full=
on_exit '[ -z "$full" ] || umount "$full" 2>/dev/null'
failures=0

# A case that fails says so, and the others still run.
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

# A folder on a file system of its own with room for the old include file
# and the tool's listing, but not for a second copy of it: 16 KB of tmpfs,
# four pages, one of them taken by a filler.
full_disk=
if [ "$(id -u)" -eq 0 ] && mkdir "$work/full" &&
   mount -t tmpfs -o size=16k,mode=0755 tmpfs "$work/full" 2>/dev/null; then
    full=$work/full
    head -c 4000 /dev/zero > "$full/filler"
    full_disk=$full
fi

# run_case NAME FOLDER TOOL OUTPUT [LOCK [SETTING]]: runs the script from
# FOLDER with -D TOOL=TOOL -D OUTPUT=OUTPUT (and -D SETTING), after putting
# an old include file in FOLDER (made read-only with LOCK); sets status,
# log and left (the names left in FOLDER but the filler).
run_case() {
    local folder=$2
    local settings=(-D TOOL="$3" -D OUTPUT="$4")
    [ -z "${6:-}" ] || settings+=(-D "$6")
    mkdir -p "$folder"
    printf 'old include\n' > "$folder/crc_tables.inc"
    [ -z "${5:-}" ] || chmod a-w "$folder"
    status=0
    (cd "$work" && "$cmake" "${settings[@]}" -P "$script") >"$work/$1.log" 2>&1 ||
        status=$?
    chmod u+w "$folder"
    log=$(tr -s ' \n' '  ' < "$work/$1.log")
    left=$(cd "$folder" && ls -A | grep -v '^filler$' | LC_ALL=C sort | tr '\n' ' ')
}

# The cases, one a line: what goes wrong | the tool | OUTPUT | what the
# message must name | a setting more, if any. The tool is a fake one,
# "real", "missing" or "empty"; OUTPUT is "file" (crc_tables.inc in the
# case's folder), "empty", "folder" (a folder by another name),
# "missing-folder", "read-only" or "full-disk".
fails_half=$(tool_script fails-half "printf 'VORMIKAN 1.0\n\ncrc16_table\tlabel\tword\n\tdw 0'; exit 1")
killed=$(tool_script killed "printf 'VORMIKAN 1.0\n\ncrc16_table'; kill -KILL \$\$")
no_line=$(tool_script no-line "printf 'VORMIKAN 1.0'; exit 0")
no_output=$(tool_script no-output "exit 0")
banner_only=$(tool_script banner-only "printf 'VORMIKAN 1.0  (C) 2026\n\n'; exit 0")
one_section=$(tool_script one-section "\"$tool\" | head -n 44; exit 0")
more_after=$(tool_script more-after "\"$tool\"; printf '\\n; a line more\\n'; exit 0")
line_end_after=$(tool_script line-end-after "\"$tool\"; echo; exit 0")
one_entry=$(tool_script one-entry "printf 'VORMIKAN 1.0\n\ncrc16_table\tlabel\tword\n\tdw 00000h\n\ncrc32_table\tlabel\tdword\n\tdd 000000000h'; exit 0")
cut_short=$(tool_script cut-short "\"$tool\" | head -n 100; exit 0")
line_missing=$(tool_script line-missing "\"$tool\" | sed 5d; exit 0")
line_twice=$(tool_script line-twice "\"$tool\" | sed 5p; exit 0")
# A tool that hangs: 30 s is as good as for ever to a 1 s limit, and ends
# the case where the limit does not. exec, so that the signal that ends
# the tool ends the sleep.
never_ends=$(tool_script never-ends "exec sleep 30")
# entries TOOL DIGITS: how many constants of DIGITS hexadecimal digits
# (with the 0 before and the h after them) TOOL prints.
entries() {
    "$1" | grep -oE "\\b0[0-9A-F]{$2}h\\b" | grep -c .
}
while IFS='|' read -r what program output names setting; do
    case "$what" in ''|'#'*) continue ;; esac
    name=$(printf '%s' "$what" | tr -c 'a-z0-9\n' '-')
    folder=$work/case-$name
    lock=
    case "$program" in
    empty) program= ;;
    missing) program=$work/no-such-tool ;;
    real) program=$tool ;;
    esac
    case "$output" in
    file) output=$folder/crc_tables.inc ;;
    empty) output= ;;
    folder) mkdir -p "$folder/tables.inc"; output=$folder/tables.inc ;;
    missing-folder) output=$folder/no-such-folder/crc_tables.inc ;;
    read-only)
        if [ "$(id -u)" -eq 0 ]; then
            echo "write_tables_test: skipped \"$what\": root may write into any folder"
            continue
        fi
        output=$folder/crc_tables.inc lock=yes ;;
    full-disk)
        if [ -z "$full_disk" ]; then
            echo "write_tables_test: skipped \"$what\": mounting a small tmpfs needs root"
            continue
        fi
        folder=$full_disk output=$full_disk/crc_tables.inc ;;
    esac
    run_case "$name" "$folder" "$program" "$output" "$lock" "$setting"
    [ "$status" -ne 0 ] || fail "$what: the script succeeded"
    expected_left="crc_tables.inc "
    [ ! -d "$folder/tables.inc" ] || expected_left="crc_tables.inc tables.inc "
    [ "$left" = "$expected_left" ] || fail "$what: left $left"
    [ "$(cat "$folder/crc_tables.inc")" = "old include" ] ||
        fail "$what: the old include file was changed"
    names=${names//@TOOL@/$program}
    names=${names//@FOLDER@/$folder}
    grep -qF -- "$names" <<<"$log" ||
        fail "$what: the message does not name \"$names\": $log"
done <<CASES
the tool fails after writing half|$fails_half|file|$fails_half failed: 1
the tool is killed|$killed|file|$killed failed:
the tool is missing|missing|file|the tool @TOOL@ is not there
TOOL is empty|empty|file|TOOL is not set
the tool exits 0 with no complete line|$no_line|file|wrote no "crc16_table label word" section
the tool exits 0 with no output|$no_output|file|wrote no "crc16_table label word" section
the tool exits 0 after the banner alone|$banner_only|file|wrote no "crc16_table label word" section
the tool exits 0 with one section|$one_section|file|wrote no "crc32_table label dword" section
the tool exits 0 with one entry in each section|$one_entry|file|its crc16_table section holds 1 entry of the form 0XXXXh, not 256
the tool exits 0 with the 32-bit section cut short|$cut_short|file|its crc32_table section holds $(entries "$cut_short" 8) entries of the form 0XXXXXXXXh, not 256
the tool exits 0 with a 16-bit line missing|$line_missing|file|its crc16_table section holds $(entries "$line_missing" 4) entries of the form 0XXXXh, not 256
the tool exits 0 with a 16-bit line twice|$line_twice|file|its crc16_table section holds $(entries "$line_twice" 4) entries of the form 0XXXXh, not 256
the tool exits 0 with a line more after the listing|$more_after|file|wrote $(printf '\n; a line more\n' | wc -c) bytes more after the last entry
the tool exits 0 with a line end after the listing|$line_end_after|file|wrote 1 byte more after the last entry
the tool never ends|$never_ends|file|$never_ends did not end within the time limit of 1 s|TIMEOUT=1
TIMEOUT is not a number|real|file|TIMEOUT must be a whole number of seconds above 0, not "soon"|TIMEOUT=soon
TIMEOUT is 0|real|file|TIMEOUT must be a whole number of seconds above 0, not "0"|TIMEOUT=0
OUTPUT is empty|real|empty|OUTPUT is not set
OUTPUT is a folder|real|folder|@FOLDER@/tables.inc is a folder
the folder is missing|real|missing-folder|the folder of the include file, @FOLDER@/no-such-folder, does not exist
the folder is not writable|real|read-only|(Permission denied): @FOLDER@/
the disk fills while the include file is written|real|full-disk|(No space left on device): @FOLDER@/crc_tables.inc.
CASES

# The real tool: its output without the banner line, nothing else left.
run_case real "$work/case-real" "$tool" "$work/case-real/crc_tables.inc"
[ "$status" -eq 0 ] || fail "the real tool: the script failed: $log"
[ "$left" = "crc_tables.inc " ] || fail "the real tool: left $left"
"$tool" > "$work/listing"
tail -n +2 "$work/listing" > "$work/expected"
cmp -s "$work/expected" "$work/case-real/crc_tables.inc" ||
    fail "the real tool: the include file is not the listing without its first line"
# A name on PATH, as the README's recipe gives it.
PATH=$(dirname "$tool"):$PATH run_case on-path "$work/case-on-path" "$(basename "$tool")" \
    "$work/case-on-path/crc_tables.inc"
cmp -s "$work/expected" "$work/case-on-path/crc_tables.inc" ||
    fail "a tool on PATH: the include file is not the listing without its first line: $log"

# What runs killed from outside left, planted before a run of the real
# tool, one a line: the file's name | its time | what that run does with
# it. A run's files are <include file>.<pid>-<time>.listing or .new, the
# pid left out where the system has none; a run whose process is gone has
# ended, and where there is no pid, a file far older than the time limit
# is a dead run's.
sh -c 'exit 0' &
dead=$!
wait "$dead"
start=$(date +%s)000000
folder=$work/case-leftovers
mkdir -p "$folder"
expected_left="crc_tables.inc "
while IFS='|' read -r name time fate; do
    printf 'part of a listing\n' > "$folder/$name"
    touch -d "$time" "$folder/$name"
    [ "$fate" = removed ] || expected_left="$expected_left$name "
done <<LEFTOVERS
crc_tables.inc.$dead-$start.listing|now|removed
crc_tables.inc.$dead-$start.new|now|removed
crc_tables.inc.$$-$start.listing|2000-01-01|kept
crc_tables.inc.$start.listing|2000-01-01|removed
crc_tables.inc.$start.new|now|kept
crc_tables.inc.orig|2000-01-01|kept
other.inc.$dead-$start.listing|now|kept
LEFTOVERS
run_case leftovers "$folder" "$tool" "$folder/crc_tables.inc"
[ "$status" -eq 0 ] || fail "leftovers: the script failed: $log"
expected_left=$(printf '%s' "$expected_left" | tr ' ' '\n' | LC_ALL=C sort | tr '\n' ' ')
[ "$left" = "$expected_left" ] || fail "leftovers: left $left, expected $expected_left"
cmp -s "$work/expected" "$folder/crc_tables.inc" ||
    fail "leftovers: the include file is not the listing without its first line"

# The same with a run really killed while its tool runs: the next run
# leaves nothing of it.
folder=$work/case-killed-run
mkdir -p "$folder"
sleeper=$(tool_script killed-run "echo \$\$ > \"$work/killed-run.pid\"; exec sleep 30")
"$cmake" -D TOOL="$sleeper" -D OUTPUT="$folder/crc_tables.inc" -P "$script" >/dev/null 2>&1 &
run=$!
for _ in $(seq 100); do
    [ ! -s "$work/killed-run.pid" ] || break
    sleep 0.1
done
kill -KILL "$run"
{ wait "$run"; } 2>/dev/null || true
[ ! -s "$work/killed-run.pid" ] || kill -KILL "$(cat "$work/killed-run.pid")" 2>/dev/null || true
killed_left=$(cd "$folder" && ls -A | tr '\n' ' ')
case "$killed_left" in
*.listing\ ) ;;
*) fail "a killed run: expected its listing, found $killed_left" ;;
esac
run_case after-killed-run "$folder" "$tool" "$folder/crc_tables.inc"
[ "$status" -eq 0 ] || fail "after a killed run: the script failed: $log"
[ "$left" = "crc_tables.inc " ] || fail "after a killed run: left $left"

# Projects that call vormikan_write_tables as one that added vormikan with
# add_subdirectory does: the folder vormikan/ stands for vormikan's, with
# the real tool or a fake one as the imported vormikan::vormikan; it
# includes the function's file and sets the GLOBAL property (or not), and
# the project above calls the function.
functions=$(CDPATH= cd -- "$(dirname -- "$script")" && pwd)/vormikan_write_tables.cmake
generator=()
if ! command -v make >/dev/null && command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
# write_project FOLDER TOOL PROPERTY OUTPUT ARGUMENTS: writes the project.
write_project() {
    mkdir -p "$1/src/vormikan"
    cat > "$1/src/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(uses_vormikan LANGUAGES NONE)
add_subdirectory(vormikan)
vormikan_write_tables(OUTPUT "$4" $5)
add_custom_target(tables ALL DEPENDS "\${CMAKE_CURRENT_BINARY_DIR}/$4")
EOF
    {
        printf 'add_executable(vormikan::vormikan IMPORTED GLOBAL)\n'
        printf 'set_target_properties(vormikan::vormikan PROPERTIES IMPORTED_LOCATION "%s")\n' "$2"
        [ -z "$3" ] || printf 'set_property(GLOBAL PROPERTY VORMIKAN_WRITE_TABLES_SCRIPT "%s")\n' "$3"
        printf 'include("%s")\n' "$functions"
    } > "$1/src/vormikan/CMakeLists.txt"
}

# The cases, one a line: what the project does | the tool | the property
# ("script", "missing" or "none") | OUTPUT | the function's arguments after
# it | the step that must fail ("configure", "build", or "none" where the
# build must write the include file) | what the message must name.
while IFS='|' read -r what program property output arguments step names; do
    name=$(printf '%s' "$what" | tr -c 'a-z0-9\n' '-')
    folder=$work/project-$name
    case "$program" in real) program=$tool ;; esac
    case "$property" in
    script) property=$script ;;
    missing) property=$work/no-such-script.cmake ;;
    none) property= ;;
    esac
    if [ "$step" != configure ] && ! command -v make >/dev/null && ! command -v ninja >/dev/null; then
        echo "write_tables_test: skipped \"$what\": building a project needs make or ninja"
        continue
    fi
    write_project "$folder" "$program" "$property" "$output" "$arguments"
    failed=none
    if ! "$cmake" -S "$folder/src" -B "$folder/build" "${generator[@]}" >"$folder/log" 2>&1; then
        failed=configure
    elif ! "$cmake" --build "$folder/build" >"$folder/log" 2>&1; then
        failed=build
    fi
    log=$(tr -s ' \n' '  ' < "$folder/log")
    [ "$failed" = "$step" ] || fail "$what: expected $step to fail, $failed failed: $log"
    names=${names//@MISSING@/$work/no-such-script.cmake}
    [ -z "$names" ] || grep -qF -- "$names" <<<"$log" ||
        fail "$what: the message does not name \"$names\": $log"
    if [ "$step" = none ]; then
        cmp -s "$work/expected" "$folder/build/$output" ||
            fail "$what: the include file is not the listing without its first line"
        left=$(cd "$folder/build" && ls -A | grep -E '\.(listing|new)$' || true)
        [ -z "$left" ] || fail "$what: left $left"
    fi
done <<PROJECTS
it calls the function|real|script|crc_tables.inc|TIMEOUT 30|none|
its OUTPUT holds a semicolon|real|script|crc;tables.inc||configure|the OUTPUT crc;tables.inc holds a ";", which CMake takes for a list separator
it sets no property|real|none|crc_tables.inc||configure|the GLOBAL property VORMIKAN_WRITE_TABLES_SCRIPT is not set
its property names no file|real|missing|crc_tables.inc||configure|names @MISSING@, which is not a file
its TIMEOUT is not a number|real|script|crc_tables.inc|TIMEOUT soon|configure|TIMEOUT must be a whole number of seconds above 0, not "soon"
its TIMEOUT has no value|real|script|crc_tables.inc|TIMEOUT|configure|usage: vormikan_write_tables(OUTPUT <file> [TIMEOUT <seconds>])
its tool never ends|$never_ends|script|crc_tables.inc|TIMEOUT 1|build|$never_ends did not end within the time limit of 1 s
PROJECTS

# The paths of hostile_paths.table: a project whose build folder lies in
# the path (or whose OUTPUT is in that folder of its build folder, where
# the path is relative, or one that no CMake build can lie in) writes its
# include file there, and removes what a killed run left beside it, and
# nothing of a look-alike folder's that a glob of the path would match; an
# OUTPUT that the row says vormikan_write_tables() refuses is refused at
# configure, saying why.
hostile_project() {
    local what="$hostile_name ($hostile_folder)" folder output build leftover look_alike status
    folder=$work/hostile
    rm -rf "$folder" && mkdir -p "$folder"
    output=crc_tables.inc
    build=$folder/$hostile_folder/build
    if hostile_refuses configure || [ "$hostile_relative" = yes ]; then
        output=$hostile_folder/crc_tables.inc
        build=$folder/build
    fi
    write_project "$folder" "$tool" "$script" "$output" ""
    status=0
    "$cmake" -S "$folder/src" -B "$build" "${generator[@]}" >"$folder/log" 2>&1 || status=$?
    log=$(tr -s ' \n' '  ' < "$folder/log")
    if hostile_refuses write_tables; then
        [ "$status" -ne 0 ] || { fail "$what: an OUTPUT in such a folder was taken"; return; }
        matches "$log" 'vormikan_write_tables: the OUTPUT .* holds a ("[;[#]"|line feed)' ||
            fail "$what: the refusal does not say why: $log"
        return
    fi
    [ "$status" -eq 0 ] || { fail "$what: the project does not configure: $log"; return; }
    mkdir -p "$build/$(dirname "$output")"
    # A run killed before, whose process is gone, and the same name in the
    # look-alike folder.
    leftover=$output.$dead-$start.listing
    printf 'part of a listing\n' > "$build/$leftover"
    look_alike=
    if [ -n "$hostile_look_alike" ]; then
        look_alike=$folder/$hostile_look_alike/build/$leftover
        mkdir -p "$(dirname "$look_alike")"
        printf 'not a listing of this build\n' > "$look_alike"
    fi
    "$cmake" --build "$build" >"$folder/log" 2>&1 ||
        { fail "$what: the build failed: $(tr -s ' \n' '  ' < "$folder/log")"; return; }
    cmp -s "$work/expected" "$build/$output" ||
        fail "$what: the include file is not the listing without its first line"
    [ ! -e "$build/$leftover" ] || fail "$what: what a killed run left is still there"
    [ -z "$look_alike" ] || [ -f "$look_alike" ] || fail "$what: a file of the look-alike folder was removed"
}
for_each_hostile_path hostile_project

[ "$failures" -eq 0 ] || exit 1
echo "write_tables_test: all cases passed"

# lib.sh: what the project's shell scripts share. Source it from beside the
# script, after the script's own "set -euo pipefail":
#
#   here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)
#   . "$here/lib.sh"
#
# It sets script_name (the script's name without .sh) and defines
# functions; it sets no option of the shell, and no trap until
# make_work_folder asks for one. The tools are on PATH, and Open Watcom in
# WATCOM (cmake/testing.cmake). Under pipefail, a pipe into "grep -q" or
# "head" fails now and then, as the writer dies of SIGPIPE when the reader
# leaves early; the helpers here read files or here-strings instead.

script_name=$(basename "$0" .sh)

# fail MESSAGE...: says "SCRIPT: MESSAGE" on standard error and exits with 1.
# note MESSAGE...: says "SCRIPT: MESSAGE" on standard output.
fail() {
    echo "$script_name: $*" >&2
    exit 1
}
note() {
    echo "$script_name: $*"
}

# make_work_folder [NAME]: sets work to a new, empty folder under $TMPDIR
# (else /tmp), named after NAME (default: the script) with a space and a
# "[1]" in the name, as a user's folder may have them, which is removed
# with everything in it when the script exits, after the commands given to
# on_exit ran. make_plain_folder: sets plain_folder to a folder whose path
# has neither, removed with it, for a tool that cannot take them (each
# caller says which, and why): under $TMPDIR where its path is plain, else
# under /tmp.
lib_exit_commands=()
lib_plain=
make_work_folder() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/${1:-$script_name} [1].XXXXXX") ||
        fail "cannot make a folder in ${TMPDIR:-/tmp}"
    trap lib_exit EXIT
}
make_plain_folder() {
    local parent=${TMPDIR:-/tmp}
    case $parent in *[!A-Za-z0-9/._-]*) parent=/tmp ;; esac
    plain_folder=$(mktemp -d "$parent/$script_name-plain.XXXXXX") ||
        fail "cannot make a folder in $parent"
    lib_plain=$plain_folder
}

# on_exit COMMAND: runs COMMAND (a line of shell, in a subshell) when the
# script exits, before the work folder goes; one that fails does not stop
# the rest.
on_exit() {
    lib_exit_commands+=("$1")
}

lib_exit() {
    local command
    for command in ${lib_exit_commands[@]+"${lib_exit_commands[@]}"}; do
        (eval "$command") || true
    done
    [ -z "${work:-}" ] || rm -rf "$work"
    [ -z "$lib_plain" ] || rm -rf "$lib_plain"
}

# absolute_path PATH: PATH from the root, its folder resolved; the folder
# must exist.
absolute_path() {
    printf '%s/%s\n' "$(CDPATH= cd -- "$(dirname -- "$1")" 2>/dev/null && pwd)" "$(basename -- "$1")"
}

# need_tool COMMAND [PACKAGE]: fails where COMMAND is not on PATH (or not
# there, for a path), naming the Debian package that has it.
need_tool() {
    command -v "$1" >/dev/null || fail "$1 is not installed${2:+ (Debian package $2)}"
}

# has_line FILE LINE: whether FILE has a line that is exactly LINE.
has_line() {
    grep -qxF -- "$2" "$1" 2>/dev/null
}

# contains TEXT PART: whether TEXT holds PART, as a plain string.
# matches TEXT REGEX: whether a line of TEXT matches the extended regular
# expression REGEX. (In place of printf '%s' "$text" | grep -q ...)
contains() {
    case "$1" in *"$2"*) return 0 ;; esac
    return 1
}
matches() {
    grep -Eq -- "$2" <<< "$1"
}

# CR LF, as DOS and Windows end the lines of a text file.
#
# with_crlf FILE: FILE with a CR before every LF (a last line without LF
# stays without one). without_crlf FILE: FILE with every CR LF as LF.
# dos_lines LINE...: each LINE followed by CR LF.
with_crlf() {
    sed -z 's/\n/\r\n/g' "$1"
}
without_crlf() {
    sed -z 's/\r\n/\n/g' "$1"
}
dos_lines() {
    printf '%s\r\n' "$@"
}

# copy_project SOURCE FOLDER: the project's files of SOURCE, as its source
# archive holds them (cmake/packaging/source_files.cmake, the work tree as
# it is), in FOLDER, a new folder.
copy_project() {
    local archive
    archive=$(mktemp "${TMPDIR:-/tmp}/vormikan-copy.XXXXXX")
    cmake -D "ROOT=$1" -D "OUTPUT=$archive.tar.gz" -D "PREFIX=$(basename "$2")" \
        -D "TAR=tar" -D "GZIP=gzip" -D "GIT=$(command -v git || true)" \
        -D SOURCE_DATE_EPOCH=0 -P "$1/cmake/packaging/source_files.cmake" >/dev/null ||
        { rm -f "$archive" "$archive.tar.gz"; fail "copying the project's files of $1 failed"; }
    mkdir -p "$(dirname "$2")"
    tar -xzf "$archive.tar.gz" -C "$(dirname "$2")"
    rm -f "$archive" "$archive.tar.gz"
}

# release_by HOW TREE LOG: the release of TREE, a copy of the project
# whose build/release is configured, by scripts/release (HOW script) or by
# that folder's release target (HOW target), what it says in LOG; sets
# status.
release_by() {
    status=0
    if [ "$1" = script ]; then
        (cd "$2" && scripts/release) >"$3" 2>&1 || status=$?
    else
        cmake --build "$2/build/release" --target release >"$3" 2>&1 || status=$?
    fi
}

# path_without PROGRAM FOLDER: makes FOLDER a folder of links to every
# program of /usr/local/bin, /usr/bin and /bin but PROGRAM, to be PATH
# where PROGRAM is not installed.
path_without() {
    local programs
    mkdir -p "$2"
    for programs in /usr/local/bin /usr/bin /bin; do
        find "$programs" -mindepth 1 -maxdepth 1 -exec ln -s -t "$2" {} + 2>/dev/null || true
    done
    rm -f "$2/$1"
}

# The paths that are not the project's own, a row of hostile_paths.table
# at a time.
#
# for_each_hostile_path COMMAND...: runs COMMAND once a row, with
# hostile_name, hostile_folder (its \n a line feed, its "./" left off),
# hostile_relative (yes or no), hostile_look_alike (empty for none) and
# hostile_refused (what refuses it, the words of its row) set; COMMAND's
# standard input is not the table. hostile_refuses WORD: whether the row's
# path is refused by WORD (configure, install, write_tables, a platform).
# hostile_folder_of NAME: the folder of the row NAME.
# combined_hostile_folder: one path of the folders of the rows
# $combined_hostile_rows, for the commands that take long to run, a space,
# a "[1]" and a letter beyond ASCII together: "with space/nonascii-é/g[1]".
lib_dir=$(CDPATH= cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
lib_trim() {
    local value=$1
    value=${value#"${value%%[! ]*}"}
    printf '%s' "${value%"${value##*[! ]}"}"
}
for_each_hostile_path() {
    # Names of their own: COMMAND sees the caller's variables.
    local lib_line lib_name lib_folder lib_look_alike lib_refused
    while IFS= read -r lib_line <&3; do
        case "$lib_line" in ''|'#'*) continue ;; esac
        IFS='|' read -r lib_name lib_folder lib_look_alike lib_refused <<<"$lib_line"
        hostile_name=$(lib_trim "$lib_name")
        hostile_folder=$(lib_trim "$lib_folder")
        hostile_folder=${hostile_folder//\\n/$'\n'}
        hostile_relative=no
        case "$hostile_folder" in ./*) hostile_relative=yes; hostile_folder=${hostile_folder#./} ;; esac
        hostile_look_alike=$(lib_trim "$lib_look_alike")
        [ "$hostile_look_alike" != - ] || hostile_look_alike=
        hostile_refused=$(lib_trim "$lib_refused")
        "$@" </dev/null
    done 3< "$lib_dir/hostile_paths.table"
}
hostile_refuses() {
    case " $hostile_refused " in *" $1 "*) return 0 ;; esac
    return 1
}
hostile_folder_of() {
    local lib_wanted=$1 lib_found=
    lib_pick() { [ "$hostile_name" != "$lib_wanted" ] || lib_found=$hostile_folder; }
    for_each_hostile_path lib_pick
    [ -n "$lib_found" ] || fail "hostile_paths.table has no row $lib_wanted"
    printf '%s\n' "$lib_found"
}
combined_hostile_rows="space non-ASCII brackets"
combined_hostile_folder() {
    local row path=
    for row in $combined_hostile_rows; do
        path+=${path:+/}$(hostile_folder_of "$row")
    done
    printf '%s\n' "$path"
}

# read_changelog FILE: sets version, release_date (YYYY-MM-DD) and
# release_epoch (that day's start, in seconds) from the newest entry of
# FILE, a Debian-format changelog, as dpkg-parsechangelog reads it.
read_changelog() {
    local timestamp
    version=$(dpkg-parsechangelog -l "$1" -S Version) &&
        timestamp=$(dpkg-parsechangelog -l "$1" -S Timestamp) &&
        [ -n "$version" ] || fail "dpkg-parsechangelog reads no version and date in $1"
    release_date=$(date -u -d "@$timestamp" +%Y-%m-%d)
    release_epoch=$(date -u -d "$release_date 00:00:00" +%s)
}

# What each platform's package holds, a row of packages.table each.
#
# package_row PLATFORM FIELD: the FIELD of PLATFORM's row, by its name in
# the table: file, members, program, kind, copy or run.
# package_file PLATFORM [NAMED]: the row's file name, its <version> as
# $version (read_changelog) and its <arch> the build machine's
# architecture, as dpkg gives it; fails where NAMED, the name the build
# gives the package (with a <version> to fill in), is another.
package_row() {
    local index
    case "$2" in
    file) index=2 ;; members) index=3 ;; program) index=4 ;; kind) index=5 ;; copy) index=6 ;;
    run) index=7 ;;
    *) fail "packages.table has no field $2" ;;
    esac
    awk -F'|' -v platform="$1" -v field="$index" '
        /^#/ { next }
        { name = $1; gsub(/ /, "", name) }
        name == platform { value = $field; gsub(/^ +| +$/, "", value); print value; found = 1 }
        END { exit !found }' "$lib_dir/packages.table" || fail "packages.table has no row for $1"
}
package_file() {
    local name
    name=$(package_row "$1" file) || exit 1
    name=${name//<version>/$version}
    case "$name" in *'<arch>'*) name=${name//<arch>/$(dpkg --print-architecture)} ;; esac
    if [ $# -gt 1 ] && [ "${2//<version>/$version}" != "$name" ]; then
        fail "the build names the $1 package ${2//<version>/$version}, packages.table $name"
    fi
    printf '%s\n' "$name"
}

# check_line_ends FILE crlf|lf: fails where a line of FILE, the last one
# too, does not end so.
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

# The folder a script writes its results into, which is the caller's: the
# script may replace there only the files it wrote itself on an earlier run,
# which FOLDER/.SCRIPT lists.
#
# check_ours FOLDER NAME...: fails where FOLDER/NAME is there and was not
# written by this script. record_ours FOLDER NAME...: adds the NAMEs to the
# list, before the script writes them.
check_ours() {
    local folder=$1 name
    shift
    for name in "$@"; do
        [ ! -e "$folder/$name" ] || has_line "$folder/.$script_name" "$name" ||
            fail "$folder/$name is there already, and not from an earlier run"
    done
}
record_ours() {
    local list=$1/.$script_name
    shift
    { cat "$list" 2>/dev/null || true; printf '%s\n' "$@"; } | LC_ALL=C sort -u > "$list.new"
    mv "$list.new" "$list"
}

# The DOS runners' command line: "[OPTION IMAGE] PROGRAM FOLDER".
#
# dos_runner_arguments OPTION "$@": sets image (the floppy image IMAGE from
# the root, or empty without OPTION), program and folder, and fails with
# the usage where the words do not fit.
dos_runner_arguments() {
    local option=$1
    local usage="usage: $script_name.sh [$option IMAGE] PROGRAM FOLDER"
    shift
    image=
    if [ "${1:-}" = "$option" ]; then
        [ $# -ge 2 ] || fail "$usage"
        image=$(absolute_path "$2")
        [ -f "$image" ] || fail "no floppy image $2"
        shift 2
    fi
    [ $# -eq 2 ] || fail "$usage"
    program=$1
    folder=$2
}

# dos_runner_folder: checks that PROGRAM was built, then makes FOLDER where
# it is not there and sets folder to its path from the root.
dos_runner_folder() {
    [ -f "$program" ] || fail "$program was not built"
    mkdir -p "$folder"
    folder=$(CDPATH= cd -- "$folder" && pwd)
}

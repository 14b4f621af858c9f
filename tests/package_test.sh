#!/usr/bin/env bash
# package_test.sh PLATFORM SOURCE BUILD PACKAGE HOST_TOOL
# package_test.sh doctored SOURCE BUILD PACKAGE HOST_TOOL PLATFORM
# package_test.sh dos_on_freedos_kernel SOURCE BUILD PACKAGE HOST_TOOL
# package_test.sh bump SOURCE WORK PACKAGE PRESET TARGET PLATFORM
# package_test.sh release SOURCE WORK PLATFORMS
# package_test.sh release_matches_builds SOURCE WORK PLATFORMS
# package_test.sh sources SOURCE
#
# What a user gets from the packages, checked against SOURCE (the project's
# files, README, CHANGELOG and LICENSE), HOST_TOOL (the host's own
# vormikan, whose listing every platform's program must write and the web
# page hold) and the catalogue of CRC models ($VORMIKAN_CATALOGUE prints
# it).
# PACKAGE is the package's file name as the build gives it
# (cmake/platforms.cmake), with <version> that this script fills in
# itself; packages.table's name for it is the one expected.
#
#   PLATFORM        the package that BUILD, a build folder of the platform's
#                   preset, made: its members, their modes and line ends, as
#                   packages.table gives them, what each holds, its dates,
#                   and the program inside: the one that the platform's
#                   tests ran, run where it runs. The environment says which
#                   program that is and how it is run, from the platform's
#                   row: VORMIKAN_PROGRAM (the build's program),
#                   VORMIKAN_RUNNER, VORMIKAN_RUNNER_PROGRAM and
#                   VORMIKAN_RUNNER_SYSROOT (cmake/platforms.cmake), and for
#                   Wine its WINEPREFIX
#   doctored        PLATFORM's package, doctored in each way of a table of
#                   cases (another program inside, a mode, a member more or
#                   less), fails the PLATFORM check, each with its message
#   dos_on_freedos_kernel
#                   the DOS package's program run on the FreeDOS kernel
#   bump            a new version and release date in the CHANGELOG of a
#                   copy of SOURCE, built with PRESET in a folder that built
#                   the old one, give the package that a new folder gives,
#                   byte for byte, with the new version and date in it
#   release         scripts/release in two trees of WORK, one the source
#                   archive unpacked, one a git clone with files that are not
#                   the project's, gives the same files from both: a package
#                   for each of PLATFORMS (PLATFORM=PACKAGE, the platforms
#                   whose tools are here), SHA256SUMS in sha256sum's form,
#                   and the source archive of the project's files; a second
#                   release at once stops at the first's lock, an interrupted
#                   one leaves no packages, and a tree with changes is refused
#   release_matches_builds
#                   those packages are the ones that the platforms' builds
#                   (in folders <platform>-build beside WORK) made
#   sources         which files the project's sources are, in a clone and
#                   without one, with the release's rule and without it
#
# The tools are on PATH.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
make_work_folder

kind=$1 source=$2
here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)

read_changelog "$source/CHANGELOG"

# in_package NAME PACKAGE: NAME, a member of packages.table's row, with
# <version> filled in and <top> as PACKAGE's top folder: its file name
# without the extension.
in_package() {
    local top
    top=$(basename "$2")
    case "$top" in *.tar.gz) top=${top%.tar.gz} ;; *) top=${top%.*} ;; esac
    local name=${1//<top>/$top}
    printf '%s\n' "${name//<version>/$version}"
}

# project_files ROOT: the project's files, one a line, sorted: those git
# tracks where ROOT is a clone, else those of its MANIFEST; only those there.
project_files() {
    if [ -e "$1/.git" ]; then
        git -C "$1" -c core.quotePath=false ls-files
    else
        cat "$1/MANIFEST"
    fi | while IFS= read -r name; do
        [ -f "$1/$name" ] && printf '%s\n' "$name"
    done | LC_ALL=C sort
}

# describe PACKAGE: its members with their modes, owners and times.
describe() {
    case "$1" in
    *.deb)
        dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time
        dpkg-deb --ctrl-tarfile "$1" | tar -tv --full-time ;;
    *.tar.gz) tar -tvzf "$1" --full-time ;;
    *) unzip -Z -v "$1" ;;
    esac
}

# listing PACKAGE: "MODE NAME" for each member, as the package's own listing
# gives them (dpkg-deb -c, tar -tv, unzip -Z), MODE as ls writes it and a
# folder's NAME ending in /: what a user who unpacks it gets, whatever the
# user's umask would make of the files.
listing() {
    case "$1" in
    *.deb) dpkg-deb -c "$1" ;;
    *.tar.gz) tar -tvzf "$1" ;;
    *) unzip -Z "$1" | grep -E '^[-dl]' ;;
    esac | awk '{ name = $NF; sub(/^\.\//, "", name); if (name != "") print $1, name }'
}

# mode_string OCTAL: the mode, such as 755, as ls writes a file's.
mode_string() {
    local digit text=- bits
    for digit in $(sed 's/./& /g' <<<"$1"); do
        bits=$(( digit ))
        text+=$( ((bits & 4)) && printf r || printf -)
        text+=$( ((bits & 2)) && printf w || printf -)
        text+=$( ((bits & 1)) && printf x || printf -)
    done
    printf '%s\n' "$text"
}

# same_package FIRST SECOND WHAT: fails with WHAT, after the difference of
# their members, where the two packages are not the same, byte for byte.
same_package() {
    if ! cmp -s "$1" "$2"; then
        describe "$1" > "$work/first" 2>&1 || true
        describe "$2" > "$work/second" 2>&1 || true
        diff "$work/first" "$work/second" >&2 || true
        fail "$3"
    fi
}

# unpack PACKAGE FOLDER: its files under FOLDER, with their modes whatever
# the umask (tar takes the umask's for a user who is not root).
unpack() {
    mkdir -p "$2"
    case "$1" in
    *.deb) dpkg-deb -x "$1" "$2" ;;
    *.tar.gz) tar -xpzf "$1" -C "$2" ;;
    *) unzip -q "$1" -d "$2" ;;
    esac
}

# check_zip ZIP: every member deflated or stored, with no extra field (no
# owner, no access time), dated the release day at 00:00 UTC.
check_zip() {
    local name listing dates
    name=$(basename "$1")
    listing=$(unzip -Z -v "$1")
    ! matches "$listing" '^ *length of extra field: *[1-9]' || fail "$name has members with extra fields"
    dates=$(TZ=UTC unzip -Z -T "$1" | awk '/^[-l]/ { print $7 }' | sort -u)
    [ "$dates" = "$(date -u -d "$release_date" +%Y%m%d).000000" ] ||
        fail "$name has members dated $(printf '%s' "$dates" | tr '\n' ' '), not $release_date 00:00 UTC"
}

# check_owners_and_dates NAME: the members of the archive NAME, as
# "tar -tv --full-time --numeric-owner" lists them on standard input, each
# owned by root and dated the release day at 00:00 UTC.
check_owners_and_dates() {
    awk -v day="$release_date" '
        $2 != "0/0" || $4 != day || $5 != "00:00:00" { print; bad = 1 }
        END { exit bad }' > "$work/bad-members" ||
        fail "$1 has members with other owners or dates:"$'\n'"$(cat "$work/bad-members")"
}

# check_tarball ARCHIVE: every member owned by root, dated the release day
# at 00:00 UTC, and the members in the order of their names, whatever
# order the builder's file system gave them in.
check_tarball() {
    tar -tzf "$1" | LC_ALL=C sort -c 2>/dev/null ||
        fail "$(basename "$1") does not hold its members in the order of their names"
    TZ=UTC tar -tvzf "$1" --full-time --numeric-owner | check_owners_and_dates "$(basename "$1")"
}

# check_deb DEB: every member of its control and data parts owned by root
# and dated the release day at 00:00 UTC.
check_deb() {
    local part
    for part in --ctrl-tarfile --fsys-tarfile; do
        dpkg-deb "$part" "$1" | TZ=UTC tar -tv --full-time --numeric-owner
    done | check_owners_and_dates "$(basename "$1")"
}

# check_models FILE: FILE names every model of the catalogue on a line of
# its own, with its table, initial value, final xor and check value.
check_models() {
    local text table model init xorout check
    text=$(tr -d '\r' < "$1")
    [ "$("$VORMIKAN_CATALOGUE" | wc -l)" -eq 6 ] || fail "the catalogue has not six models"
    while read -r table model init xorout check; do
        matches "$text" "^ *$table +${model//\//\\/} +$init +$xorout +$check *$" ||
            fail "$(basename "$1") lacks the model $model ($table, $init, $xorout, $check)"
    done < <("$VORMIKAN_CATALOGUE")
}

# check_readme_txt FILE: the README for DOS and Windows users: at most 80
# columns, the README's exit statuses, the catalogue's models, and a title
# underlined to its length.
check_readme_txt() {
    local text status words title underline
    text=$(tr -d '\r' < "$1")
    awk 'length > 80 { bad = 1 } END { exit bad }' <<<"$text" ||
        fail "$(basename "$1") has lines over 80 columns"
    check_models "$1"
    # Each exit status of the README: | `N` | MEANING |
    sed -n 's/^| `\([0-9]\)` | \([a-z]* [a-z]*\).*/\1 \2/p' "$source/README.md" > "$work/statuses"
    [ "$(wc -l < "$work/statuses")" -eq 2 ] || fail "the README does not list exit statuses 0 and 1"
    while read -r status words; do
        matches "$text" "^ +$status +$words" ||
            fail "$(basename "$1") does not give exit status $status as \"$words ...\""
    done < "$work/statuses"
    title=$(sed -n 1p <<<"$text")
    underline=$(sed -n 2p <<<"$text")
    [ "${title#VORMIKAN $version: }" != "$title" ] || fail "$(basename "$1") is titled \"$title\""
    [ "$underline" = "$(printf '%*s' ${#title} '' | tr ' ' =)" ] ||
        fail "$(basename "$1")'s title is underlined with ${#underline} characters, not ${#title}"
}

# check_lsm FILE: the FreeDOS package's LSM, against CHANGELOG and LICENSE.
check_lsm() {
    local lsm description name
    lsm=$(tr -d '\r' < "$1")
    [ "$(head -n 1 <<<"$lsm")" = Begin3 ] || fail "the LSM does not begin with Begin3"
    [ "$(tail -n 1 <<<"$lsm")" = End ] || fail "the LSM does not end with End"
    field() { sed -n "s/^$1: *//p" <<<"$lsm"; }
    [ "$(field Title)" = vormikan ] || fail "LSM Title: $(field Title)"
    [ "$(field Version)" = "$version" ] || fail "LSM Version: $(field Version), not $version"
    [ "$(field Entered-date)" = "$release_date" ] ||
        fail "LSM Entered-date: $(field Entered-date), not $release_date"
    description=$(field Description)
    [ -n "$description" ] && [ ${#description} -lt 80 ] || fail "LSM Description: $description"
    [ "$(field Platforms)" = DOS ] || fail "LSM Platforms: $(field Platforms)"
    [ "$(head -n 1 "$source/LICENSE")" = "$(field Copying-policy) License" ] ||
        fail "LSM Copying-policy $(field Copying-policy) is not LICENSE's"
    for name in Keywords Author Maintained-by; do
        [ -n "$(field "$name")" ] || fail "the LSM has no $name"
    done
    # A home page where one is set; never a placeholder.
    if matches "$lsm" '^Primary-site:'; then
        matches "$(field Primary-site)" '^(https?|ftp)://' || fail "LSM Primary-site: $(field Primary-site)"
        ! matches "$(field Primary-site)" 'example\.(org|com)' || fail "LSM Primary-site is a placeholder"
    fi
}

# check_sources_zip ZIP ROOT: exactly ROOT's project files, as they are.
check_sources_zip() {
    local listed expected name
    listed=$(unzip -Z1 "$1" | LC_ALL=C sort)
    expected=$(project_files "$2")
    [ "$listed" = "$expected" ] ||
        fail "$(basename "$1") holds:"$'\n'"$(diff <(printf '%s\n' "$expected") <(printf '%s\n' "$listed") || true)"
    unpack "$1" "$work/sources"
    while IFS= read -r name; do
        cmp -s "$2/$name" "$work/sources/$name" || fail "$(basename "$1")'s $name is not the project's"
    done <<<"$expected"
    check_zip "$1"
}

# check_source_archive ARCHIVE ROOT: the project's files of ROOT under one
# folder, vormikan-VERSION, as they are there, owned by root, dated the
# release day, with the modes git knows.
check_source_archive() {
    local name=vormikan-$version file copy
    tar -tzf "$1" | LC_ALL=C sort > "$work/members"
    project_files "$2" | sed "s|^|$name/|" > "$work/project"
    cmp -s "$work/members" "$work/project" ||
        fail "$(basename "$1") holds:"$'\n'"$(diff "$work/project" "$work/members" || true)"
    TZ=UTC tar -tvzf "$1" --full-time --numeric-owner | awk -v day="$release_date" '
        $2 != "0/0" || $4 != day || $5 != "00:00:00" ||
        ($1 != "-rw-r--r--" && $1 != "-rwxr-xr-x") { print; bad = 1 }
        END { exit bad }' || fail "$(basename "$1") has members with other owners, dates or modes"
    rm -rf "$work/archive"
    unpack "$1" "$work/archive"
    while IFS= read -r file; do
        copy=$work/archive/$name/$file
        cmp -s "$2/$file" "$copy" || fail "$(basename "$1")'s $file is not the project's"
        if [ -x "$2/$file" ]; then [ -x "$copy" ] || fail "$file lost its exec bit"; fi
    done < <(project_files "$2")
}

# check_page FILE HOST_TOOL: the web page holds the host's listing, escaped
# for HTML, names this version, and links only to the files beside it.
check_page() {
    local page=$1 link
    matches "$(cat "$page")" '<script src="vormikan.js">' || fail "index.html does not load vormikan.js"
    matches "$(cat "$page")" "<h1>vormikan $version</h1>" || fail "index.html does not name version $version"
    ! matches "$(cat "$page")" 'example\.(org|com)' || fail "index.html names a placeholder address"
    # Between the listing's <pre ...> and </pre> (sed ends the last line
    # with a LF).
    sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g; s/"/\&quot;/g' <("$2"; echo) > "$work/escaped"
    sed -n '/id="listing"/,/<\/pre>/p' "$page" | sed '1s/^[^>]*>//; $s/<\/pre>.*$//' > "$work/shown"
    cmp -s "$work/escaped" "$work/shown" || fail "index.html does not hold the host's listing"
    grep -o 'href="[^"]*"' "$page" | sed 's/^href="//; s/"$//' > "$work/links"
    while read -r link; do
        [ "$link" = "data:," ] || [ -f "$(dirname "$page")/$link" ] ||
            fail "index.html links to $link, which is not beside it"
    done < "$work/links"
}

# check_member PLATFORM FILE NAME ENDS HOST_TOOL: what the member NAME,
# unpacked as FILE, holds.
check_member() {
    local platform=$1 file=$2 name=$3 ends=$4 host=$5
    [ "$ends" = binary ] || check_line_ends "$file" "$ends"
    case "$name" in
    */LICENSE.TXT | */LICENSE.txt)
        if [ "$ends" = crlf ]; then with_crlf "$source/LICENSE"; else cat "$source/LICENSE"; fi > "$work/licence"
        cmp -s "$work/licence" "$file" || fail "$name is not LICENSE with $ends line ends" ;;
    */README.TXT | */README) check_readme_txt "$file" ;;
    */VORMIKAN.LSM) check_lsm "$file" ;;
    */SOURCES.ZIP) check_sources_zip "$file" "$source" ;;
    */index.html) check_page "$file" "$host" ;;
    */vormikan-"$version".tar.gz) check_source_archive "$file" "$source" ;;
    */vormikan.js)
        matches "$(cat "$file")" 'createVormikan' || fail "vormikan.js is not the tool"
        # The WebAssembly is inside the script, so the page asks for no file.
        matches "$(cat "$file")" 'data:application/octet-stream;base64,' ||
            fail "vormikan.js does not hold its WebAssembly" ;;
    */changelog.gz)
        gzip -dc "$file" | cmp -s - "$source/CHANGELOG" || fail "changelog.gz is not the CHANGELOG" ;;
    */vormikan.1.gz | */vormikan.1)
        case "$name" in *.gz) gzip -dc "$file" ;; *) cat "$file" ;; esac > "$work/manual"
        matches "$(cat "$work/manual")" "^\.TH VORMIKAN 1 \".* $(date -u -d "$release_date" +%Y)\" \"vormikan $version\"" ||
            fail "$(basename "$name") is not the manual page of $version" ;;
    */copyright)
        [ "$(head -n 1 "$file")" = 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
            fail "copyright is not in the machine-readable format"
        matches "$(cat "$file")" '^License: Expat$' || fail "copyright names no Expat (MIT) licence"
        # The licence text, each line of LICENSE below its notice, indented.
        sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE" | sed 's/^$/./; s/^/ /' > "$work/licence"
        [ "$(tail -n "$(wc -l < "$work/licence")" "$file")" = "$(cat "$work/licence")" ] ||
            fail "copyright does not end with LICENSE's text" ;;
    */include_masm_tables.inc | */fasm_masm_label.inc)
        cmp -s "$source/nasm/$(basename "$name")" "$file" || fail "$name is not the project's" ;;
    # The macros in 8.3 names, with DOS line ends.
    */NASMMAC.INC | */FASMMAC.INC)
        local macro=fasm_masm_label.inc
        case "$name" in */NASMMAC.INC) macro=include_masm_tables.inc ;; esac
        with_crlf "$source/nasm/$macro" | cmp -s - "$file" || fail "$name is not nasm/$macro with crlf line ends" ;;
    # The host's listing from its second line on, without a line end after
    # the last entry: crc_tables.inc with LF, CRCTABS.INC with CR LF.
    */crc_tables.inc | */CRCTABS.INC)
        "$host" > "$work/host-listing.txt"
        tail -n +2 "$work/host-listing.txt" > "$work/tables.inc"
        if [ "$(basename "$name")" = CRCTABS.INC ]; then
            with_crlf "$work/tables.inc" > "$work/tables.expected"
        else
            cp "$work/tables.inc" "$work/tables.expected"
        fi
        cmp -s "$work/tables.expected" "$file" ||
            fail "$name is not the host's listing from its second line on, with its line ends" ;;
    */write_tables.cmake | */vormikan_write_tables.cmake)
        cmp -s "$source/cmake/$(basename "$name")" "$file" || fail "$name is not the project's" ;;
    esac
}

# run_program FILE FOLDER: runs FILE, a program for the platform, as its
# runner runs it ($VORMIKAN_RUNNER, cmake/platforms.cmake), its standard
# output to FOLDER/OUT.TXT and its standard error to FOLDER/ERR.TXT, where
# the runner has one (DOS's shell in DOSBox has none; there FOLDER is drive
# C:, FILE in it). Prints how it ended: "exit code N".
run_program() {
    local file=$1 folder=$2 status=0 result
    case "${VORMIKAN_RUNNER:-}" in
    none)
        "$file" > "$folder/OUT.TXT" 2> "$folder/ERR.TXT" || status=$? ;;
    qemu-user)
        "$VORMIKAN_RUNNER_PROGRAM" ${VORMIKAN_RUNNER_SYSROOT:+-L "$VORMIKAN_RUNNER_SYSROOT"} "$file" \
            > "$folder/OUT.TXT" 2> "$folder/ERR.TXT" || status=$? ;;
    wine)
        # In the Wine prefix of the environment, without Wine's own words.
        WINEDEBUG=-all "$VORMIKAN_RUNNER_PROGRAM" "$file" > "$folder/OUT.TXT" 2> "$folder/ERR.TXT" ||
            status=$? ;;
    dos)
        # As a user runs it from the unpacked tree, in DOSBox.
        result=$(DOSBOX=$VORMIKAN_RUNNER_PROGRAM "$here/run_in_dosbox.sh" "$file" "$folder")
        [ "${result#errorlevel }" != "$result" ] || fail "DOSBox did not run $(basename "$file"): $result"
        status=${result#errorlevel }
        rm -f "$folder/ERR.TXT" ;;
    *) fail "no way to run a program with the runner ${VORMIKAN_RUNNER:-(none named)}" ;;
    esac
    printf 'exit code %s\n' "$status"
}

# check_program FILE KIND COPY RUN HOST_TOOL: the package's program FILE,
# of KIND, COPY and RUN (packages.table), against $VORMIKAN_PROGRAM, the
# platform build's own, which its tests ran; run where it runs, it writes
# the host's listing.
check_program() {
    local file=$1 kind=$2 copy=$3 run=$4 host=$5 built=${VORMIKAN_PROGRAM:-} name section
    local elf dlls headers result
    name=$(basename "$file")
    [ -n "$built" ] && [ -f "$built" ] || fail "the platform's build has no program ${built:-(none named)}"
    case "$copy" in
    built) cmp -s "$built" "$file" || fail "$name is not the program the platform's tests ran ($built)" ;;
    stripped)
        # Stripping takes the symbols; the code and the data stay.
        for section in .text .rodata .data; do
            objcopy -O binary --only-section="$section" "$built" "$work/built$section"
            objcopy -O binary --only-section="$section" "$file" "$work/packed$section"
            cmp -s "$work/built$section" "$work/packed$section" ||
                fail "$name's $section is not that of the program the platform's tests ran ($built)"
        done ;;
    *) fail "packages.table: no copy $copy" ;;
    esac
    case "$kind" in
    elf | static-elf)
        elf=$(readelf -hlSdW "$file" 2>&1) || fail "$name is not an ELF program: $elf"
        matches "$elf" '^ *Type: +(EXEC|DYN) ' || fail "$name is not an ELF program"
        ! matches "$elf" ' \.symtab ' || fail "$name is not stripped"
        if [ "$kind" = static-elf ]; then
            ! matches "$elf" 'INTERP|\(NEEDED\)' || fail "$name needs shared libraries"
        else
            # The C library alone.
            [ "$(sed -n 's/.*(NEEDED) *Shared library: \[\(.*\)\]$/\1/p' <<<"$elf")" = libc.so.6 ] ||
                fail "$name does not need the C library alone"
        fi ;;
    dos)
        [ "$(head -c 2 "$file")" = MZ ] || fail "$name is not a DOS program" ;;
    pe)
        # Only the DLLs that every Windows has, and no debugging sections.
        dlls=$(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p' |
               tr '[:upper:]' '[:lower:]' | sort)
        [ "$dlls" = $'kernel32.dll\nmsvcrt.dll' ] || fail "$name imports: $dlls"
        headers=$(x86_64-w64-mingw32-objdump -h "$file")
        ! matches "$headers" '\.debug' || fail "$name is not stripped" ;;
    wasm)
        # WebAssembly, in base64 ("\0asm" is "AGFzbQ").
        matches "$(cat "$file")" 'base64,AGFzbQ' || fail "$name holds no WebAssembly" ;;
    *) fail "packages.table: no kind of program $kind" ;;
    esac
    case "$run" in
    -) return ;;
    lf) "$host" > "$work/expected.txt" ;;
    crlf) "$host" > "$work/host.txt" && with_crlf "$work/host.txt" > "$work/expected.txt" ;;
    *) fail "packages.table: no run $run" ;;
    esac
    # From the unpacked tree, as a user runs it.
    result=$(run_program "$file" "$work/unpacked")
    [ "$result" = "exit code 0" ] || fail "$name ended with $result"
    cmp -s "$work/expected.txt" "$work/unpacked/OUT.TXT" ||
        fail "$name did not write the host's listing with $run line ends"
    [ ! -s "$work/unpacked/ERR.TXT" ] || fail "$name wrote to standard error: $(cat "$work/unpacked/ERR.TXT")"
    # It names this version first, as the README's sample output shows the
    # banner.
    [ "$(sed -n '1{s/\r$//;p}' "$work/unpacked/OUT.TXT")" = "$(sed -n '/^VORMIKAN /{p;q}' "$source/README.md")" ] ||
        fail "$name does not begin as the README's sample"
}

# check_package PLATFORM PACKAGE HOST_TOOL: PACKAGE against its row: the
# members and their modes from its listing, then the program inside and
# what each member holds.
check_package() {
    local platform=$1 package=$2 host=$3 members actual expected member name ends mode
    [ -f "$package" ] || fail "no $package"
    members=$(package_row "$platform" members)
    # NAME:CONTENT:MODE, with the placeholders filled in.
    members=$(for member in $members; do
        in_package "$member" "$package"
    done)
    expected=$(while IFS=: read -r name ends mode; do
        printf '%s %s\n' "$(mode_string "$mode")" "$name"
    done <<<"$members" | LC_ALL=C sort -k 2)
    listing "$package" > "$work/listing"
    # Folders, where a package lists them, are open to all to enter; every
    # other member is a file that the row names, with its mode.
    ! grep -Ev '^(drwxr-xr-x .*/|-[-rwx]{9} .*[^/])$' "$work/listing" > "$work/odd" ||
        fail "$(basename "$package") has members that are neither files nor folders open to all:"$'\n'"$(cat "$work/odd")"
    actual=$(grep -v '/$' "$work/listing" | LC_ALL=C sort -k 2)
    [ "$actual" = "$expected" ] ||
        fail "$(basename "$package") does not list its members as packages.table gives them" \
             "(+ listed, not in the table; - in the table, not listed):"$'\n'"$(
             diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | sed -n 's/^> /+ /p; s/^< /- /p')"
    case "$package" in
    *.zip | *.ZIP)
        check_zip "$package"
        if [ "$platform" = dos ]; then
            # 8.3: every part a name of up to eight characters and an
            # extension of up to three, in upper case, as DOS writes them.
            ! unzip -Z1 "$package" | tr '/' '\n' |
                grep -Ev '^[A-Z0-9_-]{1,8}(\.[A-Z0-9_-]{1,3})?$' > "$work/long-names" ||
                fail "names that are not 8.3: $(cat "$work/long-names")"
            [ "$(unzip -Z -v "$package" | sed -n 's/^ *compression method: *//p' | sort -u)" = deflated ] ||
                fail "VORMIKAN.ZIP is not deflated throughout"
        fi ;;
    *.tar.gz) check_tarball "$package" ;;
    *.deb) check_deb "$package" ;;
    esac
    unpack "$package" "$work/unpacked"
    name=$(in_package "$(package_row "$platform" program)" "$package")
    check_program "$work/unpacked/$name" "$(package_row "$platform" kind)" \
        "$(package_row "$platform" copy)" "$(package_row "$platform" run)" "$host"
    while IFS=: read -r name ends mode; do
        check_member "$platform" "$work/unpacked/$name" "$name" "$ends" "$host"
    done <<<"$members"
}

case "$kind" in
doctored)
    build=$3 pattern=$4 host=$5 platform=$6
    package=$(package_file "$platform" "$pattern")
    [ -f "$build/$package" ] || fail "no $build/$package"
    program=$(in_package "$(package_row "$platform" program)" "$package")
    # A member that is not the program, to take away.
    other=$(for member in $(package_row "$platform" members); do
        in_package "${member%%:*}" "$package"
    done | grep -vxF "$program" | sed -n 1p)
    # The two names as regular expressions that match them alone.
    program_re=$(sed 's/[][\.*^$]/\\&/g' <<<"$program")
    other_re=$(sed 's/[][\.*^$]/\\&/g' <<<"$other")
    # repack FOLDER PACKAGE: FOLDER's files packed again as PACKAGE is,
    # dated the release day and owned by root, so that only the change
    # tells the two apart.
    repack() {
        local files
        files=$(cd "$1" && find . -type f ! -path './DEBIAN/*' | sed 's|^\./||' | LC_ALL=C sort)
        (cd "$1" && while IFS= read -r file; do touch -d "@$release_epoch" "$file"; done <<<"$files")
        case "$2" in
        *.deb) SOURCE_DATE_EPOCH=$release_epoch dpkg-deb --root-owner-group -b "$1" "$2" >/dev/null ;;
        *.tar.gz)
            tar --format=gnu --owner=0 --group=0 --numeric-owner --mtime="@$release_epoch" \
                -C "$1" -cf - -T - <<<"$files" | gzip -9n > "$2" ;;
        *) (cd "$1" && TZ=UTC zip -X -D -9 -q "$2" -@ <<<"$files") ;;
        esac
    }
    # The cases, one a line: what is done to the package | whether it is
    # done to the build's program too (yes, as to a program that its tests
    # would have found fault with) | the change to $target, the program in
    # the package's unpacked tree (or the build's copy) | what the check
    # must say. A listing can differ only where the program is run here.
    while IFS='|' read -r what build_too change says; do
        case "$what" in ''|'#'*) continue ;; esac
        [ "$build_too" = no ] || [ "$(package_row "$platform" run)" != - ] || continue
        rm -rf "$work/tree" "$work/case"
        mkdir -p "$work/case"
        case "$package" in
        *.deb) dpkg-deb -R "$build/$package" "$work/tree" ;;
        *) unpack "$build/$package" "$work/tree" ;;
        esac
        (cd "$work/tree" && target=$program && eval "$change")
        repack "$work/tree" "$work/case/$package"
        built=$VORMIKAN_PROGRAM
        if [ "$build_too" = yes ]; then
            built=$work/case/$(basename "$VORMIKAN_PROGRAM")
            cp "$VORMIKAN_PROGRAM" "$built"
            target=$built && eval "$change"
        fi
        status=0
        VORMIKAN_PROGRAM=$built "$0" "$platform" "$source" "$work/case" "$pattern" "$host" \
            >"$work/case.log" 2>&1 || status=$?
        [ "$status" -ne 0 ] || fail "$what: the package test passed it"
        matches "$(cat "$work/case.log")" "$says" ||
            fail "$what: the package test did not say \"$says\", but:"$'\n'"$(tail -n 20 "$work/case.log")"
        note "$what: $(grep -E -m 1 -- "$says" "$work/case.log" | sed "s/^$script_name: //")"
    done <<CASES
another program inside|no|cp "$host" "\$target"|is not (the program|that of the program) the platform's tests ran
the program's mode changed|no|if [ -x "\$target" ]; then chmod 644 "\$target"; else chmod 755 "\$target"; fi|^[+] -rw[-x]r-[-x]r-[-x] $program_re\$
a program whose listing differs|yes|LC_ALL=C sed -i 's/crc16_table/crc16_tabl3/g' "\$target"|did not write the host's listing
a member more|no|printf 'not the project'"'"'s\n' > "$(dirname "$program")/EXTRA.TXT" && chmod 644 "$(dirname "$program")/EXTRA.TXT"|^[+] -rw-r--r-- (.*/)?EXTRA\.TXT\$
a member less|no|rm "$other"|^- -rw.* $other_re\$
CASES
    note "$package, doctored in each way, fails its check"
    ;;
dos_on_freedos_kernel)
    build=$3 pattern=$4 host=$5
    package=$(package_file dos "$pattern")
    unpack "$build/$package" "$work/unpacked"
    "$host" > "$work/host.txt"
    with_crlf "$work/host.txt" > "$work/expected.txt"
    result=$("$here/run_on_freedos.sh" "$work/unpacked/BIN/VORMIKAN.EXE" "$work/run")
    [ "$result" = "exit code 0" ] || fail "BIN\\VORMIKAN.EXE ended with $result"
    cmp -s "$work/expected.txt" "$work/run/OUT.TXT" ||
        fail "BIN\\VORMIKAN.EXE did not write the host's listing with CR LF"
    [ ! -s "$work/run/ERR.TXT" ] || fail "BIN\\VORMIKAN.EXE wrote to standard error"
    note "VORMIKAN.ZIP's program runs on the FreeDOS kernel"
    ;;
bump)
    folder=$3 pattern=$4 preset=$5 target=$6 platform=$7
    rm -rf "$folder"
    mkdir -p "$folder"
    # Two copies of the project's files, as a source archive holds them: one
    # as it is, and one with the next version, dated twelve weeks before
    # the old one: another month, and where the old date is early in the
    # year, another year. Never after today, which would date its packages
    # in the future (the release command refuses it, a build warns).
    for tree in old-tree new-tree; do
        copy_project "$source" "$folder/$tree"
    done
    old=$(package_file "$platform" "$pattern")
    old_version=$version
    next_version=${version%.*}.$((${version##*.} + 1))
    next_date=$(date -u -d "$release_date - 84 days" +%Y-%m-%d)
    { printf 'vormikan (%s) unstable; urgency=medium\n\n  * A new release, made by the test.\n\n' "$next_version"
      printf ' -- The vormikan developers <vormikan@example.org>  %s\n\n' \
          "$(LC_ALL=C date -u -d "$next_date" '+%a, %d %b %Y 00:00:00 +0000')"
      cat "$source/CHANGELOG"; } > "$work/CHANGELOG"
    cp "$work/CHANGELOG" "$folder/new-tree/CHANGELOG"
    read_changelog "$folder/new-tree/CHANGELOG"
    [ "$version" = "$next_version" ] && [ "$release_date" = "$next_date" ] || fail "the new CHANGELOG entry does not read back"
    new=$(package_file "$platform" "$pattern")
    # build_preset TREE FOLDER: the preset's build and package of TREE in
    # FOLDER, quietly.
    build_preset() {
        cmake -D "SOURCE=$1" -D "PRESET=$preset" -D "BINARY=$2" -D "PACKAGE_TARGET=$target" \
            -D "LOG=$2.log" -P "$source/cmake/build_preset.cmake" >/dev/null 2>&1
    }
    # The old version's folder and a new one of the next version, side by
    # side; then the old folder again after the bump, as a maintainer
    # builds it.
    build_preset "$folder/old-tree" "$folder/old" & old_pid=$!
    build_preset "$folder/new-tree" "$folder/new" & new_pid=$!
    wait "$old_pid" || fail "the $preset build of $old_version failed:"$'\n'"$(tail -n 30 "$folder/old.log")"
    wait "$new_pid" || fail "the $preset build of $version failed:"$'\n'"$(tail -n 30 "$folder/new.log")"
    # A second at least after the old build: Open Watcom's wmake, like
    # other makes, tells files apart by their times in whole seconds, and
    # would take an entry written in the same second for no change.
    sleep 1
    cp "$work/CHANGELOG" "$folder/old-tree/CHANGELOG"
    { cmake --build "$folder/old" &&
      cmake --build "$folder/old" --target "$target"; } \
        >"$folder/again.log" 2>&1 || fail "building the old folder again failed:"$'\n'"$(tail -n 30 "$folder/again.log")"
    [ -f "$folder/old/$new" ] || fail "the old folder made no $new"
    same_package "$folder/old/$new" "$folder/new/$new" "$new from the folder that built $old differs from a new folder's"
    # The new version is in it, the old one not, but in the sources that
    # come with it and the changelog.
    unpack "$folder/new/$new" "$work/unpacked"
    members() {
        find "$work/unpacked" -type f ! -name SOURCES.ZIP ! -name '*.tar.gz' ! -name changelog.gz \
            -exec grep -l -a -E "$1" {} + || true
    }
    [ -n "$(members "(VORMIKAN|vormikan|Version:) +${version//./\\.}( |<|$)")" ] ||
        fail "no member of $new names version $version"
    stale=$(members "(VORMIKAN|vormikan|Version:) +${old_version//./\\.}( |<|$)")
    [ -z "$stale" ] || fail "members of $new still name version $old_version: $stale"
    case "$new" in
    *.zip | *.ZIP) check_zip "$folder/new/$new" ;;
    *.tar.gz) check_tarball "$folder/new/$new" ;;
    esac
    note "a new version reaches every text of $new"
    ;;
release)
    # PLATFORMS is empty, and then CMake passes no argument, where no
    # platform's tools are here.
    trees=$3 platforms=${4-}
    name=vormikan-$version
    mkdir -p "$trees"
    # The work tree as it is: a developer's uncommitted changes are what
    # this run means to release.
    # A tmpfs of an earlier run that was killed.
    umount "$trees/bb" 2>/dev/null || true
    for tree in a bb; do
        rm -rf "${trees:?}/$tree"
        mkdir -p "$trees/$tree"
    done
    # The second tree on a tmpfs, where root may mount one: a file system
    # whose folders' sizes differ from the first's.
    bb_on=$(df -P "$trees/a" | awk 'NR == 2 { print $1 }')
    if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=4g tmpfs "$trees/bb" 2>/dev/null; then
        on_exit "umount '$trees/bb'"
        bb_on=tmpfs
    fi
    note "tree a is on $(df -P "$trees/a" | awk 'NR == 2 { print $1 }'), tree bb on $bb_on"
    copy_project "$source" "$trees/a/$name"
    # The second tree is a git clone where SOURCE is a clone whose tracked
    # files are as committed, so that both ways of knowing the project's
    # files are tried; else the archive once more. The clone converts line
    # ends as Git for Windows' does by default (core.autocrlf), which must
    # leave every file's bytes as committed. It lies in a path with a
    # space, a "[1]" and a letter beyond ASCII, where a platform whose
    # tools cannot build there (hostile_paths.table) is left out, saying
    # why, and every other package is the same.
    bb=$trees/bb/$(combined_hostile_folder)/$name
    clone=false
    if [ -e "$source/.git" ] &&
       [ -z "$(git -C "$source" status --porcelain --untracked-files=no)" ]; then
        git clone -q -c core.autocrlf=true "$source" "$bb"
        clone=true
        note "tree a is the source archive, tree bb a git clone"
    else
        copy_project "$source" "$bb"
        note "trees a and bb are the source archive (the work tree has changes)"
    fi
    # Files in a tree that are not the project's change no package.
    printf 'not the project'"'"'s\n' > "$bb/untracked.txt"
    printf '; not the project'"'"'s\n' > "$bb/examples/STRAY.ASM"
    printf '// not the project'"'"'s\n' > "$bb/src/stray.cpp"

    # release TREE FOLDER [NAME=VALUE...]: scripts/release in FOLDER, TREE's
    # copy, in the background, in a process group of its own, with WATCOM,
    # which names Open Watcom as its users name it, and the NAME=VALUEs in
    # its environment; its log is TREE.log.
    release() {
        local tree=$1 folder=$2
        shift 2
        (cd "$folder" && exec setsid env -u VORMIKAN_RELEASE_WITH_CHANGES \
            "$@" scripts/release) >"$trees/$tree.log" 2>&1 &
    }
    # Tree a from umask 077, tree bb a second later from umask 002 and with
    # variables of a builder's that tools read (Info-ZIP's zip, Emscripten,
    # gzip, tar, compilers, the clock and the locale): the same files,
    # whatever the modes of the copies, the time and the environment.
    rm -f "$trees/a.log" "$trees/bb.log"
    umask 077; release a "$trees/a/$name"; first_pid=$!
    umask 022
    # A second release in tree a while the first runs stops at once. The
    # first has its lock once it writes, which on a machine with few tools
    # is for a second or two alone.
    while [ ! -s "$trees/a.log" ] && kill -0 "$first_pid" 2>/dev/null; do sleep 0.02; done
    start=$(date +%s)
    if (cd "$trees/a/$name" && scripts/release) >"$work/locked.log" 2>&1; then
        fail "a second release in the same folder ran"
    fi
    [ $(($(date +%s) - start)) -le 5 ] || fail "a second release in the same folder did not stop at once"
    matches "$(cat "$work/locked.log")" 'another release is being made in build/release' ||
        fail "a second release in the same folder said:"$'\n'"$(cat "$work/locked.log")"
    sleep 1
    umask 002
    release bb "$bb" ZIPOPT=-0 EMCC_CFLAGS=-O0 GZIP=-1 TAR_OPTIONS=--owner=1234 CXXFLAGS=-O0 \
        CFLAGS=-O0 LDFLAGS=-s TZ=Pacific/Chatham LANG=fr_FR.UTF-8 SOURCE_DATE_EPOCH=0 INCLUDE=/nowhere
    second_pid=$!
    umask 022
    status=0; wait "$first_pid" || status=$?
    [ "$status" -eq 0 ] || fail "the release in a failed:"$'\n'"$(tail -n 40 "$trees/a.log")"
    status=0; wait "$second_pid" || status=$?
    [ "$status" -eq 0 ] || fail "the release in bb failed:"$'\n'"$(tail -n 40 "$trees/bb.log")"
    matches "$(cat "$trees/a.log")" 'The sources: [0-9]+ files, the files MANIFEST names \(no git clone here\)' ||
        fail "the release in a does not say where its list of sources came from"
    ! $clone || matches "$(cat "$trees/bb.log")" 'The sources: [0-9]+ files, the files git tracks, as MANIFEST names them' ||
        fail "the release in bb does not say where its list of sources came from"

    first=$trees/a/$name/build/release/packages
    second=$bb/build/release/packages
    # What the release made: a package for each platform whose tools are
    # here, named as packages.table gives it, and the source archive.
    made=$(grep '^made ' "$trees/a/$name/build/release/release.txt" | LC_ALL=C sort)
    expected="made source $name.tar.gz"
    for pair in ${platforms//;/ }; do
        package=$(package_file "${pair%%=*}" "${pair#*=}")
        expected+=$'\n'"made ${pair%%=*} $package"
    done
    expected=$(LC_ALL=C sort <<<"$expected")
    [ "$made" = "$expected" ] ||
        fail "the release made:"$'\n'"$made"$'\n'"not:"$'\n'"$expected"
    # Tree bb's path leaves out the platforms that hostile_paths.table says
    # cannot build in one of its folders, each with its reason; its other
    # packages are tree a's.
    left_out=()
    for pair in ${platforms//;/ }; do
        platform=${pair%%=*}
        refused=no
        for row in $combined_hostile_rows; do
            refused_by_row() { [ "$hostile_name" != "$row" ] || ! hostile_refuses "$platform" || refused=yes; }
            for_each_hostile_path refused_by_row
        done
        if [ "$refused" = yes ]; then
            left_out+=("$platform")
            matches "$(cat "$bb/build/release/release.txt")" "^missing $platform: .* cannot work in .*$name" ||
                fail "the release in bb does not say why it left out $platform:"$'\n'"$(cat "$bb/build/release/release.txt")"
        fi
    done
    actual=$(ls "$first")
    expected_second=$actual
    for platform in ${left_out[@]+"${left_out[@]}"}; do
        package=$(package_file "$platform")
        expected_second=$(grep -vxF "$package" <<<"$expected_second")
    done
    [ "$(ls "$second" | grep -vx SHA256SUMS)" = "$(grep -vx SHA256SUMS <<<"$expected_second")" ] ||
        fail "the release in bb made:"$'\n'"$(ls "$second")"$'\n'"not:"$'\n'"$expected_second"
    for package in $expected_second; do
        [ "$package" = SHA256SUMS ] || same_package "$first/$package" "$second/$package" "two trees gave different $package"
    done
    [ ${#left_out[@]} -gt 0 ] || same_package "$first/SHA256SUMS" "$second/SHA256SUMS" "two trees gave different SHA256SUMS"
    (cd "$first" && sha256sum --strict --quiet -c SHA256SUMS) || fail "sha256sum does not accept SHA256SUMS"
    # In sha256sum's own form, which every reader of it takes: the hash, two
    # spaces, the name, a line feed.
    ! grep -Evx '[0-9a-f]{64}  [^ /]+' "$first/SHA256SUMS" > "$work/bad-sums" ||
        fail "SHA256SUMS has lines not in sha256sum's form: $(cat "$work/bad-sums")"
    [ "$(awk '{ print $2 }' "$first/SHA256SUMS" | LC_ALL=C sort)" = "$(ls "$first" | grep -vx SHA256SUMS | LC_ALL=C sort)" ] ||
        fail "SHA256SUMS does not list every file of the release"

    # The source archive: the project's files, as the web page's copy too.
    check_source_archive "$first/$name.tar.gz" "$source"
    if [ -f "$first/$name-web.zip" ]; then
        unzip -p "$first/$name-web.zip" "$name-web/$name.tar.gz" > "$work/web-archive.tar.gz"
        cmp -s "$work/web-archive.tar.gz" "$first/$name.tar.gz" ||
            fail "the web page's $name.tar.gz is not the release's source archive"
    fi

    # A tree with an edited and a deleted file that git tracks is refused,
    # at once, naming both, by scripts/release and by the release target of
    # its configured build folder alike, and the earlier release's packages
    # are gone.
    if $clone; then
        cp "$second/SHA256SUMS" "$work/sums-before"
        printf 'edited\n' >> "$bb/README.md"
        rm "$bb/LICENSE"
        for how in script target; do
            release_by "$how" "$bb" "$work/changed.log"
            [ "$status" -ne 0 ] || fail "a release of a tree with changes ran ($how)"
            matches "$(cat "$work/changed.log")" 'README\.md' && matches "$(cat "$work/changed.log")" 'LICENSE' ||
                fail "a release of a tree with changes did not name them ($how):"$'\n'"$(tail -n 20 "$work/changed.log")"
            # It leaves no packages, not even the earlier release's, which
            # a user could take for its own; and nothing new is begun.
            [ ! -e "$second" ] || fail "a refused release left the earlier release's packages ($how)"
            [ ! -e "$bb/build/release/packages.incomplete" ] || fail "a refused release began packaging ($how)"
            # The earlier release again, for the target's turn.
            mkdir -p "$second" && cp "$work/sums-before" "$second/SHA256SUMS"
        done
        git -C "$bb" checkout -q -- README.md LICENSE
    fi
    # Interrupted: it ends with a failure, and leaves no packages folder.
    # Where no platform's tools are here, it makes the source archive alone.
    busy='Packaging for'
    [ -n "$platforms" ] || busy='Making every package'
    (cd "$bb" && exec setsid scripts/release) >"$work/interrupted.log" 2>&1 &
    pid=$!
    for _ in $(seq 500); do
        matches "$(cat "$work/interrupted.log")" "$busy" && break
        sleep 0.02
    done
    kill -INT -- "-$pid"
    status=0; wait "$pid" || status=$?
    [ "$status" -ne 0 ] || fail "an interrupted release ended with status 0"
    [ ! -e "$bb/build/release/packages" ] || fail "an interrupted release left a packages folder"

    note "the same $(wc -l <<<"$actual") files from two trees"
    ;;
sources)
    # In a git clone: the files git tracks, as the work tree has them, with
    # a MANIFEST that must name the same under the release's rule.
    repo=$work/repo
    mkdir -p "$repo/src"
    printf 'tracked\n' > "$repo/src/kept.txt"
    printf '#!/bin/sh\n' > "$repo/run"
    printf 'MANIFEST\nrun\nsrc/kept.txt\n' > "$repo/MANIFEST"
    git -C "$repo" init -q
    git -C "$repo" add MANIFEST src/kept.txt run
    git -C "$repo" -c user.name=test -c user.email=test@localhost commit -q -m files
    printf 'ignored\n' > "$repo/ignored.txt"
    printf 'ignored.txt\n' > "$repo/.git/info/exclude"
    printf 'untracked\n' > "$repo/src/new.txt"
    # pack NAME ROOT [STRICT]: source_files.cmake's zip of ROOT; sets
    # status, log and listed (the members, space-separated).
    pack() {
        status=0
        cmake -D "ROOT=$2" -D "OUTPUT=$work/$1.zip" -D "ZIP=zip" -D "GIT=git" \
            -D "STRICT=${3:-OFF}" -D SOURCE_DATE_EPOCH="$release_epoch" \
            -P "$source/cmake/packaging/source_files.cmake" >"$work/$1.log" 2>&1 || status=$?
        log=$(tr -s ' \n' '  ' < "$work/$1.log")
        listed=$( [ ! -f "$work/$1.zip" ] || unzip -Z1 "$work/$1.zip" | LC_ALL=C sort | tr '\n' ' ')
    }
    pack committed "$repo" ON
    [ "$status" -eq 0 ] || fail "a clone as committed is refused: $log"
    [ "$listed" = "MANIFEST run src/kept.txt " ] || fail "a clone's zip holds: $listed"
    matches "$log" 'The sources: 3 files, the files git tracks, as MANIFEST names them' ||
        fail "the zip does not say where its list came from: $log"
    unzip -Z "$work/committed.zip" > "$work/modes"
    matches "$(cat "$work/modes")" '^-rwxr-xr-x.* run$' || fail "a script lost its mode"

    # The cases, one a line: what | the change | the release's rule: refused
    # naming ... | without it, the zip holds ...
    while IFS='|' read -r what change refused holds; do
        case "$what" in ''|'#'*) continue ;; esac
        rm -rf "$work/case"
        git clone -q "$repo" "$work/case"
        (cd "$work/case" && eval "$change")
        pack strict "$work/case" ON
        [ "$status" -ne 0 ] || fail "$what: the release's rule packed it"
        matches "$log" "$refused" || fail "$what: the refusal does not name \"$refused\": $log"
        [ ! -f "$work/strict.zip" ] || fail "$what: a refused zip was written"
        pack lenient "$work/case"
        [ "$status" -eq 0 ] || fail "$what: without the release's rule it failed: $log"
        [ "$listed" = "$holds" ] || fail "$what: the zip holds $listed, not $holds"
    done <<'CASES'
an edited tracked file|printf 'edited\n' > src/kept.txt|M src/kept.txt|MANIFEST run src/kept.txt 
a deleted tracked file|rm run|D run|MANIFEST src/kept.txt 
a staged new file|printf 'new\n' > new.txt && git add new.txt|new.txt|MANIFEST new.txt run src/kept.txt 
MANIFEST names a file git does not track|printf 'MANIFEST\nrun\nsrc/kept.txt\nsrc/gone.txt\n' > MANIFEST && git -c user.name=t -c user.email=t@localhost commit -qam m|extra: src/gone.txt|MANIFEST run src/kept.txt 
CASES

    # Without git: the files MANIFEST names, strays left out, a missing one
    # refused by the release's rule.
    tree=$work/tree
    mkdir -p "$tree/src"
    printf 'MANIFEST\nrun\nsrc/kept.txt\n' > "$tree/MANIFEST"
    printf '#!/bin/sh\n' > "$tree/run"
    printf 'kept\n' > "$tree/src/kept.txt"
    printf 'stray\n' > "$tree/stray.txt"
    mkdir -p "$tree/build/release" && printf 'built\n' > "$tree/build/release/out.txt"
    pack archive "$tree" ON
    [ "$status" -eq 0 ] && [ "$listed" = "MANIFEST run src/kept.txt " ] ||
        fail "a tree without git: status $status, the zip holds $listed: $log"
    matches "$log" 'the files MANIFEST names \(no git clone here\)' || fail "no word of MANIFEST: $log"
    rm "$tree/run"
    pack archive-missing "$tree" ON
    [ "$status" -ne 0 ] && matches "$log" 'lacks files of the project: run' ||
        fail "a tree without git that lacks a file: status $status: $log"
    rm "$tree/MANIFEST"
    pack no-manifest "$tree"
    [ "$status" -ne 0 ] && matches "$log" 'has no MANIFEST' || fail "a tree with no MANIFEST and no git: $log"
    note "the sources are the project's files, no more"
    ;;
release_matches_builds)
    trees=$3 platforms=${4-}
    # The first tree's release, which the release test leaves as it made
    # it, against the package each platform's build made.
    packages=$trees/a/vormikan-$version/build/release/packages
    [ -f "$packages/SHA256SUMS" ] || fail "no release in $packages"
    for pair in ${platforms//;/ }; do
        platform=${pair%%=*}
        package=$(package_file "$platform" "${pair#*=}")
        built=$(dirname "$trees")/$platform-build/$package
        [ -f "$built" ] || fail "the $platform build made no $package"
        same_package "$packages/$package" "$built" "the release's $package is not the $platform build's"
    done
    note "the release's packages are those of the platform builds"
    ;;
*)
    # A platform, as packages.table has a row for it.
    build=$3 pattern=$4 host=$5
    package=$(package_file "$kind" "$pattern")
    check_package "$kind" "$build/$package" "$host"
    note "$package as expected"
    ;;
esac

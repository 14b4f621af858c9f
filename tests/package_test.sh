#!/usr/bin/env bash
# package_test.sh twice SOURCE TREES NAME
# package_test.sh sources|zips SOURCE PACKAGES
# package_test.sh freedos|freedos_kernel|windows|web SOURCE PACKAGES HOST_TOOL
#
# "twice" writes the source archive NAME.tar.gz of SOURCE, unpacks it into
# TREES/a/NAME and clones SOURCE into TREES/bb/NAME (where SOURCE is a git
# clone as committed; else it unpacks the archive there too), puts files
# that are not the project's into the second, runs the release command in
# each, a second apart and from different umasks, and requires the same
# files, byte for byte, in both packages folders (TREES/a/NAME/build/release/packages is
# what the other kinds check). The other kinds check what a user gets from
# the packages in PACKAGES, against SOURCE, the README, the CHANGELOG and
# HOST_TOOL, the host's own vormikan.
#
# The tools come from the environment, as the build found them, each as
# NAME_PROGRAM (GIT, TAR, GZIP, SHA256SUM, ZIP, UNZIP, DPKG_DEB,
# MINGW_OBJDUMP, EMCC: some read a variable of their own name as options),
# and DOSBOX, WATCOM and the tools of run_on_freedos.sh.
set -euo pipefail

kind=$1 source=$2
here=$(cd "$(dirname "$0")" && pwd)

fail() {
    echo "package_test: $*" >&2
    exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/vormikan-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The release as the CHANGELOG's newest entry gives it, worked out here:
# its version, its date (YYYY-MM-DD) and that day's start in seconds.
version=$(sed -n '1s/^vormikan (\([^)]*\)).*/\1/p' "$source/CHANGELOG")
release_day=$(sed -n 's/^ -- .*  \(.*\)$/\1/p' "$source/CHANGELOG" | head -n 1)
release_date=$(date -u -d "$release_day" +%Y-%m-%d)
release_epoch=$(date -u -d "$release_date 00:00:00" +%s)
[ -n "$version" ] && [ -n "$release_date" ] || fail "CHANGELOG names no version and date"

# expected_packages: the names the release must make with the tools here.
expected_packages() {
    echo "vormikan-$version.tar.gz"
    echo "vormikan_${version}_$(dpkg --print-architecture).deb"
    [ -z "${WATCOM:-}" ] || echo VORMIKAN.ZIP
    [ -z "${MINGW_OBJDUMP_PROGRAM:-}" ] || echo "vormikan-$version-win64.zip"
    [ -z "${EMCC_PROGRAM:-}" ] || echo "vormikan-$version-web.zip"
}

# describe PACKAGE: its members with their modes, owners and times.
describe() {
    case "$1" in
    *.deb)
        "$DPKG_DEB_PROGRAM" --fsys-tarfile "$1" | "$TAR_PROGRAM" -tv --full-time
        "$DPKG_DEB_PROGRAM" --ctrl-tarfile "$1" | "$TAR_PROGRAM" -tv --full-time ;;
    *.tar.gz) "$TAR_PROGRAM" -tvzf "$1" --full-time ;;
    *) "$UNZIP_PROGRAM" -Z -v "$1" ;;
    esac
}

# with_crlf FILE: FILE with a CR before every LF, as DOS and Windows
# write text.
with_crlf() { sed 's/$/\r/' "$1" | head -c "$(($(wc -c < "$1") + $(tr -cd '\n' < "$1" | wc -c)))"; }

# check_crlf FILE ORIGINAL: FILE is ORIGINAL with every line end CR LF.
check_crlf() {
    with_crlf "$2" > "$work/crlf"
    cmp -s "$work/crlf" "$1" || fail "$(basename "$1") is not $(basename "$2") with CR LF line ends"
}

# tracked_files: the project's own files, one a line, sorted: those git
# tracks where SOURCE is a clone, else those of its MANIFEST.
tracked_files() {
    if [ -e "$source/.git" ]; then
        "$GIT_PROGRAM" -C "$source" -c core.quotePath=false ls-files | while IFS= read -r name; do
            [ -f "$source/$name" ] && printf '%s\n' "$name"
        done | LC_ALL=C sort
    else
        LC_ALL=C sort "$source/MANIFEST"
    fi
}

# check_zip ZIP: every member deflated or stored, with no extra field (no
# owner, no access time), dated the release day at 00:00 UTC.
check_zip() {
    local name dates
    name=$(basename "$1")
    "$UNZIP_PROGRAM" -Z -v "$1" | grep -E '^ *length of extra field:' | grep -qv ': *0 bytes' &&
        fail "$name has members with extra fields" || true
    dates=$(TZ=UTC "$UNZIP_PROGRAM" -Z -T "$1" | awk '/^[-l]/ { print $7 }' | sort -u)
    [ "$dates" = "$(date -u -d "$release_date" +%Y%m%d).000000" ] ||
        fail "$name has members dated $(printf '%s' "$dates" | tr '\n' ' '), not $release_date 00:00 UTC"
}

# check_readme_txt FILE: the README for DOS and Windows users: 8.3 name, at
# most 80 columns, CR LF, and the README's exit status and models.
check_readme_txt() {
    local text
    [ -f "$1" ] || fail "no $(basename "$1")"
    tr -d '\r' < "$1" | awk 'length > 80 { bad = 1 } END { exit bad }' ||
        fail "$(basename "$1") has lines over 80 columns"
    [ "$(tr -cd '\r' < "$1" | wc -c)" -eq "$(tr -cd '\n' < "$1" | wc -c)" ] &&
        [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '\r\n' ] ||
        fail "$(basename "$1") does not end every line in CR LF"
    text=$(tr -d '\r' < "$1")
    # Each model row of the README: | `table` | NAME (...) | W | `I` | `X` | `C` |
    sed -n 's/^| `\(crc[0-9]*_table\)` | \([A-Z0-9/-]*\)[^|]*| [0-9]* | `\([0-9A-F]*h\)` | `\([0-9A-F]*h\)` | `\([0-9A-F]*h\)` |$/\1 \2 \3 \4 \5/p' \
        "$source/README.md" > "$work/models"
    [ "$(wc -l < "$work/models")" -eq 6 ] || fail "the README's table of models has not six rows"
    while read -r table model init xorout check; do
        printf '%s\n' "$text" | grep -Eq "^ *$table +${model//\//\\/} +$init +$xorout +$check *$" ||
            fail "$(basename "$1") lacks the model $model ($init, $xorout, $check)"
    done < "$work/models"
    # Each exit status of the README: | `N` | MEANING |
    sed -n 's/^| `\([0-9]\)` | \([a-z]* [a-z]*\).*/\1 \2/p' "$source/README.md" > "$work/statuses"
    [ "$(wc -l < "$work/statuses")" -eq 2 ] || fail "the README does not list exit statuses 0 and 1"
    while read -r status words; do
        printf '%s\n' "$text" | grep -Eq "^ +$status +$words" ||
            fail "$(basename "$1") does not give exit status $status as \"$words ...\""
    done < "$work/statuses"
}

# unpack ZIP EXPECTED: unzips ZIP into $work/unpacked, which must then hold
# exactly the files EXPECTED names, one a line, sorted.
unpack() {
    local actual
    "$UNZIP_PROGRAM" -q "$1" -d "$work/unpacked"
    actual=$(cd "$work/unpacked" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    [ "$actual" = "$2" ] || fail "$(basename "$1") holds:"$'\n'"$actual"
}

# listing_with_crlf HOST_TOOL: the host's listing as DOS and Windows write it.
listing_with_crlf() {
    "$1" > "$work/host.txt"
    with_crlf "$work/host.txt"
}

case "$kind" in
twice)
    trees=$3 name=$4
    mkdir -p "$trees"
    cmake -D "ROOT=$source" -D "OUTPUT=$work/$name.tar.gz" -D "PREFIX=$name" \
        -D "TAR=$TAR_PROGRAM" -D "GZIP=$GZIP_PROGRAM" -D "GIT=$GIT_PROGRAM" \
        -D "SOURCE_DATE_EPOCH=$release_epoch" \
        -P "$source/cmake/packaging/source_files.cmake" || fail "the source archive failed"
    for tree in a bb; do
        rm -rf "${trees:?}/$tree"
        mkdir -p "$trees/$tree"
    done
    "$TAR_PROGRAM" -xzf "$work/$name.tar.gz" -C "$trees/a"
    # The second tree is a git clone where SOURCE is a clone whose tracked
    # files are as committed, so that both ways of knowing the project's
    # files are tried; else the archive once more.
    if [ -e "$source/.git" ] &&
       [ -z "$("$GIT_PROGRAM" -C "$source" status --porcelain --untracked-files=no)" ]; then
        "$GIT_PROGRAM" clone -q "$source" "$trees/bb/$name"
        echo "package_test: tree a is the source archive, tree bb a git clone"
    else
        "$TAR_PROGRAM" -xzf "$work/$name.tar.gz" -C "$trees/bb"
        echo "package_test: trees a and bb are the source archive (the work tree has changes)"
    fi
    # Files in a tree that are not the project's change no package.
    printf 'not the project'"'"'s\n' > "$trees/bb/$name/untracked.txt"
    printf '; not the project'"'"'s\n' > "$trees/bb/$name/examples/STRAY.ASM"
    printf '// not the project'"'"'s\n' > "$trees/bb/$name/src/stray.cpp"
    for tree in a bb; do
        [ "$tree" = a ] && umask 077 || { sleep 1; umask 002; }
        (cd "$trees/$tree/$name" &&
            env -u CXX -u CC -u CXXFLAGS -u LDFLAGS -u CMAKE_GENERATOR -u MAKEFLAGS \
                cmake --workflow --preset release) >"$trees/$tree.log" 2>&1 ||
            fail "the release in $tree failed:"$'\n'"$(tail -n 40 "$trees/$tree.log")"
    done
    umask 022
    first=$trees/a/$name/build/release/packages
    second=$trees/bb/$name/build/release/packages
    actual=$(ls "$first")
    expected=$( (expected_packages; echo SHA256SUMS) | LC_ALL=C sort)
    [ "$(printf '%s\n' "$actual" | LC_ALL=C sort)" = "$expected" ] ||
        fail "the release made:"$'\n'"$actual"$'\n'"expected:"$'\n'"$expected"
    [ "$(ls "$second")" = "$actual" ] || fail "the two releases made different packages"
    for package in $actual; do
        if ! cmp -s "$first/$package" "$second/$package"; then
            describe "$first/$package" > "$work/first" 2>&1 || true
            describe "$second/$package" > "$work/second" 2>&1 || true
            diff "$work/first" "$work/second" >&2 || true
            fail "two trees gave different $package"
        fi
    done
    (cd "$first" && "$SHA256SUM_PROGRAM" --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match"
    [ "$(wc -l < "$first/SHA256SUMS")" -eq "$(expected_packages | wc -l)" ] ||
        fail "SHA256SUMS does not list every package"
    echo "package_test: the same $(printf '%s\n' "$actual" | wc -l) files from two trees"
    ;;
sources)
    packages=$3
    archive=$packages/vormikan-$version.tar.gz
    # The archive: the project's files and its MANIFEST, under one folder,
    # owned by root, dated the release day, with the modes git knows.
    "$TAR_PROGRAM" -tzf "$archive" > "$work/members"
    expected=$( (tracked_files; echo MANIFEST) | sed "s|^|vormikan-$version/|" | LC_ALL=C sort)
    [ "$(LC_ALL=C sort "$work/members")" = "$expected" ] ||
        fail "the source archive holds:"$'\n'"$(diff <(printf '%s\n' "$expected") <(LC_ALL=C sort "$work/members"))"
    "$TAR_PROGRAM" -tvzf "$archive" --full-time --numeric-owner | awk -v day="$release_date" '
        $2 != "0/0" || $4 != day || $5 != "00:00:00" ||
        ($1 != "-rw-r--r--" && $1 != "-rwxr-xr-x") { print; bad = 1 }
        END { exit bad }' || fail "source archive members with other owners, dates or modes"
    mkdir "$work/unpacked"
    "$TAR_PROGRAM" -xzf "$archive" -C "$work/unpacked"
    while IFS= read -r file; do
        copy=$work/unpacked/vormikan-$version/$file
        cmp -s "$source/$file" "$copy" || fail "the source archive's $file is not the project's"
        if [ -x "$source/$file" ]; then [ -x "$copy" ] || fail "$file lost its exec bit"; fi
    done < <(tracked_files)
    # SOURCES.ZIP in the FreeDOS package: the same files.
    if [ -f "$packages/VORMIKAN.ZIP" ]; then
        "$UNZIP_PROGRAM" -q "$packages/VORMIKAN.ZIP" SOURCE/VORMIKAN/SOURCES.ZIP -d "$work/freedos"
        sources_zip=$work/freedos/SOURCE/VORMIKAN/SOURCES.ZIP
        [ "$("$UNZIP_PROGRAM" -Z1 "$sources_zip" | LC_ALL=C sort)" = "$(tracked_files)" ] ||
            fail "SOURCES.ZIP holds:"$'\n'"$(diff <(tracked_files) <("$UNZIP_PROGRAM" -Z1 "$sources_zip" | LC_ALL=C sort))"
        check_zip "$sources_zip"
    fi
    # In a git clone, the script takes the tracked files alone, and the work
    # tree's copies of them.
    repo=$work/repo
    mkdir -p "$repo/src"
    printf 'tracked\n' > "$repo/src/kept.txt"
    printf '#!/bin/sh\n' > "$repo/run"
    "$GIT_PROGRAM" -C "$repo" init -q
    "$GIT_PROGRAM" -C "$repo" add src/kept.txt run
    printf 'ignored\n' > "$repo/ignored.txt"
    printf 'ignored.txt\n' > "$repo/.git/info/exclude"
    printf 'untracked\n' > "$repo/src/new.txt"
    printf 'edited\n' > "$repo/src/kept.txt"
    cmake -D "ROOT=$repo" -D "OUTPUT=$work/repo.zip" -D "ZIP=$ZIP_PROGRAM" -D "GIT=$GIT_PROGRAM" \
        -D SOURCE_DATE_EPOCH="$release_epoch" -P "$source/cmake/packaging/source_files.cmake"
    [ "$("$UNZIP_PROGRAM" -Z1 "$work/repo.zip" | LC_ALL=C sort | tr '\n' ' ')" = "run src/kept.txt " ] ||
        fail "a clone's zip holds: $("$UNZIP_PROGRAM" -Z1 "$work/repo.zip" | tr '\n' ' ')"
    [ "$("$UNZIP_PROGRAM" -p "$work/repo.zip" src/kept.txt)" = edited ] || fail "a clone's zip is not its work tree"
    "$UNZIP_PROGRAM" -Z "$work/repo.zip" | grep -q '^-rwxr-xr-x.* run$' || fail "a script lost its mode"
    echo "package_test: the sources are the project's files, no more"
    ;;
zips)
    packages=$3
    count=0
    for zip in "$packages"/*.zip "$packages"/*.ZIP; do
        [ -f "$zip" ] || continue
        check_zip "$zip"
        count=$((count + 1))
    done
    [ "$count" -gt 0 ] || fail "no zip in $packages"
    echo "package_test: $count zips without extra fields, dated $release_date"
    ;;
freedos|freedos_kernel)
    packages=$3 host_tool=$4
    zip=$packages/VORMIKAN.ZIP
    unpack "$zip" "APPINFO/VORMIKAN.LSM
BIN/VORMIKAN.EXE
DOC/VORMIKAN/LICENSE.TXT
DOC/VORMIKAN/README.TXT
SOURCE/VORMIKAN/SOURCES.ZIP"
    unpacked=$work/unpacked
    if [ "$kind" = freedos_kernel ]; then
        # The package's program on a real DOS, the FreeDOS kernel.
        listing_with_crlf "$host_tool" > "$work/expected.txt"
        result=$("$here/run_on_freedos.sh" "$unpacked/BIN/VORMIKAN.EXE" "$work/run")
        [ "$result" = "exit code 0" ] || fail "BIN\\VORMIKAN.EXE ended with $result"
        cmp "$work/expected.txt" "$work/run/OUT.TXT" ||
            fail "BIN\\VORMIKAN.EXE did not write the host's listing with CR LF"
        [ ! -s "$work/run/ERR.TXT" ] || fail "BIN\\VORMIKAN.EXE wrote to standard error"
        echo "package_test: VORMIKAN.ZIP's program runs on the FreeDOS kernel"
        exit 0
    fi
    # 8.3: every part a name of up to eight characters and an extension of
    # up to three, in upper case, as DOS writes them.
    "$UNZIP_PROGRAM" -Z1 "$zip" | tr '/' '\n' |
        grep -Ev '^[A-Z0-9_-]{1,8}(\.[A-Z0-9_-]{1,3})?$' && fail "names that are not 8.3" || true
    methods=$("$UNZIP_PROGRAM" -Z -v "$zip" | sed -n 's/^ *compression method: *//p' | sort -u)
    [ "$methods" = "deflated" ] || fail "VORMIKAN.ZIP uses: $methods"
    check_crlf "$unpacked/DOC/VORMIKAN/LICENSE.TXT" "$source/LICENSE"
    check_readme_txt "$unpacked/DOC/VORMIKAN/README.TXT"

    lsm=$(tr -d '\r' < "$unpacked/APPINFO/VORMIKAN.LSM")
    [ "$(printf '%s\n' "$lsm" | head -n 1)" = Begin3 ] || fail "the LSM does not begin with Begin3"
    [ "$(printf '%s\n' "$lsm" | tail -n 1)" = End ] || fail "the LSM does not end with End"
    field() { printf '%s\n' "$lsm" | sed -n "s/^$1: *//p"; }
    [ "$(field Title)" = vormikan ] || fail "LSM Title: $(field Title)"
    [ "$(field Version)" = "$version" ] || fail "LSM Version: $(field Version), not $version"
    [ "$(field Entered-date)" = "$release_date" ] ||
        fail "LSM Entered-date: $(field Entered-date), not $release_date"
    description=$(field Description)
    [ -n "$description" ] && [ ${#description} -lt 80 ] || fail "LSM Description: $description"
    [ "$(field Platforms)" = DOS ] || fail "LSM Platforms: $(field Platforms)"
    head -n 1 "$source/LICENSE" | grep -q "^$(field Copying-policy) License$" ||
        fail "LSM Copying-policy $(field Copying-policy) is not LICENSE's"
    for name in Keywords Author Maintained-by Primary-site; do
        [ -n "$(field "$name")" ] || fail "the LSM has no $name"
    done

    # The program as a user runs it from the unpacked tree, in DOSBox.
    status=$(DOSBOX=$DOSBOX "$here/run_in_dosbox.sh" "$unpacked/BIN/VORMIKAN.EXE" "$unpacked")
    [ "$status" = "errorlevel 0" ] || fail "BIN\\VORMIKAN.EXE ended with $status"
    listing_with_crlf "$host_tool" > "$work/expected.txt"
    cmp "$work/expected.txt" "$unpacked/OUT.TXT" ||
        fail "BIN\\VORMIKAN.EXE did not write the host's listing with CR LF"
    echo "package_test: VORMIKAN.ZIP as expected"
    ;;
windows)
    packages=$3
    top=vormikan-$version-win64
    unpack "$packages/$top.zip" "$top/LICENSE.TXT
$top/README.TXT
$top/vormikan.exe"
    check_crlf "$work/unpacked/$top/LICENSE.TXT" "$source/LICENSE"
    check_readme_txt "$work/unpacked/$top/README.TXT"
    exe=$work/unpacked/$top/vormikan.exe
    # Only the DLLs that every Windows has, and no debugging sections.
    dlls=$("$MINGW_OBJDUMP_PROGRAM" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' |
           tr '[:upper:]' '[:lower:]' | sort)
    [ "$dlls" = $'kernel32.dll\nmsvcrt.dll' ] || fail "vormikan.exe imports: $dlls"
    "$MINGW_OBJDUMP_PROGRAM" -h "$exe" | grep -q '\.debug' && fail "vormikan.exe is not stripped" || true
    echo "package_test: the Windows zip as expected"
    ;;
web)
    packages=$3 host_tool=$4
    top=vormikan-$version-web
    unpack "$packages/$top.zip" "$top/LICENSE.txt
$top/include_masm_tables.inc
$top/index.html
$top/vormikan-$version.tar.gz
$top/vormikan.js"
    unpacked=$work/unpacked/$top
    cmp -s "$unpacked/LICENSE.txt" "$source/LICENSE" || fail "LICENSE.txt is not LICENSE"
    cmp -s "$unpacked/include_masm_tables.inc" "$source/nasm/include_masm_tables.inc" ||
        fail "include_masm_tables.inc is not the project's NASM macro"
    # The source archive beside the page is the release's, byte for byte.
    cmp -s "$unpacked/vormikan-$version.tar.gz" "$packages/vormikan-$version.tar.gz" ||
        fail "the web zip's vormikan-$version.tar.gz is not the release's source archive"
    page=$unpacked/index.html
    grep -q '<script src="vormikan.js">' "$page" || fail "index.html does not load vormikan.js"
    grep -q "<h1>vormikan $version</h1>" "$page" || fail "index.html does not name version $version"
    ! grep -q 'example\.org' "$page" || fail "index.html names example.org"
    # The page holds the host's listing, escaped for HTML, between the
    # listing's <pre ...> and </pre> (sed ends the last line with a LF).
    sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g; s/"/\&quot;/g' <("$host_tool"; echo) > "$work/escaped"
    sed -n '/id="listing"/,/<\/pre>/p' "$page" | sed '1s/^[^>]*>//; $s/<\/pre>.*$//' > "$work/shown"
    cmp -s "$work/escaped" "$work/shown" || fail "index.html does not hold the host's listing"
    # Every link is to a file beside the page.
    grep -o 'href="[^"]*"' "$page" | sed 's/^href="//; s/"$//' | while read -r link; do
        [ "$link" = "data:," ] || [ -f "$unpacked/$link" ] || fail "index.html links to $link, which is not beside it"
    done
    grep -q 'createVormikan' "$unpacked/vormikan.js" || fail "vormikan.js is not the tool"
    # The WebAssembly is inside the script, so the page asks for no file.
    grep -q 'data:application/octet-stream;base64,' "$unpacked/vormikan.js" ||
        fail "vormikan.js does not hold its WebAssembly"
    echo "package_test: the web zip as expected"
    ;;
*)
    fail "unknown kind $kind"
    ;;
esac

#!/usr/bin/env bash
# release_test.sh STEP BUILD PACKAGES SOURCE [CONSUMER]
#
# What a user gets from the Linux release: BUILD is the release build folder
# that made the packages in PACKAGES from the sources SOURCE (the release
# fixture of package_test.sh makes both). Each step checks one thing and
# fails with a message:
#
#   install            "cmake --install" into a DESTDIR installs the files
#                      of the Debian layout, the tool runs from there
#   uninstall          the uninstall target leaves that DESTDIR as it found
#                      it, and packaging never rewrites install_manifest.txt
#   debian             the .deb's files, control fields and documents
#   hardening          the shipped program has the protections of Debian's
#                      hardening flags
#   lintian            Debian's package checker accepts the .deb
#   manual             groff renders the manual page without a warning
#   find_package       the project CONSUMER builds against an installed
#                      copy, and its version file takes only what it should
#   parallel_consumer  CONSUMER built with Make and with Ninja at -j keeps a
#                      right include file every time
#
# The tools come from the environment, as the build found them, each as
# NAME_PROGRAM: DPKG_DEB, GZIP, LINTIAN, GROFF, READELF, OBJDUMP, NINJA,
# MAKE.
set -euo pipefail

step=$1 build=$2 packages=$3 source=$4
consumer=${5:-}

fail() {
    echo "release_test: $*" >&2
    exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/vormikan-release.XXXXXX")
trap 'rm -rf "$work"' EXIT

version=$(sed -n '1s/^vormikan (\([^)]*\)).*/\1/p' "$source/CHANGELOG")
arch=$(dpkg --print-architecture)
deb=$packages/vormikan_${version}_$arch.deb
[ -f "$deb" ] || fail "no $deb"

# The files a release installs, under its prefix.
installed_files="bin/vormikan
share/cmake/vormikan/vormikanConfig.cmake
share/cmake/vormikan/vormikanConfigVersion.cmake
share/cmake/vormikan/vormikanTargets-release.cmake
share/cmake/vormikan/vormikanTargets.cmake
share/cmake/vormikan/vormikan_write_tables.cmake
share/doc/vormikan/changelog.gz
share/doc/vormikan/copyright
share/man/man1/vormikan.1.gz
share/vormikan/include_masm_tables.inc
share/vormikan/write_tables.cmake"

# check_banner PROGRAM: the program runs and names this version first, as
# the README's sample output shows its banner.
check_banner() {
    local banner expected
    banner=$("$1" | head -n 1) || true
    expected=$(sed -n '/^VORMIKAN /{p;q}' "$source/README.md")
    [ "$banner" = "$expected" ] || fail "$1 begins with \"$banner\", not \"$expected\""
    case "$banner" in "VORMIKAN $version  "?*) ;; *) fail "the banner names no $version" ;; esac
}

# tree FOLDER: every file and folder under FOLDER, with its mode.
tree() { (cd "$1" && find . -printf '%M %p\n' | LC_ALL=C sort); }

case "$step" in
install)
    destdir=$work/destdir
    prefix=/opt/vormikan-test
    DESTDIR=$destdir cmake --install "$build" --prefix "$prefix" >/dev/null
    actual=$(cd "$destdir" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    expected=$(printf '%s\n' "$installed_files" | sed "s|^|${prefix#/}/|" | LC_ALL=C sort)
    [ "$actual" = "$expected" ] ||
        fail "installed files:"$'\n'"$actual"$'\n'"expected:"$'\n'"$expected"
    [ -x "$destdir$prefix/bin/vormikan" ] || fail "bin/vormikan is not executable"
    check_banner "$destdir$prefix/bin/vormikan"
    DESTDIR=$destdir cmake --build "$build" --target uninstall >/dev/null
    ;;
uninstall)
    # A DESTDIR where some of the folders are there already, one of them
    # with a file of someone else's: all of it must stay.
    destdir=$work/destdir
    prefix=/usr/local
    mkdir -p "$destdir$prefix/share/man/man1" "$destdir$prefix/bin"
    printf 'not vormikan\n' > "$destdir$prefix/share/man/man1/other.1"
    tree "$destdir" > "$work/before"
    DESTDIR=$destdir cmake --install "$build" --prefix "$prefix" >/dev/null
    [ -f "$destdir$prefix/bin/vormikan" ] || fail "the install installed no bin/vormikan"
    # Packaging from the same folder leaves the install's manifest alone.
    cp "$build/install_manifest.txt" "$work/manifest"
    cmake --build "$build" --target deb >/dev/null
    cmp -s "$work/manifest" "$build/install_manifest.txt" ||
        fail "the deb target rewrote install_manifest.txt:"$'\n'"$(cat "$build/install_manifest.txt")"
    (cd "$build" && cpack -G DEB >/dev/null)
    cmp -s "$work/manifest" "$build/install_manifest.txt" ||
        fail "cpack rewrote install_manifest.txt"
    DESTDIR=$destdir cmake --build "$build" --target uninstall >/dev/null
    tree "$destdir" > "$work/after"
    diff "$work/before" "$work/after" >&2 ||
        fail "the DESTDIR is not as it was before the install"
    ;;
debian)
    [ "$(basename "$deb")" = "vormikan_${version}_$arch.deb" ] || fail "the package is $deb"
    actual=$("$DPKG_DEB_PROGRAM" -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
    expected=$(printf '%s\n' "$installed_files" | sed 's|^|./usr/|' | LC_ALL=C sort)
    [ "$actual" = "$expected" ] ||
        fail "package files:"$'\n'"$actual"$'\n'"expected:"$'\n'"$expected"
    field() { "$DPKG_DEB_PROGRAM" -f "$deb" "$1"; }
    [ "$(field Package)" = vormikan ] || fail "Package is not vormikan"
    [ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
    [ "$(field Architecture)" = "$arch" ] || fail "Architecture is not $arch"
    field Maintainer | grep -Eq '^[^<]+ <[^@> ]+@[^> ]+>$' ||
        fail "Maintainer is not a name and an address: $(field Maintainer)"
    description=$(field Description)
    summary=$(printf '%s\n' "$description" | head -n 1)
    [ -n "$summary" ] && [ ${#summary} -le 80 ] || fail "the one-line description: \"$summary\""
    [ "$(printf '%s\n' "$description" | tail -n +2 | grep -c '^ [^ ]')" -ge 2 ] ||
        fail "no long description"
    depends=$(field Depends | tr ',' '\n' | sed 's/^ *//')
    if printf '%s\n' "$depends" | grep -Evq '^libc6( \(.*\))?$'; then
        fail "depends on more than libc: $depends"
    fi
    "$DPKG_DEB_PROGRAM" -x "$deb" "$work/root"
    check_banner "$work/root/usr/bin/vormikan"
    doc=$work/root/usr/share/doc/vormikan
    head -n 1 "$doc/copyright" |
        grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "copyright is not in the machine-readable format"
    grep -q '^License: Expat$' "$doc/copyright" || fail "copyright names no Expat (MIT) licence"
    # The licence text, each line of LICENSE below its notice, indented.
    sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE" |
        sed 's/^$/./; s/^/ /' > "$work/licence"
    grep -qF -f <(head -n 1 "$work/licence") "$doc/copyright" &&
        [ "$(tail -n "$(wc -l < "$work/licence")" "$doc/copyright")" = "$(cat "$work/licence")" ] ||
        fail "copyright does not end with LICENSE's text"
    "$GZIP_PROGRAM" -dc "$doc/changelog.gz" | cmp -s - "$source/CHANGELOG" ||
        fail "changelog.gz is not the CHANGELOG"
    "$GZIP_PROGRAM" -dc "$work/root/usr/share/man/man1/vormikan.1.gz" | grep -q '^\.TH VORMIKAN 1 ' ||
        fail "vormikan.1.gz is not the manual page"
    ;;
hardening)
    # What Debian's hardening flags leave in a program, read from the
    # packaged one: fortified calls (_FORTIFY_SOURCE), a stack protector,
    # full RELRO (a GNU_RELRO segment and BIND_NOW) and a position
    # independent executable.
    "$DPKG_DEB_PROGRAM" -x "$deb" "$work/root"
    program=$work/root/usr/bin/vormikan
    symbols=$("$OBJDUMP_PROGRAM" -T "$program")
    printf '%s\n' "$symbols" | grep -Eq '__(fprintf|printf)_chk' ||
        fail "no fortified call: _FORTIFY_SOURCE is off"
    printf '%s\n' "$symbols" | grep -q '__stack_chk_fail' || fail "no stack protector"
    "$READELF_PROGRAM" -lW "$program" | grep -q 'GNU_RELRO' || fail "no RELRO segment"
    "$READELF_PROGRAM" -dW "$program" | grep -Eq 'BIND_NOW|FLAGS.*NOW' || fail "no BIND_NOW: RELRO is partial"
    "$READELF_PROGRAM" -hW "$program" | grep -q 'Type: *DYN' || fail "not a position independent executable"
    "$READELF_PROGRAM" -SW "$program" | grep -q '\.comment' && fail "the program keeps .comment" || true
    ;;
lintian)
    # Lintian refuses to run as root unless told it may.
    as_root=()
    [ "$(id -u)" -ne 0 ] || as_root=(--allow-root)
    "$LINTIAN_PROGRAM" "${as_root[@]}" --fail-on error,warning -EvIL +pedantic "$deb" ||
        fail "lintian rejects the package"
    ;;
manual)
    page=$build/doc/vormikan.1
    [ -f "$page" ] || fail "$page was not made"
    warnings=$("$GROFF_PROGRAM" -man -Tutf8 -ww -z "$page" 2>&1) || fail "groff failed: $warnings"
    [ -z "$warnings" ] || fail "groff warns:"$'\n'"$warnings"
    for section in NAME SYNOPSIS DESCRIPTION OUTPUT "CRC MODELS" "EXIT STATUS" DOS FILES EXAMPLES "SEE ALSO"; do
        grep -q "^\.SH \"\{0,1\}$section\"\{0,1\}$" "$page" || fail "no $section section"
    done
    grep -q "^\.TH VORMIKAN 1 .*\"vormikan $version\"" "$page" ||
        fail "the title line does not name version $version"
    ;;
find_package)
    [ -n "$consumer" ] || fail "usage: release_test.sh find_package BUILD PACKAGES SOURCE CONSUMER"
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    # configure FOLDER REQUEST: configures CONSUMER, which asks for vormikan
    # REQUEST (a version, or nothing), in FOLDER.
    configure() {
        mkdir -p "$1/src"
        sed "s/find_package(vormikan REQUIRED)/find_package(vormikan $2 REQUIRED)/" \
            "$consumer/CMakeLists.txt" > "$1/src/CMakeLists.txt"
        cmake -S "$1/src" -B "$1/build" -D CMAKE_PREFIX_PATH="$work/prefix" >"$1/log" 2>&1
    }
    # Same major version: what is asked for up to the installed one.
    next_major=$(( ${version%%.*} + 1 ))
    previous_major=$(( ${version%%.*} - 1 ))
    while read -r request accepted; do
        if configure "$work/request-$request" "$request"; then result=yes; else result=no; fi
        [ "$result" = "$accepted" ] ||
            fail "find_package(vormikan $request) with $version installed: accepted $result, expected $accepted"
    done <<EOF
$version yes
${version%%.*} yes
$previous_major.9 no
$next_major.0 no
EOF
    build=$work/consumer
    cmake -S "$consumer" -B "$build" -D CMAKE_PREFIX_PATH="$work/prefix" >"$work/log" 2>&1 ||
        fail "the consumer does not configure:"$'\n'"$(cat "$work/log")"
    # build_once: builds the consumer and prints the include file's time.
    build_once() {
        cmake --build "$build" >"$work/log" 2>&1 ||
            fail "the consumer does not build:"$'\n'"$(cat "$work/log")"
        stat -c %Y.%y "$build/crc_tables.inc"
    }
    first=$(build_once)
    "$work/prefix/bin/vormikan" > "$work/listing" || fail "the installed vormikan failed"
    tail -n +2 "$work/listing" > "$work/expected"
    cmp -s "$work/expected" "$build/crc_tables.inc" ||
        fail "the consumer's crc_tables.inc is not the listing without its banner"
    sleep 1
    [ "$(build_once)" = "$first" ] || fail "a second build wrote crc_tables.inc again"
    touch "$work/prefix/bin/vormikan"
    [ "$(build_once)" != "$first" ] || fail "a newer vormikan did not write crc_tables.inc again"
    ;;
parallel_consumer)
    [ -n "$consumer" ] || fail "usage: release_test.sh parallel_consumer BUILD PACKAGES SOURCE CONSUMER"
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    # A vormikan that writes slowly, as a loaded machine may: the runs that
    # a parallel make starts overlap for sure.
    real=$work/prefix/bin/vormikan.real
    mv "$work/prefix/bin/vormikan" "$real"
    printf '#!/bin/sh\n"%s" > "$0.out.$$" || exit 1\nhead -c 100 "$0.out.$$"\nsleep 0.3\ntail -c +101 "$0.out.$$"\nrm -f "$0.out.$$"\n' \
        "$real" > "$work/prefix/bin/vormikan"
    chmod +x "$work/prefix/bin/vormikan"
    "$real" > "$work/listing"
    tail -n +2 "$work/listing" > "$work/expected"
    for generator in "Unix Makefiles" Ninja; do
        folder=$work/$(printf '%s' "$generator" | tr -c 'A-Za-z\n' '-')
        program=$MAKE_PROGRAM
        [ "$generator" = Ninja ] && program=$NINJA_PROGRAM
        cmake -S "$consumer" -B "$folder" -G "$generator" -D CMAKE_MAKE_PROGRAM="$program" \
            -D CMAKE_PREFIX_PATH="$work/prefix" -D VORMIKAN_CONSUMER_PARALLEL=ON \
            >"$work/log" 2>&1 || fail "the consumer does not configure with $generator:"$'\n'"$(cat "$work/log")"
        for round in 1 2 3 4 5; do
            # An old include file, and a vormikan newer than it, as after an
            # upgrade: every round must replace the file.
            printf 'old\n' > "$folder/crc_tables.inc"
            touch -d '2000-01-01' "$folder/crc_tables.inc"
            touch "$work/prefix/bin/vormikan"
            cmake --build "$folder" --parallel 16 >"$work/log" 2>&1 ||
                fail "$generator, round $round: the build failed:"$'\n'"$(cat "$work/log")"
            [ -f "$folder/crc_tables.inc" ] || fail "$generator, round $round: crc_tables.inc is gone"
            cmp -s "$work/expected" "$folder/crc_tables.inc" ||
                fail "$generator, round $round: crc_tables.inc is not the listing"
            left=$(cd "$folder" && ls -A | grep -E '\.(listing|new)$' || true)
            [ -z "$left" ] || fail "$generator, round $round: left $left"
        done
    done
    ;;
*)
    fail "unknown step $step"
    ;;
esac
echo "release_test: $step passed"

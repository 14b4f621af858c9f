#!/usr/bin/env bash
# release_test.sh build SOURCE FOLDER CXX
# release_test.sh install FOLDER VERSION
# release_test.sh package FOLDER VERSION
# release_test.sh manual FOLDER VERSION
# release_test.sh lintian FOLDER VERSION
# release_test.sh find_package FOLDER VERSION CONSUMER
#
# What a user gets from a release build: "build" makes one in FOLDER (the
# fixture of the others), "install" installs it into a temporary DESTDIR,
# "package" makes the Debian package, "manual" renders the manual page,
# "lintian" runs Debian's package checker on the package, "find_package"
# builds the project CONSUMER against an installed copy through vormikan's
# CMake package. Each checks the result and fails with a message.
set -euo pipefail

fail() {
    echo "release_test: $*" >&2
    exit 1
}

# The files a release installs, under its prefix.
installed_files="bin/vormikan
share/doc/vormikan/changelog.gz
share/doc/vormikan/copyright
share/cmake/vormikan/vormikanConfig.cmake
share/cmake/vormikan/vormikanConfigVersion.cmake
share/cmake/vormikan/vormikanTargets-release.cmake
share/cmake/vormikan/vormikanTargets.cmake
share/man/man1/vormikan.1.gz
share/vormikan/include_masm_tables.inc
share/vormikan/write_tables.cmake"

# make_deb FOLDER OUT: the package of the release build in FOLDER, made by
# the project's own command, moved to OUT; prints its path.
make_deb() {
    cmake --build "$1" --target deb >/dev/null
    local debs=("$1"/vormikan_*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] ||
        fail "no single vormikan_*.deb in $1: $(ls "$1")"
    mv "${debs[0]}" "$2/"
    printf '%s\n' "$2/$(basename "${debs[0]}")"
}

# check_banner PROGRAM VERSION: the program runs and names VERSION first.
check_banner() {
    local banner
    banner=$("$1" | head -n 1) || true
    case "$banner" in
        "VORMIKAN $2  "?*) ;;
        *) fail "$1 begins with \"$banner\", not \"VORMIKAN $2  \"" ;;
    esac
}

case "$1" in
build)
    cmake -S "$2" -B "$3" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DCMAKE_CXX_COMPILER="$4" >/dev/null
    cmake --build "$3" >/dev/null
    ;;
install)
    folder=$2 version=$3
    destdir=$(mktemp -d)
    trap 'rm -rf "$destdir"' EXIT
    prefix=/opt/vormikan-test
    DESTDIR=$destdir cmake --install "$folder" --prefix "$prefix" >/dev/null
    actual=$(cd "$destdir" && find . -type f | sed 's|^\./||' | sort)
    expected=$(printf '%s\n' "$installed_files" | sed "s|^|${prefix#/}/|" | sort)
    [ "$actual" = "$expected" ] ||
        fail "installed files:"$'\n'"$actual"$'\n'"expected:"$'\n'"$expected"
    [ -x "$destdir$prefix/bin/vormikan" ] || fail "bin/vormikan is not executable"
    check_banner "$destdir$prefix/bin/vormikan" "$version"
    ;;
package)
    folder=$2 version=$3
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    deb=$(make_deb "$folder" "$out")
    arch=$(dpkg --print-architecture)
    [ "$(basename "$deb")" = "vormikan_${version}_$arch.deb" ] ||
        fail "the package is $(basename "$deb"), not vormikan_${version}_$arch.deb"

    actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
    expected=$(printf '%s\n' "$installed_files" | sed 's|^|./usr/|' | sort)
    [ "$actual" = "$expected" ] ||
        fail "package files:"$'\n'"$actual"$'\n'"expected:"$'\n'"$expected"

    [ "$(dpkg-deb -f "$deb" Package)" = vormikan ] || fail "Package is not vormikan"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
        fail "Version is $(dpkg-deb -f "$deb" Version), not $version"
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "Architecture is not $arch"
    dpkg-deb -f "$deb" Maintainer | grep -Eq '^[^<]+ <[^@> ]+@[^> ]+>$' ||
        fail "Maintainer is not a name and an address: $(dpkg-deb -f "$deb" Maintainer)"
    description=$(dpkg-deb -f "$deb" Description)
    summary=$(printf '%s\n' "$description" | head -n 1)
    [ -n "$summary" ] && [ ${#summary} -le 80 ] || fail "the one-line description: \"$summary\""
    [ "$(printf '%s\n' "$description" | tail -n +2 | grep -c '^ [^ ]')" -ge 2 ] ||
        fail "no long description"
    depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//')
    if printf '%s\n' "$depends" | grep -Evq '^libc6( \(.*\))?$'; then
        fail "depends on more than libc: $depends"
    fi

    dpkg-deb -x "$deb" "$out/root"
    check_banner "$out/root/usr/bin/vormikan" "$version"
    doc=$out/root/usr/share/doc/vormikan
    head -n 1 "$doc/copyright" |
        grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "copyright is not in the machine-readable format"
    grep -q '^License: Expat$' "$doc/copyright" || fail "copyright names no Expat (MIT) licence"
    grep -q '^ Permission is hereby granted, free of charge' "$doc/copyright" ||
        fail "copyright does not hold the licence text"
    gzip -dc "$doc/changelog.gz" | head -n 1 | grep -q "^vormikan ($version) " ||
        fail "changelog.gz does not begin with version $version"
    gzip -dc "$out/root/usr/share/man/man1/vormikan.1.gz" | grep -q '^\.TH VORMIKAN 1 ' ||
        fail "vormikan.1.gz is not the manual page"
    ;;
lintian)
    folder=$2
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    deb=$(make_deb "$folder" "$out")
    # Lintian refuses to run as root unless told it may.
    as_root=()
    [ "$(id -u)" -ne 0 ] || as_root=(--allow-root)
    lintian "${as_root[@]}" --fail-on error,warning -EvIL +pedantic "$deb" ||
        fail "lintian rejects the package"
    ;;
find_package)
    folder=$2 version=$3 consumer=$4
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cmake --install "$folder" --prefix "$work/prefix" >/dev/null
    build=$work/consumer
    cmake -S "$consumer" -B "$build" -D CMAKE_PREFIX_PATH="$work/prefix" >"$work/log" 2>&1 ||
        fail "the consumer does not configure:"$'\n'"$(cat "$work/log")"
    # build: builds the consumer and prints the include file's time.
    build() {
        cmake --build "$build" >"$work/log" 2>&1 ||
            fail "the consumer does not build:"$'\n'"$(cat "$work/log")"
        stat -c %Y.%y "$build/crc_tables.inc"
    }
    first=$(build)
    "$work/prefix/bin/vormikan" > "$work/listing" || fail "the installed vormikan failed"
    tail -n +2 "$work/listing" > "$work/expected"
    cmp -s "$work/expected" "$build/crc_tables.inc" ||
        fail "the consumer's crc_tables.inc is not the listing without its banner"
    sleep 1
    [ "$(build)" = "$first" ] || fail "a second build wrote crc_tables.inc again"
    touch "$work/prefix/bin/vormikan"
    [ "$(build)" != "$first" ] || fail "a newer vormikan did not write crc_tables.inc again"
    # The version file refuses a project that asks for the next major one.
    next_major=$(( ${version%%.*} + 1 ))
    mkdir "$work/next"
    sed "s/find_package(vormikan [0-9.]*/find_package(vormikan $next_major.0/" \
        "$consumer/CMakeLists.txt" > "$work/next/CMakeLists.txt"
    if cmake -S "$work/next" -B "$work/next/build" -D CMAKE_PREFIX_PATH="$work/prefix" \
        >"$work/log" 2>&1; then
        fail "find_package(vormikan $next_major.0) accepted version $version"
    fi
    ;;
manual)
    folder=$2 version=$3
    page=$folder/doc/vormikan.1
    [ -f "$page" ] || fail "$page was not made"
    warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || fail "groff failed: $warnings"
    [ -z "$warnings" ] || fail "groff warns:"$'\n'"$warnings"
    for section in NAME SYNOPSIS DESCRIPTION OUTPUT "CRC MODELS" "EXIT STATUS" FILES EXAMPLES "SEE ALSO"; do
        grep -q "^\.SH \"\{0,1\}$section\"\{0,1\}$" "$page" || fail "no $section section"
    done
    grep -q "^\.TH VORMIKAN 1 .*\"vormikan $version\"" "$page" ||
        fail "the title line does not name version $version"
    ;;
*)
    fail "unknown step $1"
    ;;
esac

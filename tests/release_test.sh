#!/usr/bin/env bash
# release_test.sh build SOURCE FOLDER CXX
# release_test.sh install FOLDER VERSION
# release_test.sh package FOLDER VERSION
# release_test.sh manual FOLDER VERSION
#
# What a user gets from a release build: "build" makes one in FOLDER (the
# fixture of the others), "install" installs it into a temporary DESTDIR,
# "package" makes the Debian package, "manual" renders the manual page. Each
# checks the result and fails with a message.
set -euo pipefail

fail() {
    echo "release_test: $*" >&2
    exit 1
}

# The files a release installs, under its prefix.
installed_files="bin/vormikan
share/man/man1/vormikan.1
share/vormikan/include_masm_tables.inc
share/vormikan/write_tables.cmake"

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
    rm -rf "$3"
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
    (cd "$folder" && cpack -G DEB -B "$out" >/dev/null)
    arch=$(dpkg --print-architecture)
    debs=("$out"/vormikan_"$version"*_"$arch".deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] ||
        fail "no single vormikan_${version}*_$arch.deb in: $(ls "$out")"
    deb=${debs[0]}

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
    ;;
manual)
    folder=$2 version=$3
    page=$folder/doc/vormikan.1
    [ -f "$page" ] || fail "$page was not made"
    warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || fail "groff failed: $warnings"
    [ -z "$warnings" ] || fail "groff warns:"$'\n'"$warnings"
    for section in NAME SYNOPSIS DESCRIPTION OUTPUT "EXIT STATUS" EXAMPLES "SEE ALSO"; do
        grep -q "^\.SH \"\{0,1\}$section\"\{0,1\}$" "$page" || fail "no $section section"
    done
    grep -q "^\.TH VORMIKAN 1 .*\"vormikan $version\"" "$page" ||
        fail "the title line does not name version $version"
    ;;
*)
    fail "unknown step $1"
    ;;
esac

#!/usr/bin/env bash
# package_test.sh debian SOURCE FOLDER HOST_TOOL VERSION CXX
# package_test.sh freedos SOURCE FOLDER HOST_TOOL VERSION DATE WCL
# package_test.sh windows SOURCE FOLDER HOST_TOOL VERSION TOOLCHAIN_FILE
#
# Makes the Debian package, the FreeDOS package (VORMIKAN.ZIP) or the Windows
# zip twice, each with its own one command, in two build folders under
# FOLDER, a second apart and from different umasks, and requires the same
# bytes. For the zips it then unpacks the first and checks what a user gets
# (the Debian package's contents are release_test.sh's). The FreeDOS
# package's program must write HOST_TOOL's listing with DOS line ends in
# DOSBox ($DOSBOX, run_in_dosbox.sh beside this script).
set -euo pipefail

kind=$1 source=$2 folder=$3 host_tool=$4 version=$5
here=$(cd "$(dirname "$0")" && pwd)

fail() {
    echo "package_test: $*" >&2
    exit 1
}

# A build for another system uses only what the options name.
clean_environment=(env -u CXX -u CC -u CXXFLAGS -u CFLAGS -u LDFLAGS -u CMAKE_GENERATOR
                   -u CMAKE_TOOLCHAIN_FILE -u CMAKE_BUILD_TYPE)

# package FOLDER: makes the package in the build folder FOLDER.
package_zip() { (cd "$1" && cpack -G ZIP); }
package_deb() { cmake --build "$1" --target deb; }

case "$kind" in
debian)
    cxx=$6
    configure=(-D CMAKE_CXX_COMPILER="$cxx" -D CMAKE_BUILD_TYPE=Release -D BUILD_TESTING=OFF)
    package=package_deb
    package_name=vormikan_${version}_$(dpkg --print-architecture).deb
    ;;
freedos)
    date=$6 wcl=$7
    configure=(-G "Watcom WMake" -D CMAKE_SYSTEM_NAME=DOS -D CMAKE_SYSTEM_PROCESSOR=I86
               -D CMAKE_CXX_COMPILER="$wcl" -D CMAKE_BUILD_TYPE=Release -D BUILD_TESTING=OFF)
    package=package_zip
    package_name=VORMIKAN.ZIP
    ;;
windows)
    toolchain=$6
    configure=(-D CMAKE_TOOLCHAIN_FILE="$toolchain" -D CMAKE_BUILD_TYPE=Release
               -D BUILD_TESTING=OFF)
    package=package_zip
    package_name=vormikan-$version-win64.zip
    ;;
*)
    fail "unknown kind $kind"
    ;;
esac

mkdir -p "$folder"
for build in first second; do
    [ "$build" = first ] && umask 077 || { sleep 1; umask 002; }
    rm -rf "${folder:?}/$build"
    "${clean_environment[@]}" cmake -S "$source" -B "$folder/$build" "${configure[@]}" \
        >"$folder/$build.log" 2>&1 || fail "configuring $build failed: $(cat "$folder/$build.log")"
    "${clean_environment[@]}" cmake --build "$folder/$build" >>"$folder/$build.log" 2>&1 ||
        fail "building $build failed: $(cat "$folder/$build.log")"
    "$package" "$folder/$build" >>"$folder/$build.log" 2>&1 ||
        fail "packaging in $build failed: $(cat "$folder/$build.log")"
    [ -f "$folder/$build/$package_name" ] ||
        fail "packaging wrote no $package_name: $(ls "$folder/$build")"
done
umask 022

first=$folder/first/$package_name
second=$folder/second/$package_name
# describe PACKAGE: its members with their modes, owners and times.
describe() {
    case "$kind" in
    debian)
        ar tv "$1"
        dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time
        dpkg-deb --ctrl-tarfile "$1" | tar -tv --full-time
        ;;
    *)
        unzip -Z -v "$1"
        ;;
    esac
}
if ! cmp -s "$first" "$second"; then
    describe "$first" > "$folder/first.members" 2>&1 || true
    describe "$second" > "$folder/second.members" 2>&1 || true
    diff "$folder/first.members" "$folder/second.members" >&2 || true
    if command -v diffoscope >/dev/null; then
        diffoscope "$first" "$second" >&2 || true
    fi
    fail "two builds gave different $package_name"
fi
if [ "$kind" = debian ]; then
    echo "package_test: $package_name the same from two builds"
    exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vormikan-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
unzip -q "$first" -d "$work/unpacked"

# Every member compressed with Deflate, the method every unzip knows.
methods=$(unzip -Z -v "$first" | sed -n 's/^ *compression method: *//p' | sort -u)
[ "$methods" = "deflated" ] || fail "$package_name uses: $methods"

# check_crlf FILE ORIGINAL: FILE is ORIGINAL with every line end CR LF.
check_crlf() {
    sed 's/$/\r/' "$2" > "$work/crlf"
    cmp -s "$work/crlf" "$1" || fail "$(basename "$1") is not $(basename "$2") with CR LF line ends"
}

actual=$(cd "$work/unpacked" && find . -type f | sed 's|^\./||' | sort)
case "$kind" in
freedos)
    expected="APPINFO/VORMIKAN.LSM
BIN/VORMIKAN.EXE
DOC/VORMIKAN/LICENSE.TXT
DOC/VORMIKAN/README.TXT
SOURCE/VORMIKAN/SOURCES.ZIP"
    [ "$actual" = "$expected" ] || fail "the package holds:"$'\n'"$actual"
    # 8.3: every part a name of up to eight characters and an extension of
    # up to three, in upper case, as DOS writes them.
    unzip -Z1 "$first" | tr '/' '\n' |
        grep -Ev '^[A-Z0-9_-]{1,8}(\.[A-Z0-9_-]{1,3})?$' && fail "names that are not 8.3" || true

    unpacked=$work/unpacked
    check_crlf "$unpacked/DOC/VORMIKAN/README.TXT" "$source/README.md"
    check_crlf "$unpacked/DOC/VORMIKAN/LICENSE.TXT" "$source/LICENSE"
    unzip -q "$unpacked/SOURCE/VORMIKAN/SOURCES.ZIP" -d "$work/sources"
    for file in CMakeLists.txt LICENSE src/main.cpp src/crc_tables.cpp src/listing.cpp; do
        cmp -s "$source/$file" "$work/sources/$file" || fail "SOURCES.ZIP lacks $file as it stands"
    done

    lsm=$(tr -d '\r' < "$unpacked/APPINFO/VORMIKAN.LSM")
    [ "$(printf '%s\n' "$lsm" | head -n 1)" = Begin3 ] || fail "the LSM does not begin with Begin3"
    [ "$(printf '%s\n' "$lsm" | tail -n 1)" = End ] || fail "the LSM does not end with End"
    field() { printf '%s\n' "$lsm" | sed -n "s/^$1: *//p"; }
    [ "$(field Title)" = vormikan ] || fail "LSM Title: $(field Title)"
    [ "$(field Version)" = "$version" ] || fail "LSM Version: $(field Version), not $version"
    [ "$(field Entered-date)" = "$date" ] || fail "LSM Entered-date: $(field Entered-date), not $date"
    description=$(field Description)
    [ -n "$description" ] && [ ${#description} -lt 80 ] || fail "LSM Description: $description"
    [ "$(field Platforms)" = DOS ] || fail "LSM Platforms: $(field Platforms)"
    [ "$(field Copying-policy)" = MIT ] || fail "LSM Copying-policy: $(field Copying-policy)"
    for name in Keywords Author Maintained-by Primary-site; do
        [ -n "$(field "$name")" ] || fail "the LSM has no $name"
    done

    # The program as a user runs it from the unpacked tree.
    status=$("$here/run_in_dosbox.sh" "$unpacked/BIN/VORMIKAN.EXE" "$unpacked")
    [ "$status" = "errorlevel 0" ] || fail "BIN\\VORMIKAN.EXE ended with $status"
    "$host_tool" > "$work/host.txt"
    sed 's/$/\r/' "$work/host.txt" | head -c -1 > "$work/expected.txt"
    cmp "$work/expected.txt" "$unpacked/OUT.TXT" ||
        fail "BIN\\VORMIKAN.EXE did not write the host's listing with CR LF"
    ;;
windows)
    top=vormikan-$version-win64
    expected="$top/LICENSE.txt
$top/README.txt
$top/vormikan.exe"
    [ "$actual" = "$expected" ] || fail "the zip holds:"$'\n'"$actual"
    check_crlf "$work/unpacked/$top/README.txt" "$source/README.md"
    check_crlf "$work/unpacked/$top/LICENSE.txt" "$source/LICENSE"
    cmp -s "$folder/first/vormikan.exe" "$folder/second/vormikan.exe" ||
        fail "two builds gave different vormikan.exe"
    cmp -s "$folder/first/vormikan.exe" "$work/unpacked/$top/vormikan.exe" ||
        fail "the zip's vormikan.exe is not the one built"
    # Only the DLLs that every Windows has.
    dlls=$(x86_64-w64-mingw32-objdump -p "$folder/first/vormikan.exe" |
           sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort)
    [ "$dlls" = $'kernel32.dll\nmsvcrt.dll' ] || fail "vormikan.exe imports: $dlls"
    x86_64-w64-mingw32-objdump -h "$folder/first/vormikan.exe" | grep -q '\.debug' &&
        fail "vormikan.exe is not stripped" || true
    ;;
esac
echo "package_test: $package_name as expected"

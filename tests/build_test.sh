#!/usr/bin/env bash
# build_test.sh CASE SOURCE BUILD
#
# The product build as packagers and other projects take it, each case in a
# copy of SOURCE's project files of its own (or a build folder of its own):
#
#   plain_configure   a plain configure of a tree beside a folder
#                     ../shared/toolchains runs none of its scripts; only
#                     VORMIKAN_TOOLCHAINS_DIR does, where the tool is not
#                     installed, and they write into the build folder
#   warnings          a warning in the tool's code stops no plain build; it
#                     stops the builds of the test presets, which
#                     --compile-no-warning-as-error lets through
#   warnings_dos      the same for Open Watcom's DOS build
#   fortify           a _FORTIFY_SOURCE of 2 or more in the caller's flags
#                     stands; without one, the build gives its own
#   add_subdirectory  tests/add-subdirectory-test builds with vormikan as a
#                     subproject, writes the tables, and gets none of
#                     vormikan's tests, targets, packaging or install rules,
#                     unless it asks for the install rules
#   zip_at_package_time
#                     a Windows build without zip builds, and its package
#                     says it needs zip where it is missing
#   manifest          MANIFEST names exactly the files git tracks
#   tool_gone         a tool that a build found when it was configured,
#                     and that is gone when its tests run, skips them with
#                     the reason, in a GoogleTest program (jwasm_test, the
#                     assembler tests of JWasm); it
#                     fails none
#   hostile_paths     in each path of hostile_paths.table, a configure
#                     works, or, where the row says so, stops before
#                     CMake's own modules with a message that says why,
#                     for the source folder and for the build folder; a
#                     source folder there builds the texts that the
#                     install's own commands make (vormikan_docs)
#   hostile_paths_dos the DOS build stops at configure, saying why, in
#                     each path whose row says its tools cannot build there
#   overlapping_labels
#                     configure refuses a platform whose name lies within
#                     another label, or holds one, naming both
#   runner_needs      a package test, a command, needs the tools that run
#                     its program: where one is missing from PATH, it is
#                     skipped, naming it
#
# BUILD is the suite's build folder, whose vormikan gives the listing to
# compare with. The tools are on PATH, Open Watcom in WATCOM.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
make_work_folder

case=$1 source=$2 build=$3
here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)

# clean_env COMMAND...: COMMAND without the caller's compiler settings.
clean_env() {
    env -u CXX -u CC -u CXXFLAGS -u LDFLAGS -u CPPFLAGS -u CMAKE_GENERATOR -u MAKEFLAGS \
        -u CMAKE_BUILD_PARALLEL_LEVEL "$@"
}

# A warning of g++'s and of Open Watcom's alike: a function no one calls.
probe='static int vormikan_warning_probe() { return 0; }'

case "$case" in
plain_configure)
    copy_project "$source" "$work/parent/main"
    mkdir -p "$work/parent/shared/toolchains"
    for script in open-watcom-env jwasm-env freedos-kernel-env; do
        printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s/ran-%s"\necho false\n' "$work" "$script" \
            > "$work/parent/shared/toolchains/$script"
        chmod +x "$work/parent/shared/toolchains/$script"
    done
    # The README's way and a packager's way.
    (cd "$work/parent/main" && clean_env cmake --preset release >"$work/preset.log" 2>&1) ||
        fail "the release preset does not configure:"$'\n'"$(tail -n 20 "$work/preset.log")"
    clean_env cmake -S "$work/parent/main" -B "$work/plain" >"$work/plain.log" 2>&1 ||
        fail "a plain configure failed:"$'\n'"$(tail -n 20 "$work/plain.log")"
    ran=$(cd "$work" && ls ran-* 2>/dev/null || true)
    [ -z "$ran" ] || fail "a plain configure ran $ran from the folder beside the tree"
    # Named, they run where the tool is not installed, and unpack into the
    # build folder: here with no WATCOM and no jwasm on PATH.
    # (Not in the work folder, whose name has a space: CMake's Makefile
    # generator cannot run a make whose path has one.)
    make_plain_folder
    path_without jwasm "$plain_folder/bin"
    PATH=$plain_folder/bin clean_env -u WATCOM cmake -S "$work/parent/main" -B "$work/named" \
        -D VORMIKAN_TOOLCHAINS_DIR="$work/parent/shared/toolchains" >"$work/named.log" 2>&1 || true
    for script in open-watcom-env jwasm-env; do
        [ -f "$work/ran-$script" ] || fail "VORMIKAN_TOOLCHAINS_DIR did not run $script, with its tool not installed"
    done
    while IFS= read -r target; do
        case "$target" in "$work/named/"*) ;; *) fail "a toolchain script was told to write to $target" ;; esac
    done < <(cat "$work"/ran-*)
    # Where the tool is installed as users install it (WATCOM, jwasm on
    # PATH), that one wins over the folder's, whose script does not run.
    rm -f "$work"/ran-*
    mkdir -p "$work/installed/bin" "$work/installed/watcom/binl64"
    printf '#!/bin/sh\nexit 0\n' > "$work/installed/bin/jwasm"
    printf '#!/bin/sh\nexit 0\n' > "$work/installed/watcom/binl64/wcl"
    chmod +x "$work/installed/bin/jwasm" "$work/installed/watcom/binl64/wcl"
    PATH=$work/installed/bin:$PATH WATCOM=$work/installed/watcom clean_env \
        cmake -S "$work/parent/main" -B "$work/installed-build" \
        -D VORMIKAN_TOOLCHAINS_DIR="$work/parent/shared/toolchains" >"$work/installed.log" 2>&1 ||
        fail "a configure with the tools installed failed:"$'\n'"$(tail -n 20 "$work/installed.log")"
    for script in open-watcom-env jwasm-env; do
        [ ! -f "$work/ran-$script" ] || fail "VORMIKAN_TOOLCHAINS_DIR ran $script although its tool is installed"
    done
    # The tests get the installed ones as users have them: jwasm on PATH,
    # Open Watcom in WATCOM.
    json=$(cd "$work/installed-build" && ctest --show-only=json-v1)
    contains "$json" "WATCOM=set:$work/installed/watcom\"" &&
        ! contains "$json" "$work/installed-build/toolchains" ||
        fail "the tests do not get the installed tools:"$'\n'"$(grep -oE '"(WATCOM|PATH)=[^"]*"' <<<"$json" | sort -u)"
    note "no script from beside the tree ran unless named, and an installed tool wins over it"
    ;;
warnings | warnings_dos)
    tree=$work/tree
    if [ "$case" = warnings_dos ]; then
        # Open Watcom's tools take no space or bracket in a path.
        make_plain_folder
        tree=$plain_folder/tree
    fi
    copy_project "$source" "$tree"
    printf '\n%s\n' "$probe" >> "$tree/src/main.cpp"
    if [ "$case" = warnings ]; then
        plain=(cmake -S "$tree" -B "$work/plain" -D VORMIKAN_TESTS=OFF)
        strict=(cmake --preset conversions)
        strict_build=$tree/build/conversions
        loose=(cmake --preset cxx98-gcc -D VORMIKAN_TESTS=OFF -D VORMIKAN_EXAMPLES=OFF)
        loose_build=$tree/build/cxx98-gcc
    else
        plain=(cmake --preset dos)
        strict=(cmake --preset dos -B "$tree/build/dos-strict" -D CMAKE_COMPILE_WARNING_AS_ERROR=ON)
        strict_build=$tree/build/dos-strict
        loose=()
    fi
    # build NAME FOLDER CONFIGURE...: configures and builds the tool; sets
    # status and log.
    build() {
        local name=$1 folder=$2
        shift 2
        status=0
        { (cd "$tree" && "$@") && cmake --build "$folder" --target vormikan; } \
            >"$work/$name.log" 2>&1 || status=$?
        log=$(cat "$work/$name.log")
    }
    plain_build=$work/plain
    [ "$case" = warnings ] || plain_build=$tree/build/dos
    WATCOM=${WATCOM:-} build plain "$plain_build" clean_env "${plain[@]}"
    [ "$status" -eq 0 ] || fail "a plain build with a warning failed:"$'\n'"$(tail -n 20 <<<"$log")"
    matches "$log" 'vormikan_warning_probe|W014' || fail "the plain build gave no warning:"$'\n'"$log"
    WATCOM=${WATCOM:-} build strict "$strict_build" clean_env "${strict[@]}"
    [ "$status" -ne 0 ] || fail "the test preset's build of a warning succeeded"
    matches "$log" 'vormikan_warning_probe|W014' ||
        fail "the test preset's build failed, but not for the warning:"$'\n'"$(tail -n 20 <<<"$log")"
    if [ ${#loose[@]} -gt 0 ]; then
        build loose "$loose_build" clean_env "${loose[@]}"
        [ "$status" -ne 0 ] || fail "the cxx98-gcc preset's build of a warning succeeded"
        build loose-again "$loose_build" clean_env "${loose[@]}" --compile-no-warning-as-error
        [ "$status" -eq 0 ] || fail "--compile-no-warning-as-error did not let the warning through:"$'\n'"$(tail -n 20 <<<"$log")"
    fi
    note "a warning stops the test presets' builds alone"
    ;;
fortify)
    # The compile line of main.cpp, configured with the caller's flags.
    compile_line() {
        clean_env env ${1:+CXXFLAGS="$1"} cmake -S "$source" -B "$work/$2" -D CMAKE_BUILD_TYPE=Release \
            -D VORMIKAN_TESTS=OFF -D VORMIKAN_EXAMPLES=OFF -D VORMIKAN_RELEASE=OFF \
            -D CMAKE_EXPORT_COMPILE_COMMANDS=ON >"$work/$2.log" 2>&1 ||
            fail "configure with CXXFLAGS=$1 failed:"$'\n'"$(tail -n 20 "$work/$2.log")"
        awk '/"command"/ && /src\/main\.cpp/' "$work/$2/compile_commands.json"
    }
    while IFS='|' read -r flags expected; do
        case "$flags" in '#'*) continue ;; esac
        line=$(compile_line "$flags" "case-$RANDOM")
        levels=$(grep -o -- '-[DU] *_FORTIFY_SOURCE\(=[0-9]\)\?' <<<"$line" | tr -d ' ' | tr '\n' ' ')
        [ "$levels" = "$expected" ] || fail "CXXFLAGS=\"$flags\": main.cpp is compiled with \"$levels\", not \"$expected\""
    done <<'CASES'
# The caller's flags | the _FORTIFY_SOURCE switches on main.cpp's compile line, in order
|-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 
-O2 -D_FORTIFY_SOURCE=3|-D_FORTIFY_SOURCE=3 
-O2 -D_FORTIFY_SOURCE=2|-D_FORTIFY_SOURCE=2 
-O2 -D_FORTIFY_SOURCE=1|-D_FORTIFY_SOURCE=1 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 
CASES
    note "the caller's _FORTIFY_SOURCE of 2 or more stands"
    ;;
add_subdirectory)
    copy_project "$source" "$work/vormikan"
    "$build/vormikan" > "$work/listing" || fail "the suite's vormikan failed"
    tail -n +2 "$work/listing" > "$work/expected"
    # configure FOLDER OPTION...: the consumer project with vormikan's tree.
    configure() {
        local folder=$1
        shift
        clean_env cmake -S "$here/add-subdirectory-test" -B "$folder" -G "Unix Makefiles" \
            -D VORMIKAN_SOURCE_DIR="$work/vormikan" "$@" >"$folder.log" 2>&1 ||
            fail "the consumer does not configure:"$'\n'"$(tail -n 20 "$folder.log")"
    }
    configure "$work/consumer"
    cmake --build "$work/consumer" >"$work/build.log" 2>&1 ||
        fail "the consumer does not build:"$'\n'"$(tail -n 20 "$work/build.log")"
    cmp -s "$work/expected" "$work/consumer/crc_tables.inc" ||
        fail "the consumer's crc_tables.inc is not the listing without its banner"
    tests=$(cd "$work/consumer" && ctest -N | sed -n 's/^ *Test *#[0-9]*: //p')
    [ "$tests" = own_test ] || fail "the consumer's CTest lists:"$'\n'"$tests"
    targets=$(cmake --build "$work/consumer" --target help | sed -n 's/^\.\.\. \([^ ]*\).*/\1/p')
    for target in release uninstall deb package vormikan_texts vormikan_docs dos_examples; do
        ! grep -qx "$target" <<<"$targets" || fail "the consumer has vormikan's target $target"
    done
    [ ! -e "$work/consumer/CPackConfig.cmake" ] && [ ! -e "$work/consumer/vormikan/CPackConfig.cmake" ] ||
        fail "the consumer has vormikan's CPack settings"
    cmake --install "$work/consumer" --prefix "$work/prefix" >/dev/null
    [ -z "$(find "$work/prefix" -type f 2>/dev/null)" ] || fail "the consumer installed vormikan's files unasked"
    # Asked for, vormikan's install rules are there.
    configure "$work/installing" -D VORMIKAN_INSTALL=ON
    cmake --build "$work/installing" >/dev/null 2>&1 || fail "the consumer with VORMIKAN_INSTALL does not build"
    cmake --install "$work/installing" --prefix "$work/prefix" >/dev/null
    [ -x "$work/prefix/bin/vormikan" ] && [ -f "$work/prefix/share/cmake/vormikan/vormikanConfig.cmake" ] ||
        fail "VORMIKAN_INSTALL=ON installed no vormikan"
    note "a subproject gets vormikan::vormikan and vormikan_write_tables() alone"
    ;;
zip_at_package_time)
    # Without zip a Windows build builds; only its package needs zip, and
    # says so, where zip is not on PATH; with zip on PATH again, it is made.
    bin=$work/bin
    path_without zip "$bin"
    folder=$work/windows
    (cd "$source" && clean_env cmake --preset windows -B "$folder" -D VORMIKAN_ZIP="$work/no-zip" \
        >"$work/configure.log" 2>&1) || fail "the windows preset does not configure without zip:"$'\n'"$(tail -n 20 "$work/configure.log")"
    cmake --build "$folder" >"$work/build.log" 2>&1 ||
        fail "the Windows build without zip failed:"$'\n'"$(tail -n 20 "$work/build.log")"
    status=0
    (cd "$folder" && PATH=$bin cpack >"$work/cpack.log" 2>&1) || status=$?
    [ "$status" -ne 0 ] || fail "cpack made the Windows package without zip"
    matches "$(tr -s ' \n' '  ' < "$work/cpack.log")" "Making the zip needs Info-ZIP's zip: install the Debian package zip" ||
        fail "cpack without zip did not say so:"$'\n'"$(tail -n 20 "$work/cpack.log")"
    [ -z "$(find "$folder" -maxdepth 1 -name '*.zip')" ] || fail "cpack without zip left a zip"
    (cd "$folder" && cpack >"$work/cpack.log" 2>&1) || fail "cpack with zip on PATH failed:"$'\n'"$(tail -n 20 "$work/cpack.log")"
    [ -n "$(find "$folder" -maxdepth 1 -name '*.zip')" ] || fail "cpack with zip on PATH made no zip"
    note "only the Windows package needs zip"
    ;;
tool_gone)
    # A JWasm of the build's own, which goes away after configure, and a
    # PATH without any other. In a plain folder: CMake's Makefile generator
    # runs no make in a path with a space, and the build folder takes none
    # either.
    make_plain_folder
    cp "$(command -v jwasm)" "$plain_folder/jwasm"
    bare_path=$(IFS=:; for folder in $PATH; do [ -x "$folder/jwasm" ] || printf '%s:' "$folder"; done)
    bare_path=${bare_path%:}
    copy_project "$source" "$plain_folder/tree"
    folder=$plain_folder/build
    PATH=$bare_path clean_env cmake -S "$plain_folder/tree" -B "$folder" -D VORMIKAN_HOST_TESTS_ONLY=ON \
        -D VORMIKAN_EXAMPLES=OFF -D VORMIKAN_JWASM="$plain_folder/jwasm" >"$work/configure.log" 2>&1 ||
        fail "the build does not configure:"$'\n'"$(tail -n 20 "$work/configure.log")"
    cmake --build "$folder" --target assembler_test >"$work/build.log" 2>&1 ||
        fail "assembler_test does not build:"$'\n'"$(tail -n 20 "$work/build.log")"
    # ctest_counts: "PASSED SKIPPED FAILED" of a run of jwasm_test's tests.
    ctest_counts() {
        (cd "$folder" && PATH=$bare_path ctest -R '^jwasm_test\.' --output-on-failure) >"$work/ctest.log" 2>&1 || true
        printf '%s %s %s\n' "$(grep -cE 'Test +#.* Passed ' "$work/ctest.log")" \
            "$(grep -cE 'Test +#.*\*\*\*Skipped' "$work/ctest.log")" \
            "$(grep -cE 'Test +#.*\*\*\*Failed' "$work/ctest.log")"
    }
    read -r passed skipped failed <<<"$(ctest_counts)"
    [ "$passed" -gt 0 ] && [ "$skipped" -eq 0 ] && [ "$failed" -eq 0 ] ||
        fail "with JWasm there, jwasm_test's tests did not pass:"$'\n'"$(cat "$work/ctest.log")"
    rm "$plain_folder/jwasm"
    read -r passed_now skipped failed <<<"$(ctest_counts)"
    [ "$passed_now" -eq 0 ] && [ "$skipped" -eq "$passed" ] && [ "$failed" -eq 0 ] ||
        fail "with JWasm gone, jwasm_test's tests were not all skipped:"$'\n'"$(cat "$work/ctest.log")"
    (cd "$folder" && PATH=$bare_path ctest -R '^jwasm_test\.' -V) >"$work/verbose.log" 2>&1 || true
    has_line "$work/verbose.log" "$(grep -m1 -o '^[0-9]*: ' "$work/verbose.log")skipped: JWasm is not installed: build it from github.com/Baron-von-Riedesel/JWasm, then put jwasm on PATH or configure with -D VORMIKAN_JWASM=<file>" ||
        fail "the skipped tests do not say why:"$'\n'"$(grep -m3 'skipped' "$work/verbose.log")"
    note "a tool gone since configure skips its tests, saying why"
    ;;
hostile_paths | hostile_paths_dos)
    # One copy of the project, moved into each path in turn.
    copy_project "$source" "$work/v"
    tree=$work/v
    hostile_configure() {
        local what="$hostile_name ($hostile_folder)" place=$work/$hostile_folder folder status log
        [ "$hostile_relative" = no ] || return 0
        mkdir -p "$place"
        mv "$tree" "$place/v"
        tree=$place/v
        if [ "$case" = hostile_paths_dos ]; then
            hostile_refuses dos && ! hostile_refuses configure || return 0
            status=0
            (cd "$tree" && clean_env cmake --preset dos) >"$work/log" 2>&1 || status=$?
            rm -rf "$tree/build"
            log=$(tr -s ' \n' '  ' < "$work/log")
            [ "$status" -ne 0 ] || fail "$what: the DOS build configured"
            contains "$log" "Open Watcom cannot work in $tree, whose path holds" ||
                fail "$what: the DOS configure does not say why it stops: $log"
            return 0
        fi
        for folder in source build; do
            status=0
            if [ "$folder" = source ]; then
                clean_env cmake -S "$tree" -B "$work/plain-build" -D VORMIKAN_TESTS=OFF \
                    -D VORMIKAN_EXAMPLES=OFF -D VORMIKAN_RELEASE=OFF >"$work/log" 2>&1 || status=$?
            else
                mv "$tree" "$work/v" && tree=$work/v
                clean_env cmake -S "$tree" -B "$place/build" -D VORMIKAN_TESTS=OFF \
                    -D VORMIKAN_EXAMPLES=OFF -D VORMIKAN_RELEASE=OFF >"$work/log" 2>&1 || status=$?
            fi
            log=$(tr -s ' \n' '  ' < "$work/log")
            if hostile_refuses configure; then
                [ "$status" -ne 0 ] || fail "$what: a $folder folder there configured"
                contains "$log" "vormikan cannot be built with the $folder folder" ||
                    fail "$what: the configure of a $folder folder there does not say why it stops: $log"
                ! contains "$log" "/Modules/" || fail "$what: CMake's own modules ran first: $log"
            else
                [ "$status" -eq 0 ] || fail "$what: a $folder folder there does not configure: $log"
                if [ "$folder" = source ]; then
                    clean_env cmake --build "$work/plain-build" --target vormikan_docs \
                        >"$work/log" 2>&1 ||
                        fail "$what: the install's texts do not build from there: $(tail -n 5 "$work/log")"
                fi
            fi
            rm -rf "$work/plain-build" "$place/build"
        done
    }
    for_each_hostile_path hostile_configure
    note "each path is built in or refused, as its row says"
    ;;
manifest)
    if [ ! -e "$source/.git" ] || ! command -v git >/dev/null; then
        echo "skipped: $source is no git clone, so there is no list of git's to check MANIFEST against"
        exit 77
    fi
    diff <(git -C "$source" -c core.quotePath=false ls-files) "$source/MANIFEST" >&2 ||
        fail "MANIFEST does not name exactly the files git tracks (< git, > MANIFEST): run \"git ls-files > MANIFEST\""
    note "MANIFEST names the files git tracks"
    ;;
overlapping_labels)
    # The cases, one a line: a platform's row added to cmake/platforms.cmake
    # | the label that its name lies within or holds | the shorter of the
    # two, which "ctest -L" would take for both.
    while IFS='|' read -r row label short; do
        case "$row" in ''|'#'*) continue ;; esac
        rm -rf "$work/tree" "$work/build"
        copy_project "$source" "$work/tree"
        printf '%s\n' "$row" >> "$work/tree/cmake/platforms.cmake"
        status=0
        clean_env cmake -S "$work/tree" -B "$work/build" -D VORMIKAN_EXAMPLES=OFF \
            >"$work/configure.log" 2>&1 || status=$?
        [ "$status" -ne 0 ] || fail "a configure with the row \"$row\" succeeded"
        name=${row#vormikan_platform(}; name=${name%% *}
        long=$name; [ "$long" != "$short" ] || long=$label
        matches "$(tr -s ' \n' '  ' < "$work/configure.log")" \
            "the platform ($name and the label $label|$label and the label $name) overlap: \"ctest -L $short\" would run the tests labelled $long too" ||
            fail "a configure with the row \"$row\" did not name the overlap:"$'\n'"$(tail -n 20 "$work/configure.log")"
    done <<'CASES'
# A name that holds another platform's.
vormikan_platform(linux-arm64 SYSTEM Linux PRESET arm64 TOOLCHAIN aarch64-linux-gnu.cmake NEEDS aarch64_gcc MODULE linux_archive.cmake TARGET package PACKAGE "vormikan-<version>-linux-arm64.tar.gz" ARCH arm64 PROGRAM vormikan RUNNER qemu-user RUNNER_NEEDS qemu_aarch64)|linux|linux
# A name within a kind of test's label.
vormikan_platform(pack SYSTEM Linux PRESET release NEEDS dpkg_dev MODULE debian.cmake TARGET deb PACKAGE "vormikan_<version>_<arch>.deb" PROGRAM vormikan RUNNER none)|package|pack
CASES
    note "configure refuses platforms whose labels overlap"
    ;;
runner_needs)
    # The DOS program runs in DOSBox and the 64-bit ARM one under qemu-user:
    # each gone from PATH, as where its Debian package is not installed,
    # skips that package's test, naming it, before anything else it does
    # (its build, a fixture, is left out here). In a plain folder, where
    # Open Watcom, which the DOS package needs too, can work.
    make_plain_folder
    copy_project "$source" "$plain_folder/tree"
    clean_env cmake -S "$plain_folder/tree" -B "$plain_folder/build" >"$work/configure.log" 2>&1 ||
        fail "the build does not configure:"$'\n'"$(tail -n 20 "$work/configure.log")"
    path_without dosbox "$plain_folder/bin"
    rm -f "$plain_folder/bin/qemu-aarch64"
    (cd "$plain_folder/build" && PATH=$plain_folder/bin ctest -R '^package_(dos|arm64)$' -FS '.*' -V) \
        >"$work/ctest.log" 2>&1 || true
    for line in "skipped: dosbox: not installed (Debian package dosbox)" \
                "skipped: qemu-aarch64: not installed (Debian package qemu-user)"; do
        grep -qxF -- "$line" <<<"$(sed 's/^[0-9]*: //' "$work/ctest.log")" ||
            fail "the package test did not say \"$line\":"$'\n'"$(grep -E "^[0-9]+: skipped" "$work/ctest.log")"
    done
    [ "$(grep -cE 'Test +#.*\*\*\*Skipped' "$work/ctest.log")" -eq 2 ] ||
        fail "the two package tests were not both skipped:"$'\n'"$(tail -n 40 "$work/ctest.log")"
    note "a package test needs what runs its program"
    ;;
*)
    fail "unknown case $case"
    ;;
esac

#!/usr/bin/env bash
# scripts_test.sh CASE SOURCE TOOL
#
# The README's commands as users run them, each in a copy of SOURCE's
# project files (they build in the tree's own build/) that lies in a path
# with a space, a letter beyond ASCII and a "[1]" (lib.sh's
# combined_hostile_folder), with CDPATH exported. Where a real install or
# another user would be needed, stand-ins on PATH play apt-get, sudo,
# dpkg-query and id, and a compiler is missing by leaving it off PATH.
# TOOL is the suite's vormikan, whose listing scripts/run must write and
# nothing else.
#
#   run        scripts/run: standard output is the listing alone, with what
#              the script, apt and the build say on standard error; as root
#              it installs a missing make; as another user sudo asks for the
#              password on the terminal; without a terminal it names the
#              exact command and exits with 1, installing nothing
#   lock       scripts/run waits, saying so, while a release or another run
#              holds build/release, and two at once on a fresh tree both
#              write the listing; scripts/release stops at once while the
#              lock is held, and writes nothing through a link in the
#              folder; a SIGTERM, SIGINT or SIGHUP to either script alone
#              goes on to the cmake it started, which it waits for, and it
#              exits with 128 and the signal's number, a release leaving
#              no packages
#   check      scripts/check skips the configuration whose compiler is
#              missing and names it on its last line, the others passing;
#              with no compiler at all, it tests nothing, and fails
#   bench      bench/run.sh measures the same instructions whatever the
#              caller's locale and variables are
set -euo pipefail
. "$(dirname "$0")/lib.sh"
make_work_folder

case=$1 source=$2 tool=$3
copy=$work/$(combined_hostile_folder)/vormikan
copy_project "$source" "$copy"
export CDPATH=/tmp:.

# The stand-ins, in $bin, which is PATH for the scripts: a link to
# every program there is, but those given to make_path and those the
# stand-ins replace. What they were asked to do is logged in $work/log.
#   dpkg-query  a Debian package is installed unless $MISSING_PACKAGES names it
#   apt-get     prints as apt does, on standard output; "install" links the
#               programs of the packages it is given (make) into $bin
#   id          "id -u" is $STAND_IN_UID (0 unless set)
#   sudo        "sudo -n" needs a password; else sudo asks for one on the
#               terminal, as sudo does, and runs the command
make_path() {
    local program
    rm -rf "$bin"
    path_without apt-get "$bin"
    for program in sudo dpkg-query id "$@"; do
        rm -f "$bin/$program"
    done
    mkdir -p "$work/log"
    stand_in dpkg-query 'for package; do :; done
case " $MISSING_PACKAGES " in *" $package "*) printf "unknown ok not-installed" ;;
*) printf "install ok installed" ;; esac'
    stand_in apt-get 'printf "%s\n" "$*" >> "$STAND_IN_LOG/apt-get"
echo "Reading package lists... Done"
[ "$1" = install ] || exit 0
for package; do
    [ "$package" != make ] || ln -sf "'"$real_make"'" "$STAND_IN_BIN/make"
done'
    stand_in id '[ "$1" = -u ] && { echo "${STAND_IN_UID:-0}"; exit 0; }; exec "'"$real_id"'" "$@"'
    # As sudo does, it remembers the password for a while once given.
    stand_in sudo 'if [ ! -e "$STAND_IN_LOG/sudo-remembers" ]; then
    if [ "$1" = -n ]; then echo "sudo: a password is required" >&2; exit 1; fi
    exec 3<>/dev/tty || { echo "sudo: a terminal is required to read the password" >&2; exit 1; }
    printf "[sudo] password for you: " >&3
    read -r password <&3
    printf "asked, and was given %s\n" "$password" >> "$STAND_IN_LOG/sudo"
    touch "$STAND_IN_LOG/sudo-remembers"
fi
[ "$1" != -n ] || shift
exec "$@"'
}
real_make=$(command -v make) real_id=$(command -v id)
stand_in() {
    printf '#!/bin/sh\n%s\n' "$2" > "$bin/$1"
    chmod +x "$bin/$1"
}
# Not in the work folder, whose name has a space: CMake's Makefile
# generator cannot run a make whose path has one.
make_plain_folder
bin=$plain_folder/bin
export STAND_IN_LOG=$work/log STAND_IN_BIN=$bin

"$tool" > "$work/listing"

# run_script NAME COMMAND...: COMMAND in the copy, with the stand-ins' PATH,
# its output in $work/NAME.out and NAME.err; sets status.
run_script() {
    local name=$1
    shift
    status=0
    (cd "$copy" && PATH=$bin "$@") >"$work/$name.out" 2>"$work/$name.err" || status=$?
}
# listing_alone NAME WHAT: NAME's standard output is the listing, and
# nothing else.
listing_alone() {
    cmp -s "$work/listing" "$work/$1.out" ||
        fail "$2: standard output is not the listing alone:"$'\n'"$(diff <(cat "$work/listing") "$work/$1.out" | head -n 10)"
}

case "$case" in
run)
    # As root, with make missing: apt installs it, and says so on standard
    # error, as the build does.
    make_path make
    MISSING_PACKAGES=make run_script root scripts/run
    [ "$status" -eq 0 ] || fail "as root: scripts/run failed:"$'\n'"$(tail -n 20 "$work/root.err")"
    listing_alone root "as root"
    has_line "$work/log/apt-get" "install -y -qq make" || fail "as root: apt-get was not asked to install make"
    matches "$(cat "$work/root.err")" '^run: installing make$' &&
        matches "$(cat "$work/root.err")" '^Reading package lists' &&
        matches "$(cat "$work/root.err")" 'Build files have been written' ||
        fail "as root: standard error lacks what the script, apt and the build said:"$'\n'"$(head -n 20 "$work/root.err")"

    # Another user, on a terminal: sudo asks there for the password and
    # installs; standard output, which is not the terminal, is the listing.
    make_path make
    rm -f "$work/log/"*
    export COPY=$copy OUT=$work/user.out ERR=$work/user.err
    status=0
    printf 'secret\n' | PATH=$bin STAND_IN_UID=1000 MISSING_PACKAGES=make SHELL=/bin/sh \
        script -q -e -c 'cd "$COPY" && scripts/run > "$OUT" 2> "$ERR"' /dev/null > "$work/terminal" || status=$?
    [ "$status" -eq 0 ] || fail "on a terminal: scripts/run failed:"$'\n'"$(tail -n 20 "$work/user.err")"
    matches "$(cat "$work/terminal")" '\[sudo\] password for you:' ||
        fail "on a terminal: sudo did not ask there:"$'\n'"$(cat "$work/terminal")"
    has_line "$work/log/sudo" "asked, and was given secret" || fail "on a terminal: sudo was not given the password typed"
    has_line "$work/log/apt-get" "install -y -qq make" || fail "on a terminal: apt-get was not asked to install make"
    listing_alone user "on a terminal"

    # Another user, without a terminal: the exact command, exit status 1,
    # nothing installed and nothing built.
    make_path make
    rm -f "$work/log/"*
    status=0
    (cd "$copy" && PATH=$bin STAND_IN_UID=1000 MISSING_PACKAGES=make exec setsid -w scripts/run) \
        </dev/null >"$work/none.out" 2>"$work/none.err" || status=$?
    [ "$status" -eq 1 ] || fail "without a terminal: scripts/run ended with $status, not 1"
    [ "$(cat "$work/none.err")" = "run: not installed: make
run: to install them, run: sudo apt-get update && sudo apt-get install make" ] ||
        fail "without a terminal: scripts/run said:"$'\n'"$(cat "$work/none.err")"
    [ ! -s "$work/none.out" ] || fail "without a terminal: scripts/run wrote to standard output"
    [ ! -e "$work/log/apt-get" ] && [ ! -e "$work/log/sudo" ] || fail "without a terminal: something was installed"
    note "scripts/run writes the listing alone, and installs what it needs as the user may"
    ;;
lock)
    make_path
    build=$copy/build/release
    # Two at once on a fresh tree: both write the listing, one after the
    # other.
    (cd "$copy" && PATH=$bin exec scripts/run) >"$work/first.out" 2>"$work/first.err" & first=$!
    (cd "$copy" && PATH=$bin exec scripts/run) >"$work/second.out" 2>"$work/second.err" & second=$!
    wait "$first" || fail "the first of two runs at once failed:"$'\n'"$(tail -n 20 "$work/first.err")"
    wait "$second" || fail "the second of two runs at once failed:"$'\n'"$(tail -n 20 "$work/second.err")"
    listing_alone first "the first of two runs at once"
    listing_alone second "the second of two runs at once"
    # While something else holds the lock: run waits and says so, release
    # stops at once and writes nothing through a link in the folder.
    # hold_lock: holds the lock of build/release until $work/let-go exists,
    # and that of the file its link release.lock names, which an earlier
    # release took (and truncated in taking it).
    hold_lock() {
        rm -f "$work/held" "$work/let-go"
        flock "$build" flock "$work/target" \
            sh -c 'touch "$1/held"; while [ ! -e "$1/let-go" ]; do sleep 0.1; done' sh "$work" &
        holder=$!
        until [ -e "$work/held" ]; do sleep 0.1; done
    }
    printf 'not to be written\n' > "$work/target"
    ln -s "$work/target" "$build/release.lock"
    hold_lock
    (cd "$copy" && PATH=$bin exec scripts/run) >"$work/waiting.out" 2>"$work/waiting.err" & waiting=$!
    until has_line "$work/waiting.err" "run: waiting for the release or run that is building in build/release"; do
        kill -0 "$waiting" 2>/dev/null || fail "a run did not wait for the lock:"$'\n'"$(head -n 5 "$work/waiting.err")"
        sleep 0.1
    done
    touch "$work/let-go"
    wait "$holder"
    wait "$waiting" || fail "a run that waited failed:"$'\n'"$(tail -n 20 "$work/waiting.err")"
    listing_alone waiting "a run that waited"
    hold_lock
    run_script release scripts/release
    touch "$work/let-go"
    wait "$holder"
    [ "$(cat "$work/target")" = "not to be written" ] || fail "the release wrote through build/release/release.lock"
    [ "$status" -ne 0 ] || fail "a release ran while another held the lock"
    matches "$(cat "$work/release.err")" '^release: another release is being made in build/release' ||
        fail "a release that could not lock said:"$'\n'"$(cat "$work/release.err")"

    # A signal to the script's process alone, while a stand-in cmake runs
    # that writes packages as a release's would: it gets the signal, and
    # takes a while to end, which the script waits for. (The script is
    # started with SIGINT as it is at a terminal: a command started with
    # "&" ignores it.)
    rm -f "$bin/cmake"
    stand_in cmake 'mkdir -p build/release/packages && touch build/release/packages/SHA256SUMS
for signal in TERM INT HUP; do
    trap "echo got $signal >> \"$STAND_IN_LOG/cmake\"; sleep 0.5; echo ended >> \"$STAND_IN_LOG/cmake\"; exit 1" $signal
done
touch "$STAND_IN_LOG/cmake.started"
i=0
while [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
echo ran out >> "$STAND_IN_LOG/cmake"'
    for script in release run; do
        for signal in TERM INT HUP; do
            what="scripts/$script, given SIG$signal"
            rm -rf "$work/log/cmake" "$work/log/cmake.started" "$build/packages"
            (cd "$copy" && PATH=$bin exec env --default-signal=INT "scripts/$script") \
                >"$work/signal.out" 2>"$work/signal.err" & started=$!
            until [ -e "$work/log/cmake.started" ]; do
                kill -0 "$started" 2>/dev/null || fail "$what: the script ended before its cmake began:"$'\n'"$(tail -n 5 "$work/signal.err")"
                sleep 0.1
            done
            kill -s "$signal" "$started"
            status=0
            wait "$started" || status=$?
            [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "$what: it exited with $status"
            [ "$(cat "$work/log/cmake" 2>/dev/null)" = "got $signal"$'\n'"ended" ] ||
                fail "$what: its cmake was not given the signal, or not waited for:"$'\n'"$(cat "$work/log/cmake" 2>/dev/null)"
            [ "$script" = run ] || [ ! -e "$build/packages" ] || fail "$what: the release left packages"
        done
        # A signal at once, wherever in the script it lands: its cmake,
        # if it began, is stopped, and does not run on to its end.
        what="scripts/$script, given SIGTERM as it starts"
        rm -rf "$work/log/cmake" "$work/log/cmake.started" "$build/packages"
        (cd "$copy" && PATH=$bin exec env --default-signal=INT "scripts/$script") \
            >"$work/signal.out" 2>"$work/signal.err" & started=$!
        kill -s TERM "$started"
        status=0
        wait "$started" || status=$?
        [ "$status" -ne 0 ] || fail "$what: it exited with 0"
        ! grep -qx 'ran out' "$work/log/cmake" 2>/dev/null ||
            fail "$what: its cmake ran on to its end"
        [ "$script" = run ] || [ ! -e "$build/packages" ] || fail "$what: the release left packages"
    done
    rm -rf "$build/packages"
    note "runs and releases take build/release in turn, and pass a signal on"
    ;;
check)
    # clang++ is missing, and npm, which would fetch the browser tests'
    # packages; the other configurations run the tests of the tool itself.
    # Two packages are not installed, as dpkg-query says: apt installs them,
    # the one whose tool's row says so without what it recommends. JWasm is
    # missing too, so that a GoogleTest program's tests are skipped, and the
    # summary gives their reason, not the program's first line.
    make_path clang++ npm jwasm
    MISSING_PACKAGES="zip reprotest" run_script check env CMAKE_BUILD_PARALLEL_LEVEL=2 \
        CTEST_PARALLEL_LEVEL=2 scripts/check -D VORMIKAN_HOST_TESTS_ONLY=ON -D VORMIKAN_EXAMPLES=OFF
    last=$(tail -n 1 "$work/check.out")
    [ "$status" -eq 0 ] || fail "scripts/check failed ($last):"$'\n'"$(tail -n 30 "$work/check.out")"
    matches "$last" '^check: [1-9][0-9]* passed, 0 failed, [0-9]+ skipped; configurations skipped: cxx20-clang \(clang\+\+ not found\)$' ||
        fail "scripts/check ended with: $last"
    skips=$(grep '^  cxx98-gcc: jwasm_test\.' "$work/check.out") ||
        fail "scripts/check's summary names no skipped test of jwasm_test:"$'\n'"$(tail -n 30 "$work/check.out")"
    ! grep -qv ': JWasm is not installed: ' <<<"$skips" ||
        fail "scripts/check's summary gives another reason for jwasm_test's skips:"$'\n'"$skips"
    has_line "$work/log/apt-get" "install -y -qq zip" &&
        has_line "$work/log/apt-get" "install -y -qq --no-install-recommends reprotest" ||
        fail "scripts/check did not install the missing packages as their rows say:"$'\n'"$(cat "$work/log/apt-get" 2>/dev/null)"
    # With no compiler of any configuration, nothing is tested: the last
    # line says so, and the status is a failure's.
    make_path clang++ g++ npm
    run_script nothing scripts/check
    last=$(tail -n 1 "$work/nothing.out")
    [ "$status" -ne 0 ] || fail "scripts/check that tested nothing exited with 0 ($last)"
    matches "$last" '^check: 0 passed, 0 failed, 0 skipped; configurations skipped: cxx98-gcc \(g\+\+ not found\), cxx20-clang \(clang\+\+ not found\)' ||
        fail "scripts/check that tested nothing ended with: $last"
    # With --preset, that configuration alone; an unknown one is refused.
    run_script one scripts/check --preset cxx20-clang
    last=$(tail -n 1 "$work/one.out")
    [ "$status" -ne 0 ] && [ "$last" = "check: 0 passed, 0 failed, 0 skipped; configurations skipped: cxx20-clang (clang++ not found)" ] ||
        fail "scripts/check --preset cxx20-clang without clang++ ended ($status) with: $last"
    ! grep -q '^== cxx98-gcc' "$work/one.out" || fail "scripts/check --preset cxx20-clang ran cxx98-gcc too"
    # A name it does not know, or two of its names in one word.
    for preset in nosuch "cxx98-gcc cxx20-clang"; do
        run_script unknown scripts/check --preset "$preset"
        [ "$status" -eq 2 ] && matches "$(cat "$work/unknown.err")" '^check: --preset takes one of: cxx98-gcc ' ||
            fail "scripts/check --preset \"$preset\" ended ($status) with:"$'\n'"$(cat "$work/unknown.err")"
    done
    # The skipped tests of a JUnit report as CTest writes it: a GoogleTest
    # program's reason after its own lines, and a test whose output gives
    # none (blank lines, or no output), which the summary names as such.
    cat >"$work/junit.xml" <<'EOF_JUNIT'
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="(empty)"
	tests="4"
	failures="0"
	disabled="0"
	skipped="3"
	>
	<testcase name="given" classname="given" time="0.1" status="notrun">
		<skipped message="SKIP_RETURN_CODE=77"/>
		<system-out>Running main() from gmock_main.cc
skipped: fasm: not installed (Debian package fasm)
</system-out>
	</testcase>
	<testcase name="blank" classname="blank" time="0.1" status="notrun">
		<skipped message="SKIP_RETURN_CODE=77"/>
		<system-out>

</system-out>
	</testcase>
	<testcase name="silent" classname="silent" time="0.1" status="notrun">
		<skipped message="SKIP_RETURN_CODE=77"/>
	</testcase>
	<testcase name="ran" classname="ran" time="0.1" status="run">
		<system-out>skipped: nothing
</system-out>
	</testcase>
</testsuite>
EOF_JUNIT
    got=$(. "$copy/scripts/junit.sh" && junit_skipped "$work/junit.xml")
    expected=$'given: fasm: not installed (Debian package fasm)\nblank:\nsilent:'
    [ "$got" = "$expected" ] ||
        fail "junit_skipped read the report as:"$'\n'"$got"$'\n'"not as:"$'\n'"$expected"
    # A test of the copy's that skips saying nothing fails the run, named.
    printf '%s\n' 'add_test(NAME silent_skip COMMAND sh -c "exit 77")' \
        'set_tests_properties(silent_skip PROPERTIES SKIP_RETURN_CODE 77)' >>"$copy/tests/CMakeLists.txt.new"
    cat "$copy/tests/CMakeLists.txt" >>"$copy/tests/CMakeLists.txt.new"
    mv "$copy/tests/CMakeLists.txt.new" "$copy/tests/CMakeLists.txt"
    make_path clang++ npm jwasm
    run_script silent env CMAKE_BUILD_PARALLEL_LEVEL=2 CTEST_PARALLEL_LEVEL=2 scripts/check \
        --preset cxx98-gcc -D VORMIKAN_HOST_TESTS_ONLY=ON -D VORMIKAN_EXAMPLES=OFF
    last=$(tail -n 1 "$work/silent.out")
    [ "$status" -eq 1 ] && has_line "$work/silent.out" "  cxx98-gcc: silent_skip" &&
        matches "$last" '^check: [1-9][0-9]* passed, 0 failed, [0-9]+ skipped; skipped without a reason: cxx98-gcc: silent_skip$' ||
        fail "scripts/check with a test that skips without a reason ended ($status) with:"$'\n'"$(tail -n 12 "$work/silent.out")"
    note "scripts/check skips and names the configuration it cannot build, and fails where it tests nothing"
    ;;
bench)
    # In a fixed environment whatever the caller's: a UTF-8 locale,
    # variables of the caller's and a temporary folder with a long path, or
    # an environment with hardly anything.
    mkdir "$work/a temporary folder with a longer path [1]"
    (cd "$copy" && env LANG=C.UTF-8 LC_ALL=C.UTF-8 VORMIKAN_CALLER=1 \
        TMPDIR="$work/a temporary folder with a longer path [1]" bench/run.sh 2) \
        >"$work/rich.out" 2>&1 || fail "bench/run.sh failed:"$'\n'"$(tail -n 20 "$work/rich.out")"
    (cd "$copy" && env -i PATH="$PATH" HOME="$HOME" bench/run.sh 2) \
        >"$work/bare.out" 2>&1 || fail "bench/run.sh in a bare environment failed:"$'\n'"$(tail -n 20 "$work/bare.out")"
    rich=$(grep '^instructions  ' "$work/rich.out") bare=$(grep '^instructions  ' "$work/bare.out")
    [ -n "$rich" ] && [ "$rich" = "$bare" ] ||
        fail "the instructions measured depend on the caller's environment:"$'\n'"$rich"$'\n'"$bare"
    note "the benchmark measures in its own environment"
    ;;
*)
    fail "unknown case $case"
    ;;
esac

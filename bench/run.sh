#!/usr/bin/env bash
# Measures a release build of vormikan against cat of its saved output, and
# shows beside them the floor: the least a program can do to print the same
# bytes, one write(2) of them from a tiny static program built here.
#
#   - median wall time of each, with hyperfine (Debian package hyperfine);
#     without hyperfine, a rough figure from a shell loop, with no verdict;
#   - instructions of each under valgrind's callgrind, which counts the same
#     on a busy machine, and where the tool's go;
#   - peak memory of each (/usr/bin/time -v);
#   - the system calls of each that write its output, to a file and to a
#     pipe (strace, where it is installed);
#   - heap allocations: whether the tool's code calls an allocator at all,
#     and what memcheck counts for the whole process.
#
# The targets are ratios of vormikan to cat: wall time at most 1.10,
# instructions at most 1.90, and at most 2 write calls. The floor has no
# target. Every command is measured in one fixed environment, with the
# measuring tool itself started in it, so that neither program's start-up
# depends on the caller's locale or variables (cat sets its locale up from
# LANG and LC_*, which costs it more under a UTF-8 locale than under C),
# and with the same words whatever the caller's temporary folder: the
# length of the strings a process starts with moves its stack and so the
# instructions its start-up counts, so each program is run by a name of
# the same length from a folder whose path has the same length.
#
# Usage: bench/run.sh [RUNS]   (RUNS: timed runs of each command, default 1000)
# Builds in build/bench (or $VORMIKAN_BENCH_BUILD). A benchmark, not a test:
# it prints the figures and how they stand against the targets, and fails
# only when it cannot measure.
set -euo pipefail

here=$(CDPATH= cd -- "$(dirname -- "$0")/.." && pwd)
build=${VORMIKAN_BENCH_BUILD:-$here/build/bench}
runs=${1:-1000}

fixed_env=(env -i PATH=/usr/bin:/bin LC_ALL=C)
# fixed COMMAND...: COMMAND in the fixed environment, in the temporary folder
# (where valgrind would read a .valgrindrc, say, of the caller's folder).
fixed() { (cd "$work" && "${fixed_env[@]}" "$@"); }

# need PROGRAM PACKAGE: the path of PROGRAM, or the end of the run.
need() {
    command -v "$1" || {
        echo "bench/run.sh: $1 is not installed (Debian package $2)" >&2
        exit 1
    }
}
valgrind=$(need valgrind valgrind)
callgrind_annotate=$(need callgrind_annotate valgrind)
gnu_time=$(need /usr/bin/time time)
cc=$(need cc gcc)
hyperfine=$(command -v hyperfine || true)
strace=$(command -v strace || true)

mkdir -p "$build"
build=$(CDPATH= cd -- "$build" && pwd)
cmake --preset release -S "$here" -B "$build" >/dev/null
cmake --build "$build" --target vormikan >/dev/null
built=$build/vormikan
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")

# In /tmp, not $TMPDIR: the folder's path reaches every measured process,
# as the PWD that Debian's valgrind, a shell script, sets.
work=$(mktemp -d /tmp/vormikan-bench.XXXXXXXX)
trap 'rm -rf "$work"' EXIT
cp "$built" "$work/vormikan"
tool=./vormikan
saved=$work/saved.txt
"$built" > "$saved"
# The cat of the fixed PATH, so that the baseline is the same program
# whatever the caller's PATH finds first.
cat=$(fixed sh -c 'command -v cat')

# The floor: the saved bytes as an array, written by one write(2), then
# _exit, without stdio, in a program linked statically, so that it loads no
# shared library either.
floor=$work/floor
{
    echo '#include <unistd.h>'
    echo 'static const unsigned char listing[] = {'
    od -An -v -tx1 "$saved" | sed -E 's/ ([0-9a-f]{2})/0x\1,/g'
    echo '};'
    echo 'int main(void)'
    echo '{'
    echo '    _exit(write(1, listing, sizeof listing) == (ssize_t) sizeof listing ? 0 : 1);'
    echo '}'
} > "$floor.c"
"$cc" -static -O2 -o "$floor" "$floor.c" || {
    echo "bench/run.sh: cannot build the floor program, which needs the static C library (Debian package libc6-dev)" >&2
    exit 1
}
fixed ./floor | cmp -s - "$saved" || {
    echo "bench/run.sh: the floor program does not print the saved output" >&2
    exit 1
}

echo "vormikan benchmark, $(date -u +%Y-%m-%d)"
echo "  machine: $(uname -m), $(grep -m1 'model name' /proc/cpuinfo 2>/dev/null | sed 's/.*: //'), $(nproc) cores;" \
     "$(sed -n 's/^PRETTY_NAME=//p' /etc/os-release 2>/dev/null | tr -d '"'), $(getconf GNU_LIBC_VERSION 2>/dev/null || uname -s)"
echo "  vormikan: $built, the release preset, $("$cxx" --version | sed -n 1p)"
echo "  cat: $cat saved.txt, the saved output, $(wc -c < "$saved") bytes"
echo "  floor: one write(2) of the same bytes, then _exit: a static C program" \
     "(cc -static -O2, $("$cc" --version | sed -n 1p))"
echo "  every command, and the tool measuring it, runs in a temporary folder under:" \
     "${fixed_env[*]}"
echo

names=(vormikan cat floor)
# command_of NAME: sets cmd to the words of the command measured as NAME.
command_of() {
    case $1 in
        vormikan) cmd=("$tool") ;;
        cat) cmd=("$cat" saved.txt) ;;
        floor) cmd=(./floor) ;;
    esac
}

# batches BATCH COMMAND...: the time of one run, in nanoseconds, in each of
# 21 batches of BATCH runs; run in a shell of its own in the fixed
# environment.
batches() {
    local batch=$1 j start end
    shift
    for _ in $(seq 21); do
        start=$(date +%s%N)
        for ((j = 0; j < batch; j++)); do "$@" >/dev/null; done
        end=$(date +%s%N)
        echo $(( (end - start) / batch ))
    done
}

# median_seconds NAME: median wall time of one run of NAME, in seconds.
median_seconds() {
    local cmd
    command_of "$1"
    if [ -n "$hyperfine" ]; then
        fixed "$hyperfine" -N --warmup 50 --runs "$runs" --style none --output null \
            --export-csv "$work/hyperfine.csv" "$(printf '%q ' "${cmd[@]}")" \
            >/dev/null 2>"$work/hyperfine.log"
        awk -F, 'NR == 2 { print $4 }' "$work/hyperfine.csv"
    else
        # The median of 21 batches, each timed as a whole; the shell's fork
        # for every run is in the figure.
        fixed "$BASH" -c "$(declare -f batches); batches \"\$@\"" batches \
            $(( (runs + 20) / 21 )) "${cmd[@]}" |
            sort -n | awk 'NR == 11 { printf "%.9f\n", $1 / 1e9 }'
    fi
}

# instructions NAME: instructions callgrind counts for one run of NAME; its
# profile is left in $work/callgrind.NAME.
instructions() {
    local cmd
    command_of "$1"
    fixed "$valgrind" --tool=callgrind --callgrind-out-file="callgrind.$1" \
        "${cmd[@]}" >/dev/null 2>"$work/callgrind.log"
    awk '/^summary:/ { print $2 }' "$work/callgrind.$1"
}

# peak_kb NAME: maximum resident set size of one run of NAME.
peak_kb() {
    local cmd
    command_of "$1"
    fixed "$gnu_time" -v "${cmd[@]}" 2>"$work/time.log" >/dev/null
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.log"
}

# writes NAME TO: calls that write standard output in one run of NAME whose
# output goes to TO, file or pipe: write(2) and its kin, and the calls that
# copy into it from another file, as cat does into a file.
writes() {
    local cmd calls=write,writev,pwrite64,pwritev,pwritev2,sendfile,copy_file_range,splice
    command_of "$1"
    if [ "$2" = file ]; then
        fixed "$strace" -o "$work/strace.log" -e trace="$calls" "${cmd[@]}" > "$work/out.txt"
    else
        fixed "$strace" -o "$work/strace.log" -e trace="$calls" "${cmd[@]}" | "$cat" > /dev/null
    fi
    grep -cE '^((write|writev|pwrite64|pwritev2?|sendfile)\(1,|(copy_file_range|splice)\([0-9]+, [^,]+, 1,)' \
        "$work/strace.log" || true
}

# ratio A B: A / B to two places.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# verdict VALUE LIMIT: whether VALUE stays within LIMIT.
verdict() { awk -v v="$1" -v l="$2" 'BEGIN { print (v <= l ? "met" : "MISSED") }'; }
# thousands N: N with a comma between each three digits.
thousands() { sed -E ':a; s/([0-9])([0-9]{3})($|[^0-9])/\1,\2\3/; ta' <<< "$1"; }
# row MEASURE VORMIKAN CAT FLOOR RATIO TARGET: one line of the table.
row() { printf '%-24s %10s %10s %10s %6s  %s\n' "$@" | sed 's/ *$//'; }

declare -A wall count peak to_file to_pipe
for name in "${names[@]}"; do
    wall[$name]=$(median_seconds "$name")
    count[$name]=$(instructions "$name")
    peak[$name]=$(peak_kb "$name")
    if [ -n "$strace" ]; then
        to_file[$name]=$(writes "$name" file)
        to_pipe[$name]=$(writes "$name" pipe)
    fi
done

ms() { awk -v s="$1" 'BEGIN { printf "%.3f ms", s * 1000 }'; }
time_ratio=$(ratio "${wall[vormikan]}" "${wall[cat]}")
# Only hyperfine's figures can carry a verdict: the loop's overhead is
# more than either program's own time.
if [ -n "$hyperfine" ]; then
    time_target="1.10: $(verdict "$time_ratio" 1.10)"
else
    time_target="1.10: not judged without hyperfine"
fi
instruction_ratio=$(ratio "${count[vormikan]}" "${count[cat]}")

row measure vormikan cat floor ratio target
row "median wall time" "$(ms "${wall[vormikan]}")" "$(ms "${wall[cat]}")" \
    "$(ms "${wall[floor]}")" "$time_ratio" "$time_target"
row instructions "$(thousands "${count[vormikan]}")" "$(thousands "${count[cat]}")" \
    "$(thousands "${count[floor]}")" "$instruction_ratio" \
    "1.90: $(verdict "$instruction_ratio" 1.90)"
row "peak resident memory" "$(thousands "${peak[vormikan]}") KB" \
    "$(thousands "${peak[cat]}") KB" "$(thousands "${peak[floor]}") KB" "" ""
if [ -n "$strace" ]; then
    most=$(( to_file[vormikan] > to_pipe[vormikan] ? to_file[vormikan] : to_pipe[vormikan] ))
    row "write calls, file / pipe" "${to_file[vormikan]} / ${to_pipe[vormikan]}" \
        "${to_file[cat]} / ${to_pipe[cat]}" "${to_file[floor]} / ${to_pipe[floor]}" "" \
        "at most 2: $(verdict "$most" 2)"
else
    row "write calls, file / pipe" - - - "" \
        "not counted: strace is not installed (Debian package strace)"
fi
echo
echo "  ratio: vormikan / cat, which the targets judge; the floor has no target"
if [ -n "$hyperfine" ]; then
    echo "  wall time: median of $runs runs of each after 50 warm-up runs, hyperfine -N"
else
    echo "  wall time: median of $runs runs of each, rough: a shell loop, whose fork" \
         "for every run is in the figure; install hyperfine (Debian package" \
         "hyperfine) to measure it"
fi
echo "  instructions: valgrind --tool=callgrind, the whole process"
echo "  peak resident memory: /usr/bin/time -v"
if [ -n "$strace" ]; then
    echo "  write calls: calls that write standard output (write, writev, pwrite, sendfile," \
         "copy_file_range, splice), strace, into a file and into a pipe"
fi
echo

# functions [OPTION...]: the lines of callgrind_annotate for vormikan's run,
# one a function, without their paths.
functions() {
    "$callgrind_annotate" --auto=no --threshold=100 "$@" "$work/callgrind.vormikan" 2>/dev/null |
        awk '/file:function/ { on = 1; next } on && /^ *[0-9]/ { print "   ", $0 }' |
        sed -E 's| \[[^]]*\]$||; s|\./[^:]*/||'
}
echo "vormikan's instructions by function (callgrind), the top six:"
functions | awk 'NR <= 6'
echo "  and some with all they call: main, printf, the copying into the stdio buffer,"
echo "  the dynamic loader, the tables' computation:"
functions --inclusive=yes |
    awk '{ f = $0; sub(/[^:]*:/, "", f) }
         f ~ /^(main|__fprintf_chk|_IO_file_xsputn|_dl_start|build_crc(16|32)_table)([@(]|$)/ && !seen[f]++'
echo

echo "heap allocations:"
allocators=$(nm -D --undefined-only "$built" |
    awk '{ print $NF }' | grep -E '^(malloc|calloc|realloc|free|_Zn[wa]|posix_memalign|aligned_alloc)' || true)
if [ -z "$allocators" ]; then
    echo "  the tool's code calls no allocator (nm: none of malloc, calloc, realloc, new imported): met"
else
    echo "  the tool imports allocators: $allocators: MISSED"
fi
fixed "$valgrind" --tool=memcheck "$tool" 2>&1 >/dev/null |
    sed -n 's/.*total heap usage: /  whole process, memcheck: /p'
echo "  (what the C library allocates for itself, such as the buffer of standard output)"

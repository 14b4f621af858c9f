#!/usr/bin/env bash
# Measures a release build of vormikan against cat of its saved output, the
# least any program can do to print the same bytes:
#
#   - median wall time of both, with hyperfine (Debian package hyperfine),
#     and their ratio; without hyperfine, a rough figure from a shell loop,
#     which starts a process of its own for every run, with no verdict;
#   - instructions of both under valgrind's callgrind, which counts the same
#     on a busy machine, their ratio, and the tool's top functions;
#   - peak memory of both (/usr/bin/time -v);
#   - the tool's write system calls to a file and to a pipe (strace);
#   - heap allocations: whether the tool's code calls an allocator at all,
#     and what memcheck counts for the whole process.
#
# Usage: bench/run.sh [RUNS]   (RUNS: timed runs of each command, default 1000)
# Builds in build/bench (or $VORMIKAN_BENCH_BUILD). A benchmark, not a test:
# it prints the figures and how they stand against the targets, and fails
# only when it cannot measure.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${VORMIKAN_BENCH_BUILD:-$here/build/bench}
runs=${1:-1000}

cmake --preset release -S "$here" -B "$build" >/dev/null
cmake --build "$build" --target vormikan >/dev/null
tool=$build/vormikan

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
saved=$work/saved.txt
"$tool" > "$saved"
cat=$(command -v cat)

echo "vormikan benchmark, $(date -u +%Y-%m-%d), $(uname -m), $(nproc) cores,"
echo "  $(grep -m1 'model name' /proc/cpuinfo 2>/dev/null | sed 's/.*: //')"
echo "  output: $(wc -c < "$saved") bytes; tool: $tool"
echo

# ratio A B: A / B to two places.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# verdict VALUE LIMIT: whether VALUE stays within LIMIT.
verdict() { awk -v v="$1" -v l="$2" 'BEGIN { print (v <= l ? "met" : "MISSED") }'; }

# median_seconds COMMAND...: median wall time of one run, in seconds.
median_seconds() {
    if command -v hyperfine >/dev/null; then
        hyperfine -N --warmup 50 --runs "$runs" --style none --output null \
            --export-csv "$work/hyperfine.csv" "$*" >/dev/null 2>"$work/hyperfine.log"
        awk -F, 'NR == 2 { print $4 }' "$work/hyperfine.csv"
    else
        # Without hyperfine: the median of 21 batches, each timed as a whole.
        local batch=$(( (runs + 20) / 21 )) times=() i j start end
        for i in $(seq 21); do
            start=$(date +%s%N)
            for j in $(seq "$batch"); do "$@" >/dev/null; done
            end=$(date +%s%N)
            times+=("$(( (end - start) / batch ))")
        done
        printf '%s\n' "${times[@]}" | sort -n | awk 'NR == 11 { printf "%.9f\n", $1 / 1e9 }'
    fi
}

if command -v hyperfine >/dev/null; then
    echo "wall time, median of $runs runs (hyperfine):"
else
    echo "wall time, median of $runs runs (rough: a shell loop; install hyperfine, Debian package hyperfine, to measure it):"
fi
tool_time=$(median_seconds "$tool")
cat_time=$(median_seconds "$cat" "$saved")
time_ratio=$(ratio "$tool_time" "$cat_time")
# Only hyperfine's figures can carry a verdict: the loop's overhead is
# more than either program's own time.
if command -v hyperfine >/dev/null; then
    time_verdict="target 1.10: $(verdict "$time_ratio" 1.10)"
else
    time_verdict="target 1.10: not judged without hyperfine"
fi
printf '  vormikan %.3f ms, cat %.3f ms: ratio %s (%s)\n' \
    "$(awk -v s="$tool_time" 'BEGIN { print s * 1000 }')" \
    "$(awk -v s="$cat_time" 'BEGIN { print s * 1000 }')" \
    "$time_ratio" "$time_verdict"
echo

# instructions COMMAND...: instructions callgrind counts for one run.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" \
        >/dev/null 2>"$work/callgrind.log"
    awk '/^summary:/ { print $2 }' "$work/callgrind.out"
}

echo "instructions (valgrind --tool=callgrind):"
tool_instructions=$(instructions "$tool")
cp "$work/callgrind.out" "$work/callgrind.tool"
cat_instructions=$(instructions "$cat" "$saved")
instruction_ratio=$(ratio "$tool_instructions" "$cat_instructions")
echo "  vormikan $tool_instructions, cat $cat_instructions: ratio $instruction_ratio" \
     "(target 1.90: $(verdict "$instruction_ratio" 1.90))"
echo "  vormikan's top functions:"
callgrind_annotate "$work/callgrind.tool" 2>/dev/null |
    awk '/file:function/ { on = 1; next } on && /^ *[0-9]/ && n < 6 { print "   ", $0; ++n }' |
    sed -E 's| \[[^]]*\]$||; s|\./[^:]*/||'
echo

# peak_kb COMMAND...: maximum resident set size of one run.
peak_kb() {
    /usr/bin/time -v "$@" 2>"$work/time.log" >/dev/null
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.log"
}
echo "peak memory (maximum resident set size):"
echo "  vormikan $(peak_kb "$tool") KB, cat $(peak_kb "$cat" "$saved") KB"
echo

echo "write system calls of vormikan (strace):"
if command -v strace >/dev/null; then
    strace -o "$work/strace.file" -e trace=write "$tool" > "$work/out.txt"
    strace -o "$work/strace.pipe" -e trace=write "$tool" | "$cat" > /dev/null
    to_file=$(grep -c '^write(1,' "$work/strace.file" || true)
    to_pipe=$(grep -c '^write(1,' "$work/strace.pipe" || true)
    echo "  to a file: $to_file, to a pipe: $to_pipe" \
         "(target at most 2: $(verdict "$(( to_file > to_pipe ? to_file : to_pipe ))" 2))"
else
    echo "  strace is not installed (Debian package strace): not counted"
fi
echo

echo "heap allocations:"
allocators=$(nm -D --undefined-only "$tool" |
    awk '{ print $NF }' | grep -E '^(malloc|calloc|realloc|free|_Zn[wa]|posix_memalign|aligned_alloc)' || true)
if [ -z "$allocators" ]; then
    echo "  the tool's code calls no allocator (nm: none of malloc, calloc, realloc, new imported): met"
else
    echo "  the tool imports allocators: $allocators: MISSED"
fi
valgrind --tool=memcheck "$tool" 2>&1 >/dev/null |
    sed -n 's/.*total heap usage: /  whole process, memcheck: /p'
echo "  (what the C library allocates for itself, such as the buffer of standard output)"

#!/usr/bin/env bash
# readme_snippets_test.sh README LANGUAGE EXAMPLE
#
# Every code block of README in LANGUAGE (```asm, MASM's syntax; ```nasm)
# must stand in EXAMPLE line for line, so that what the README shows is
# what the DOS example runs.
set -euo pipefail

readme=$1
language=$2
example=$3
blocks=$(awk -v opening='```'"$language" '$0 == opening { on = 1; n++; next } /^```$/ { on = 0 } on { print n "\t" $0 }' "$readme")
[ -n "$blocks" ] || { echo "readme_snippets_test: no $language block in $readme" >&2; exit 1; }

status=0
for n in $(printf '%s\n' "$blocks" | cut -f1 | sort -un); do
    block=$(printf '%s\n' "$blocks" | awk -F '\t' -v n="$n" '$1 == n { sub(/^[^\t]*\t/, ""); print }')
    # Whether the block's lines follow each other somewhere in the example.
    if ! awk -v block="$block" '
        BEGIN { count = split(block, want, "\n") }
        { line[NR] = $0 }
        END {
            for (start = 1; start + count - 1 <= NR; start++) {
                for (i = 1; i <= count && line[start + i - 1] == want[i]; i++) {}
                if (i > count) exit 0
            }
            exit 1
        }' "$example"; then
        echo "readme_snippets_test: $language block $n of $readme is not in $example:" >&2
        printf '%s\n' "$block" >&2
        status=1
    fi
done
exit $status

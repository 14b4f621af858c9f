#!/usr/bin/env bash
# readme_snippets_test.sh README LANGUAGE EXAMPLE
#
# Every code block of README in LANGUAGE (```asm, MASM's syntax; ```nasm;
# ```fasm) must stand in EXAMPLE line for line, so that what the README
# shows is what the DOS example runs.
#
# readme_snippets_test.sh assemble README ASSEMBLER LANGUAGE TOOL MACROS
#
# The README's blocks in LANGUAGE, one after the other in program.asm, as a
# user pastes them, beside the tables that TOOL writes (crc_tables.inc),
# assembled with the README's own command line for ASSEMBLER (a line of a
# ```sh block whose command is ASSEMBLER), its folder of the macros
# (/usr/local/share/vormikan) given as MACROS: the tables' bytes at the
# start of PROGRAM.COM must be those that NASM makes of the README's NASM
# blocks with the README's NASM command, and where LANGUAGE is nasm, every
# byte must be.
set -euo pipefail

# blocks_of README LANGUAGE: each ```LANGUAGE block's lines, each after its
# block's number and a tab.
blocks_of() {
    awk -v opening='```'"$2" '$0 == opening { on = 1; n++; next } /^```$/ { on = 0 } on { print n "\t" $0 }' "$1"
}

if [ "$1" = assemble ]; then
    here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)
    . "$here/lib.sh"
    readme=$2 assembler=$3 language=$4 tool=$5 macros=$6
    make_work_folder
    "$tool" > "$work/listing.txt" || fail "vormikan failed"
    tail -n +2 "$work/listing.txt" > "$work/crc_tables.inc"

    # assemble_as_readme ASSEMBLER LANGUAGE FOLDER: FOLDER/PROGRAM.COM, from
    # the README's LANGUAGE blocks with its command line for ASSEMBLER.
    assemble_as_readme() {
        local name=$1 language=$2 folder=$3 line words word command=()
        line=$(awk '/^```sh$/ { on = 1; next } /^```$/ { on = 0 } on' "$readme" |
               grep -E "^([A-Z]+=[^ ]+ )*$name " | head -n 1) ||
            fail "the README gives no command line for $name"
        command -v "$name" >/dev/null || fail "$name is not on PATH"
        read -ra words <<<"$line"
        for word in "${words[@]}"; do
            word=${word//\/usr\/local\/share\/vormikan/"$macros"}
            command+=("$word")
        done
        mkdir -p "$folder"
        cp "$work/crc_tables.inc" "$folder/"
        blocks_of "$readme" "$language" | cut -f2- > "$folder/program.asm"
        [ -s "$folder/program.asm" ] || fail "no $language block in $readme"
        (cd "$folder" && env "${command[@]}") > "$folder/out.txt" 2>&1 ||
            fail "$name did not take the README's $language blocks with: $line"$'\n'"$(cat "$folder/out.txt")"
        [ -f "$folder/PROGRAM.COM" ] || fail "$line wrote no PROGRAM.COM"
    }
    assemble_as_readme nasm nasm "$work/nasm"
    assemble_as_readme "$assembler" "$language" "$work/$assembler"
    tables=1536
    [ "$(wc -c < "$work/nasm/PROGRAM.COM")" -gt $tables ] || fail "NASM's program is no more than the tables"
    [ "$(wc -c < "$work/$assembler/PROGRAM.COM")" -gt $tables ] || fail "$assembler's program is no more than the tables"
    cmp -n $tables "$work/nasm/PROGRAM.COM" "$work/$assembler/PROGRAM.COM" ||
        fail "$assembler's tables differ from NASM's"
    if [ "$language" = nasm ]; then
        cmp "$work/nasm/PROGRAM.COM" "$work/$assembler/PROGRAM.COM" ||
            fail "$assembler made other bytes than NASM of the same blocks"
    fi
    note "$assembler assembles the README's $language blocks with the README's command, the tables as NASM's"
    exit 0
fi

readme=$1
language=$2
example=$3
blocks=$(blocks_of "$readme" "$language")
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

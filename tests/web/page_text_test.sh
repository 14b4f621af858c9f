#!/usr/bin/env bash
# page_text_test.sh CMAKE SOURCE
#
# write_text.cmake's parts for the web page, run on SOURCE/web/index.html.in
# as the build runs it: the listing escaped for HTML, byte for byte; the
# footer's link to the home page only where one is set, escaped; the two
# include files, the listing without its first line; and a failure that
# says why where the listing or a README block is missing.
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
make_work_folder
cmake=$1 source=$2
status=0
# A case that fails says so, and the others still run.
fail() { echo "page_text_test: $*" >&2; status=1; }

# write_page OUTPUT README [LISTING=FILE] [VORMIKAN_HOMEPAGE=VALUE]: the page,
# written as the build does, with release facts of the test's own.
write_page() {
    local output=$1 readme=$2 listing=() homepage=""
    shift 2
    for setting in "$@"; do
        case "$setting" in
        LISTING=*) listing=(-D "$setting") ;;
        VORMIKAN_HOMEPAGE=*) homepage=${setting#*=} ;;
        esac
    done
    cat > "$output.facts" <<FACTS
set(PROJECT_NAME [==[vormikan]==])
set(PROJECT_VERSION [==[9.8]==])
set(PROJECT_DESCRIPTION [==[a test's description]==])
set(VORMIKAN_HOMEPAGE [==[$homepage]==])
set(VORMIKAN_MAINTAINER [==[Someone <someone@localhost>]==])
set(VORMIKAN_RELEASE_DATE [==[2030-01-02]==])
set(VORMIKAN_RELEASE_YEAR [==[2030]==])
set(VORMIKAN_RELEASE_MONTH [==[January]==])
set(VORMIKAN_SOURCE_DATE_EPOCH [==[1893542400]==])
FACTS
    "$cmake" "${listing[@]}" -D "FACTS=$output.facts" \
        -D "INPUT=$source/web/index.html.in" -D "OUTPUT=$output" -D LINE_ENDS=LF \
        -D "README=$readme" -P "$source/cmake/write_text.cmake"
}
# The listing's text between <pre ... id="listing" ...> and </pre>, with
# the line end that sed gives every line it prints.
shown_listing() { sed -n '/id="listing"/,/<\/pre>/p' "$1" | sed '1s/^[^>]*>//; $s/<\/pre>.*$//'; }

# A listing with what HTML must escape, a tab, semicolons and no line end.
printf 'VORMIKAN <9.8> & "co"\n\n\tdw 00000h ; a;b\n; 20h' > "$work/listing.txt"
printf 'VORMIKAN &lt;9.8&gt; &amp; &quot;co&quot;\n\n\tdw 00000h ; a;b\n; 20h' > "$work/escaped.txt"

# Each case: name, home page setting, the footer's text that must be there
# (a fixed string), and one that must not.
while IFS='|' read -r name homepage present absent; do
    page=$work/$name.html
    write_page "$page" "$source/README.md" "LISTING=$work/listing.txt" "VORMIKAN_HOMEPAGE=$homepage" ||
        { fail "$name: write_text.cmake failed"; continue; }
    cmp -s <(shown_listing "$page") <(cat "$work/escaped.txt"; echo) ||
        fail "$name: the page's listing is not the listing escaped: $(shown_listing "$page" | head -c 200)"
    footer=$(sed -n '/<footer>/,/<\/footer>/p' "$page")
    grep -qF -- "$present" <<<"$footer" || fail "$name: the footer lacks: $present"
    ! grep -qF -- "$absent" <<<"$footer" || fail "$name: the footer has: $absent"
done <<'CASES'
no home page|| href="vormikan-9.8.tar.gz">vormikan-9.8.tar.gz</a>|http
a home page|https://vormikan.test/a?b=1&c=<2>| Its home page is <a href="https://vormikan.test/a?b=1&amp;c=&lt;2&gt;">https://vormikan.test/a?b=1&amp;c=&lt;2&gt;</a>.|&c=<
CASES

# The page's include files: the listing from line 2 on, semicolons and
# all, with LF and with CR LF, and no line end after the last line, as the
# listing has none.
printf '\n\tdw 00000h ; a;b\n; 20h' > "$work/tables.expected.LF"
printf '\r\n\tdw 00000h ; a;b\r\n; 20h' > "$work/tables.expected.CRLF"
for ends in LF CRLF; do
    if ! "$cmake" -D "INPUT=$work/listing.txt" -D "OUTPUT=$work/tables.$ends" -D "LINE_ENDS=$ends" \
            -D SKIP_LINES=1 -P "$source/cmake/write_text.cmake"; then
        fail "the include file with $ends: write_text.cmake failed"
    elif ! cmp -s "$work/tables.expected.$ends" "$work/tables.$ends"; then
        fail "the include file with $ends is not the listing from line 2 on: $(od -c "$work/tables.$ends")"
    fi
done

# Failures: no listing given; a README without the nasm block the page shows.
sed '/^```nasm$/,/^```$/d' "$source/README.md" > "$work/README.md"
while IFS='|' read -r name readme setting message; do
    if write_page "$work/$name.html" "$readme" "$setting" > "$work/$name.log" 2>&1; then
        fail "$name: write_text.cmake did not fail"
    elif ! grep -qF -- "$message" <<<"$(tr -s ' \n' ' ' < "$work/$name.log")"; then
        fail "$name: write_text.cmake did not say \"$message\": $(cat "$work/$name.log")"
    fi
    [ ! -e "$work/$name.html" ] || fail "$name: a page was written all the same"
done <<CASES
no listing|$source/README.md|VORMIKAN_HOMEPAGE=|holds the listing, but LISTING is not set
no nasm block|$work/README.md|LISTING=$work/listing.txt|has no code block for VORMIKAN_README_NASM_HTML_1
CASES

[ "$status" -eq 0 ] && echo "page_text_test: the page's listing, footer, include files and failures as expected"
exit "$status"

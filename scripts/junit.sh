# Sourced by scripts/check: what a CTest JUnit report says.

# junit_counts FILE: "TESTS FAILURES SKIPPED" of a CTest JUnit report.
junit_counts() {
    sed -n '/<testsuite/,/>/p' "$1" | tr '\t\n' '  ' |
        sed -n 's/.* tests="\([0-9]*\)".* failures="\([0-9]*\)".* skipped="\([0-9]*\)".*/\1 \2 \3/p'
}
# junit_skipped FILE: "NAME: REASON" for each test the report says was not
# run, the reason being the line of its output that starts with "skipped: "
# (a GoogleTest program prints its own lines first), else its first line;
# "NAME:" alone where its output has no line that is not empty.
junit_skipped() {
    awk '
        /<testcase / { match($0, /name="[^"]*"/); name = substr($0, RSTART + 6, RLENGTH - 7)
                       skipped = /status="notrun"/; output = 0; next }
        skipped && /<system-out>/ { output = 1; reason = ""; sub(/.*<system-out>/, "") }
        output { last = sub(/<\/system-out>.*/, "")
                 if (reason == "" || ($0 ~ /^skipped: / && reason !~ /^skipped: /)) reason = $0
                 if (last) { sub(/^skipped: /, "", reason); sub(/^[ \t\r]+$/, "", reason)
                             print name ":" (reason == "" ? "" : " " reason)
                             skipped = 0; output = 0 } }
        skipped && /<\/testcase>/ { print name ":"; skipped = 0 }
    ' "$1" | sed 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&apos;/'"'"'/g; s/&amp;/\&/g'
}

#!/usr/bin/env bash
# reprotest_test.sh SOURCE PLATFORMS
#
# The release of a clean copy of SOURCE's project files (not the work tree,
# with its build folders), made twice by reprotest, the reproducible-builds
# project's tool, which varies between the two builds what a user's machine
# varies, and compares what they made with diffoscope: every package must
# be the same, byte for byte. PLATFORMS (PLATFORM=PACKAGE, the platforms
# whose tools are here) are the packages the release must have made, each
# named as packages.table gives it.
#
# It varies all that reprotest can vary here without changing the machine:
# the build path, the time (faketime), the time zone, the locale, the umask,
# the home folder, the kernel's name and ASLR, the number of CPUs, PATH and
# the environment, ZIPOPT and EMCC_CFLAGS among its variables (both read by
# the zips' tools), and the order in which the file system lists a folder
# (disorderfs). Not varied, and said so: the user
# and group, and the domain and host names, which reprotest can change only
# through sudo and a change to the system (a user of its own, the host's
# name).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
make_work_folder
# reprotest's testbed answers with paths split at spaces, so that it cannot
# build in a folder whose path holds one: the copy, its results and
# reprotest's own temporary folders go into a plain folder.
make_plain_folder
work=$plain_folder

source=$1 platforms=${2-}
copy_project "$source" "$work/vormikan"

variations=-user_group,-domain_host
note "not varied: user_group and domain_host, which need sudo and a change to the system"
status=0
mkdir "$work/tmp"
(cd "$work" && TMPDIR="$work/tmp" reprotest \
    --vary="$variations" --vary='environment.variables+=ZIPOPT=-0;EMCC_CFLAGS=-O0' \
    --diffoscope diffoscope --store-dir "$work/out" \
    -c scripts/release "$work/vormikan" 'build/release/packages/*') >"$work/reprotest.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "reprotest found the release not reproducible ($status):"$'\n'"$(tail -n 60 "$work/reprotest.log")"
grep -qx 'Reproduction successful' "$work/reprotest.log" ||
    fail "reprotest did not say the release reproduced:"$'\n'"$(tail -n 30 "$work/reprotest.log")"

# What both builds made: a package for each platform whose tools are here,
# and the source archive, with their SHA256SUMS.
packages=$work/out/control/source-root/build/release/packages
[ -f "$packages/SHA256SUMS" ] || fail "the release under reprotest made no SHA256SUMS"
(cd "$packages" && sha256sum --strict --quiet -c SHA256SUMS) || fail "sha256sum does not accept its SHA256SUMS"
read_changelog "$source/CHANGELOG"
expected=vormikan-$version.tar.gz
for pair in ${platforms//;/ }; do
    package=$(package_file "${pair%%=*}" "${pair#*=}")
    expected+=" $package"
done
for package in $expected; do
    [ -f "$packages/$package" ] || fail "the release under reprotest made no $package"
done
note "the release is the same, byte for byte, whatever reprotest varied: $(ls "$packages" | tr '\n' ' ')"

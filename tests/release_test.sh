#!/usr/bin/env bash
# release_test.sh STEP BUILD SOURCE CONSUMER PACKAGE
#
# What a user gets from the Linux release: BUILD is a build folder of the
# release preset that made its Debian package (the linux_build fixture),
# from the sources SOURCE, PACKAGE its file name as the build gives it
# (cmake/platforms.cmake), with <version> for this script to fill in, which
# must be packages.table's. Each step checks one thing and fails with a
# message:
#
#   install            "cmake --install" into a DESTDIR installs the files
#                      of the Debian package, the tool runs from there, and
#                      the uninstall target with that DESTDIR leaves it empty
#   uninstall          the uninstall target removes what the install put
#                      there and nothing else, in a table of cases: folders
#                      and files that were there before, a user's file in a
#                      folder the install made, a DESTDIR given at install
#                      and not at uninstall, or another one, a prefix that
#                      is a dangling symbolic link; then each path of
#                      hostile_paths.table as a prefix and as a DESTDIR; a
#                      file it cannot remove; an install of one component
#                      after a whole one; packaging from the same folder,
#                      whose installs are never taken for a user's
#   debian             the .deb's control fields, Installed-Size as
#                      dpkg-gencontrol computes it over the unpacked package
#   tmpfs              the .deb built on a tmpfs is the same, byte for byte
#   deb_tools          the deb target, without dpkg-shlibdeps,
#                      dpkg-gencontrol or dpkg-deb on PATH, stops naming
#                      their Debian package and makes no package (in a
#                      build folder of its own)
#   future_date        a CHANGELOG entry dated after today: the release
#                      command refuses it and leaves no packages, the deb
#                      target warns
#   hardening          the shipped program has the protections of Debian's
#                      hardening flags
#   lintian            Debian's package checker accepts the .deb
#   manual             groff renders the manual page without a warning
#   find_package       the project CONSUMER builds against the unpacked
#                      package and against BUILD itself, and the package's
#                      version file takes only what it should
#   parallel_consumer  CONSUMER built with Make and with Ninja at -j keeps a
#                      right include file every time
#
# The tools are on PATH.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
make_work_folder

step=$1 build=$2 source=$3 consumer=$4 package=$5

read_changelog "$source/CHANGELOG"
deb=$build/$(package_file linux "$package")
[ -f "$deb" ] || fail "no $deb"
# A native package: for the build machine's architecture.
arch=$(dpkg --print-architecture)

# The files of the Debian package (packages.table: NAME:CONTENT:MODE),
# under its prefix /usr.
installed_files=$(package_row linux members | tr ' ' '\n' | sed -n 's|^usr/\([^:]*\):.*$|\1|p' |
    LC_ALL=C sort)
[ -n "$installed_files" ] || fail "packages.table lists no files of the Debian package"

# check_banner PROGRAM: the program runs and names this version first, as
# the README's sample output shows its banner.
check_banner() {
    local banner expected
    "$1" > "$work/banner" || true
    banner=$(sed -n 1p "$work/banner")
    expected=$(sed -n '/^VORMIKAN /{p;q}' "$source/README.md")
    [ "$banner" = "$expected" ] || fail "$1 begins with \"$banner\", not \"$expected\""
    case "$banner" in "VORMIKAN $version  "?*) ;; *) fail "the banner names no $version" ;; esac
}

# tree FOLDER: every file, folder and link under FOLDER, with its mode,
# and the SHA-256 of every file's bytes.
tree() {
    (cd "$1" && find . -printf '%M %p%l\n' | LC_ALL=C sort &&
        find . -type f -exec sha256sum {} + | LC_ALL=C sort)
}

# from_package FOLDER: the Debian package's files unpacked under FOLDER, its
# prefix FOLDER/usr.
from_package() {
    dpkg-deb -x "$deb" "$1"
}

case "$step" in
install)
    destdir=$work/destdir
    prefix=/opt/vormikan-test
    DESTDIR=$destdir cmake --install "$build" --prefix "$prefix" >/dev/null
    actual=$(cd "$destdir" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    expected=$(sed "s|^|${prefix#/}/|" <<<"$installed_files")
    [ "$actual" = "$expected" ] ||
        fail "installed files:"$'\n'"$actual"$'\n'"expected:"$'\n'"$expected"
    [ -x "$destdir$prefix/bin/vormikan" ] || fail "bin/vormikan is not executable"
    check_banner "$destdir$prefix/bin/vormikan"
    DESTDIR=$destdir cmake --build "$build" --target uninstall >/dev/null
    # The DESTDIR itself, which the install made, goes too.
    left=$([ ! -e "$destdir" ] || (cd "$destdir" && find . -mindepth 1))
    [ -z "$left" ] || fail "the uninstall left what the install made:"$'\n'"$left"
    ;;
uninstall)
    # The cases, one a line: what | set up the DESTDIR root $d before the
    # install | DESTDIR at install (- none, else a folder under $d) | the
    # prefix | DESTDIR at uninstall | whether the uninstall succeeds (yes,
    # no, or after-failed-install: the install fails, and the uninstall of
    # what it began succeeds) | what must be left, as the tree before the
    # install, files' bytes and all (before), or the installed files, which
    # an uninstall with the install's DESTDIR then removes (installed),
    # checked under $d.
    while IFS='|' read -r what setup install_destdir prefix uninstall_destdir succeeds left; do
        case "$what" in ''|'#'*) continue ;; esac
        d=$work/case && rm -rf "$d" && mkdir -p "$d"
        (cd "$d" && eval "$setup")
        tree "$d" > "$work/before"
        to() { [ "$1" = - ] && echo "" || echo "$d/$1"; }
        install_status=0
        DESTDIR=$(to "$install_destdir") cmake --install "$build" --prefix "$d$prefix" \
            >"$work/install.log" 2>&1 || install_status=$?
        status=0
        DESTDIR=$(to "$uninstall_destdir") cmake --build "$build" --target uninstall \
            >"$work/uninstall.log" 2>&1 || status=$?
        case "$succeeds" in
        yes)
            [ "$install_status" -eq 0 ] || fail "$what: the install failed:"$'\n'"$(cat "$work/install.log")"
            [ "$status" -eq 0 ] || fail "$what: the uninstall failed:"$'\n'"$(tail -n 20 "$work/uninstall.log")" ;;
        after-failed-install)
            [ "$install_status" -ne 0 ] || fail "$what: the install succeeded"
            [ "$status" -eq 0 ] || fail "$what: the uninstall after the failed install failed:"$'\n'"$(tail -n 20 "$work/uninstall.log")"
            contains "$(tr -s ' \n' '  ' < "$work/uninstall.log")" "did not end" ||
                fail "$what: the uninstall does not say that the install did not end:"$'\n'"$(tail -n 20 "$work/uninstall.log")" ;;
        *)
            [ "$status" -ne 0 ] || fail "$what: the uninstall succeeded" ;;
        esac
        tree "$d" > "$work/after"
        case "$left" in
        before) diff "$work/before" "$work/after" >&2 || fail "$what: the uninstall did not leave things as they were" ;;
        installed)
            [ -f "$(to "$install_destdir")$d$prefix/bin/vormikan" ] || fail "$what: the refused uninstall removed files"
            DESTDIR=$(to "$install_destdir") cmake --build "$build" --target uninstall >/dev/null ;;
        esac
    done <<'CASES'
# Into a fresh prefix and out again: nothing left.
a fresh prefix||-|/p|-|yes|before
# Folders there already, one with a file of someone else's: all of it stays.
folders and a file there before|mkdir -p p/share/man/man1 p/bin && echo other > p/share/man/man1/other.1|-|/p|-|yes|before
# Installed into a DESTDIR, uninstalled without one: the DESTDIR's files go, the prefix's stay.
a DESTDIR at install, none at uninstall|mkdir -p p/bin && echo mine > p/bin/vormikan|stage|/p|-|yes|before
# Another DESTDIR at uninstall: refused, nothing removed.
another DESTDIR at uninstall|mkdir -p stage other|stage|/p|other|no|installed
# A prefix that is a dangling symbolic link: the install fails, and the link stays.
a prefix that is a dangling link|ln -s nowhere p|-|/p|-|after-failed-install|before
# A ".." right after a link, in the DESTDIR and in the prefix: the file
# system goes up from where the link leads, and so does the uninstall; a
# file of the user's where the text would go stays.
a ".." after a link in the DESTDIR|mkdir -p y/deep "x/dd$d/usr/local/bin" && ln -s ../y/deep x/lnk && echo mine > "x/dd$d/usr/local/bin/vormikan"|x/lnk/../dd|/usr/local|-|yes|before
a ".." after a link in the prefix|mkdir -p y/deep a/pre/bin && ln -s ../y/deep a/lnk && echo mine > a/pre/bin/vormikan|-|/a/lnk/../pre|-|yes|before
# A DESTDIR whose parent the install made: both go.
a DESTDIR in a new folder||new/dd|/p|-|yes|before
# A "\" in the prefix and in the DESTDIR, which CMake's install takes for
# a "/" where it makes a folder: all of the install goes there, and all of
# it is removed.
a "\" in the prefix||-|/a\b/p|-|yes|before
a "\" in the DESTDIR||x\y/dd|/p|-|yes|before
# A file where the install makes a folder: the install fails half way, and
# the uninstall removes what it wrote, and keeps the file.
a file where a folder goes|mkdir -p p/share/cmake && echo mine > p/share/cmake/vormikan|-|/p|-|after-failed-install|before
CASES

    # What a user changes between the install and the uninstall, a case a
    # line: what | the change, in the install's prefix $p | what the
    # uninstall must name as kept. Every file of the user's stays, byte for
    # byte, and every file the install wrote goes (the SHA-256 of each
    # right after the install, as sha256sum gives it).
    while IFS='|' read -r what change kept; do
        case "$what" in ''|'#'*) continue ;; esac
        d=$work/changed && rm -rf "$d" && mkdir -p "$d"
        p=$d/p
        cmake --install "$build" --prefix "$p" >/dev/null
        (cd "$d" && find . -type f -exec sha256sum {} + | LC_ALL=C sort) > "$work/installed"
        (cd "$d" && eval "$change")
        (cd "$d" && find . -type f -exec sha256sum {} + | LC_ALL=C sort) |
            LC_ALL=C comm -23 - "$work/installed" > "$work/users"
        [ -s "$work/users" ] || fail "$what: the change made no file of the user's"
        status=0
        cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || status=$?
        [ "$status" -eq 0 ] || fail "$what: the uninstall failed:"$'\n'"$(tail -n 20 "$work/uninstall.log")"
        (cd "$d" && sha256sum --quiet -c "$work/users") >&2 || fail "$what: the uninstall changed a file of the user's"
        # An installed file's path that now leads through a link leads to
        # a file of the user's.
        while read -r hash file; do
            file=${file#./}
            [ "$(realpath -m "$d/$file")" = "$(realpath "$d")/$file" ] || continue
            [ "$( { sha256sum < "$d/$file"; } 2>/dev/null | cut -d' ' -f1)" != "$hash" ] ||
                fail "$what: the uninstall left $file as it was installed"
        done < "$work/installed"
        has_line "$work/uninstall.log" "-- Keeping $p/$kept: not the file that was installed" ||
            fail "$what: the uninstall does not name $kept as kept:"$'\n'"$(tail -n 20 "$work/uninstall.log")"
    done <<'CASES'
# A folder replaced by a link to a folder of the user's, with files of the
# installed files' names, one of them a copy of the installed one.
a folder replaced by a link|mkdir mine && cp p/share/vormikan/write_tables.cmake mine/ && echo mine > mine/include_masm_tables.inc && rm -r p/share/vormikan && ln -s ../../mine p/share/vormikan|share/vormikan/write_tables.cmake
# An installed file replaced by one of the user's.
a file replaced|echo mine > p/share/vormikan/write_tables.cmake|share/vormikan/write_tables.cmake
# An installed file replaced by a link to one of the user's.
a file replaced by a link|echo mine > mine.txt && rm p/bin/vormikan && ln -s ../../mine.txt p/bin/vormikan|bin/vormikan
CASES
    # A file that a user put into a folder the install made, between the
    # install and the uninstall, stays, and so does the folder.
    d=$work/user-file && mkdir -p "$d"
    DESTDIR=$d cmake --install "$build" --prefix /p >/dev/null
    printf 'mine\n' > "$d/p/share/vormikan/mine.txt"
    DESTDIR=$d cmake --build "$build" --target uninstall >/dev/null
    [ "$(cat "$d/p/share/vormikan/mine.txt" 2>/dev/null)" = mine ] ||
        fail "the uninstall removed a user's file in a folder the install made"
    [ ! -e "$d/p/share/vormikan/write_tables.cmake" ] && [ ! -e "$d/p/bin" ] ||
        fail "the uninstall left what the install put there"

    # The paths of hostile_paths.table, each once in a prefix, with a
    # user's file put into every folder the install made, and once in a
    # DESTDIR (relative, from the folder the install runs in, where the row
    # says so), with a look-alike folder beside it that a glob of the
    # folder's name would take for it, full of someone else's files. Every installed file goes, every
    # user's file stays, and a folder goes only where nothing else is left
    # in it; a path with a ";" or a line feed is refused before anything is
    # installed.
    hostile_case() {
        local d=$work/hostile what="$hostile_name ($hostile_folder)" folder made status
        rm -rf "$d" && mkdir -p "$d/run"
        tree "$d" > "$work/before"
        # In the prefix.
        status=0
        (cd "$d/run" && cmake --install "$build" --prefix "$d/$hostile_folder/p") \
            >"$work/install.log" 2>&1 || status=$?
        if hostile_refuses install; then
            [ "$status" -ne 0 ] || fail "$what: an install into such a prefix succeeded"
            # CMake wraps a long message where the path's length puts it.
            matches "$(tr -s '\n ' '  ' < "$work/install.log")" 'holds a ";" or a' ||
                fail "$what: the refused install does not say why:"$'\n'"$(cat "$work/install.log")"
            status=0
            (cd "$d/run" && DESTDIR=$d/$hostile_folder cmake --install "$build" --prefix /p) \
                >"$work/install.log" 2>&1 || status=$?
            [ "$status" -ne 0 ] || fail "$what: an install into such a DESTDIR succeeded"
            tree "$d" > "$work/after"
            diff "$work/before" "$work/after" >&2 || fail "$what: a refused install installed something"
            return
        fi
        [ "$status" -eq 0 ] || fail "$what: the install failed:"$'\n'"$(cat "$work/install.log")"
        made=$(LC_ALL=C comm -13 <(cut -d' ' -f2- "$work/before" | LC_ALL=C sort) \
            <(cd "$d" && find . -type d | LC_ALL=C sort))
        while IFS= read -r folder; do
            printf 'mine\n' > "$d/$folder/mine.txt"
        done <<<"$made"
        status=0
        cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || status=$?
        [ "$status" -eq 0 ] || fail "$what: the uninstall failed:"$'\n'"$(tail -n 20 "$work/uninstall.log")"
        while IFS= read -r file; do
            [ ! -e "$d/$hostile_folder/p/$file" ] || fail "$what: the uninstall left $file"
        done <<<"$installed_files"
        while IFS= read -r folder; do
            [ "$(cat "$d/$folder/mine.txt" 2>/dev/null)" = mine ] ||
                fail "$what: the uninstall removed a user's file in $folder"
        done <<<"$made"
        # In a DESTDIR, given as the install was given it at the uninstall
        # too, with nothing of a user's: everything goes, the look-alike
        # stays.
        rm -rf "$d" && mkdir -p "$d/run"
        destdir=$d/$hostile_folder
        [ "$hostile_relative" = no ] || destdir=$hostile_folder
        if [ -n "$hostile_look_alike" ]; then
            while IFS= read -r file; do
                folder=$d/$hostile_look_alike/p/$(dirname "$file")
                mkdir -p "$folder"
                printf 'not vormikan'"'"'s\n' > "$folder/other.txt"
            done <<<"$installed_files"
        fi
        tree "$d" > "$work/before"
        (cd "$d/run" && DESTDIR=$destdir cmake --install "$build" --prefix /p) >"$work/install.log" 2>&1 ||
            fail "$what: the install into a DESTDIR failed:"$'\n'"$(cat "$work/install.log")"
        [ "$hostile_relative" = no ] || [ -f "$d/run/$hostile_folder/p/bin/vormikan" ] ||
            fail "$what: the relative DESTDIR was not taken from the folder the install ran in"
        DESTDIR=$destdir cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 ||
            fail "$what: the uninstall from the DESTDIR failed:"$'\n'"$(tail -n 20 "$work/uninstall.log")"
        tree "$d" > "$work/after"
        diff "$work/before" "$work/after" >&2 || fail "$what: the uninstall from the DESTDIR did not leave things as they were"
    }
    for_each_hostile_path hostile_case

    # A file it installed that the uninstall cannot remove (a mount point,
    # as root; in a folder that is not writable, as another user): it names
    # it, fails, keeps the record, and removes the rest once it can.
    d=$work/stuck && mkdir -p "$d"
    DESTDIR=$d cmake --install "$build" --prefix /p >/dev/null
    stuck=$d/p/share/vormikan/write_tables.cmake
    release_stuck() { :; }
    if [ "$(id -u)" -ne 0 ]; then
        chmod a-w "$d/p/share/vormikan"
        release_stuck() { chmod u+w "$d/p/share/vormikan"; }
    elif mount --bind "$stuck" "$stuck" 2>/dev/null; then
        release_stuck() { umount "$stuck"; }
    else
        stuck=
        note "skipped the file that cannot be removed: root may remove any file, and mount --bind was refused"
    fi
    if [ -n "$stuck" ]; then
        on_exit release_stuck
        status=0
        cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || status=$?
        release_stuck
        release_stuck() { :; }
        [ "$status" -ne 0 ] || fail "an uninstall that could not remove a file succeeded"
        log=$(tr -s ' \n' '  ' < "$work/uninstall.log")
        contains "$log" "could not be removed:" && contains "$log" " $stuck " ||
            fail "the uninstall does not name the file it could not remove:"$'\n'"$(tail -n 20 "$work/uninstall.log")"
        [ -f "$build/install_record.txt" ] || fail "the failed uninstall removed its record"
    fi
    cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 ||
        fail "the uninstall, once it could remove every file, failed:"$'\n'"$(tail -n 20 "$work/uninstall.log")"
    [ ! -e "$d/p" ] || fail "the uninstall, once it could remove every file, left:"$'\n'"$(cd "$d" && find p)"

    # One at a time: while the lock of the folder's installs and uninstalls
    # is held (the fcntl lock that CMake's file(LOCK) takes, held here by a
    # cmake of the test's own), an install and then an uninstall wait,
    # saying so, and change nothing until it is let go.
    cat > "$work/hold.cmake" <<'HOLD'
file(LOCK "${LOCK}" GUARD PROCESS)
file(TOUCH "${WORK}/held")
while(NOT EXISTS "${WORK}/let-go")
    execute_process(COMMAND sleep 0.1)
endwhile()
HOLD
    d=$work/lock && mkdir -p "$d"
    for who in install uninstall; do
        rm -f "$work/held" "$work/let-go"
        cmake -D "LOCK=$build/install_record.lock" -D "WORK=$work" -P "$work/hold.cmake" & holder=$!
        on_exit "kill $holder 2>/dev/null"
        until [ -e "$work/held" ]; do
            kill -0 "$holder" 2>/dev/null || fail "the test could not hold the lock"
            sleep 0.1
        done
        tree "$d" > "$work/before"
        if [ "$who" = install ]; then
            DESTDIR=$d cmake --install "$build" --prefix /p >"$work/waiting.log" 2>&1 & waiting=$!
        else
            DESTDIR=$d cmake --build "$build" --target uninstall >"$work/waiting.log" 2>&1 & waiting=$!
        fi
        until contains "$(cat "$work/waiting.log")" "Waiting for the install or uninstall that is running from $build"; do
            kill -0 "$waiting" 2>/dev/null || fail "the $who did not wait for the lock:"$'\n'"$(tail -n 20 "$work/waiting.log")"
            sleep 0.1
        done
        tree "$d" > "$work/after"
        diff "$work/before" "$work/after" >&2 || fail "the $who changed files while another held the lock"
        touch "$work/let-go"
        wait "$holder"
        wait "$waiting" || fail "the $who that waited failed:"$'\n'"$(tail -n 20 "$work/waiting.log")"
    done
    [ ! -e "$d/p" ] || fail "the install and uninstall that waited left:"$'\n'"$(cd "$d" && find p)"

    # An install that stops half way, killed or on a full file system: the
    # uninstall says the install did not end, removes what it wrote and
    # keeps the user's file beside it. A file it cannot tell from a user's
    # (one the install was writing when it stopped) it names, failing, and
    # once that is gone, it ends with 0.
    # undo_stopped_install WHAT ROOT: the uninstall of the install into
    # DESTDIR=ROOT, prefix /p, with the user's file ROOT/p/mine.txt.
    undo_stopped_install() {
        local what=$1 root=$2 status file
        grep -qx 'complete=no' "$build/install_record.txt" ||
            fail "$what: the install's record does not say that it did not end"
        status=0
        DESTDIR=$root cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || status=$?
        if [ "$status" -ne 0 ]; then
            contains "$(tr -s ' \n' '  ' < "$work/uninstall.log")" "may be files it was writing when it stopped" ||
                fail "$what: the uninstall failed:"$'\n'"$(tail -n 20 "$work/uninstall.log")"
            while IFS= read -r file; do
                [ -f "$file" ] || fail "$what: the uninstall named $file, which is not there"
                rm -f "$file"
            done < <(sed -n 's/^-- Keeping \(.*\): not the file that was installed, and not there before it: .*$/\1/p' \
                "$work/uninstall.log")
            DESTDIR=$root cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 ||
                fail "$what: the uninstall, once the named files were gone, failed:"$'\n'"$(tail -n 20 "$work/uninstall.log")"
        fi
        contains "$(tr -s ' \n' '  ' < "$work/uninstall.log")" "did not end" ||
            fail "$what: the uninstall does not say that the install did not end"
        [ "$(cat "$root/p/mine.txt" 2>/dev/null)" = mine ] || fail "$what: the uninstall removed the user's file"
        left=$(cd "$root" && find . ! -path ./p/mine.txt ! -path . ! -path ./p)
        [ -z "$left" ] || fail "$what: the uninstall left what the install wrote:"$'\n'"$left"
    }
    # Killed once its first file is there: stopped then, to be sure it has
    # not ended, then killed.
    d=$work/killed
    for attempt in 1 2 3 4 5; do
        rm -rf "$d" && mkdir -p "$d/p" && printf 'mine\n' > "$d/p/mine.txt"
        DESTDIR=$d cmake --install "$build" --prefix /p --strip >/dev/null 2>&1 & installer=$!
        while [ ! -e "$d/p/bin/vormikan" ] && kill -0 "$installer" 2>/dev/null; do sleep 0.01; done
        kill -STOP "$installer" 2>/dev/null || true
        ended=no
        ! grep -qx 'complete=yes' "$build/install_record.txt" || ended=yes
        kill -KILL "$installer" 2>/dev/null || true
        wait "$installer" || true
        [ "$ended" = yes ] || break
        DESTDIR=$d cmake --build "$build" --target uninstall >/dev/null
    done
    [ "$ended" = no ] || fail "five installs in a row ended before they could be killed"
    undo_stopped_install "an install killed half way" "$d"
    # On a file system too small for it, as root.
    if [ "$(id -u)" -ne 0 ]; then
        note "skipped the install onto a full file system: mounting a small tmpfs needs root"
    else
        make_plain_folder
        d=$plain_folder/full
        mkdir -p "$d"
        if mount -t tmpfs -o size=40k tmpfs "$d" 2>"$work/mount.log"; then
            on_exit "umount '$d'"
            mkdir -p "$d/p" && printf 'mine\n' > "$d/p/mine.txt"
            if DESTDIR=$d cmake --install "$build" --prefix /p >"$work/install.log" 2>&1; then
                fail "an install onto a full file system succeeded"
            fi
            undo_stopped_install "an install onto a full file system" "$d"
        else
            note "skipped the install onto a full file system: a tmpfs cannot be mounted here: $(cat "$work/mount.log")"
        fi
    fi

    # A build folder whose record cannot be written (not writable, as
    # another user; mounted read-only, as root): the install stops before
    # it installs anything, naming the folder.
    d=$work/unwritable && mkdir -p "$d"
    release_build() { :; }
    unwritable=yes
    if [ "$(id -u)" -ne 0 ]; then
        chmod a-w "$build"
        release_build() { chmod u+w "$build"; }
    elif mount --bind "$build" "$build" 2>/dev/null && mount -o remount,bind,ro "$build" 2>/dev/null; then
        release_build() { umount "$build"; }
    else
        ! mountpoint -q "$build" || umount "$build"
        unwritable=no
    fi
    if [ "$unwritable" = yes ]; then
        on_exit release_build
        status=0
        DESTDIR=$d/dd cmake --install "$build" --prefix /p >"$work/install.log" 2>&1 || status=$?
        release_build
        release_build() { :; }
        [ "$status" -ne 0 ] || fail "an install from a build folder that cannot be written succeeded"
        contains "$(tr -s ' \n' '  ' < "$work/install.log")" "cannot be installed from $build: the record" ||
            fail "the install from a build folder that cannot be written does not name it:"$'\n'"$(cat "$work/install.log")"
        [ ! -e "$d/dd" ] || fail "the install from a build folder that cannot be written installed:"$'\n'"$(cd "$d" && find dd)"
    else
        note "skipped the build folder that cannot be written: root may write any folder, and mount --bind was refused"
    fi

    # A record of an earlier version, which names the files and folders
    # without the DESTDIR and without their bytes: undone as it was, a
    # changed file too.
    d=$work/earlier && mkdir -p "$d"
    DESTDIR=$d cmake --install "$build" --prefix /p >/dev/null
    printf 'changed\n' > "$d/p/share/vormikan/write_tables.cmake"
    { printf 'vormikan install record\ncomponent=\ndestdir=%s\ndestdir_given=%s\nprefix=/p\n' "$d" "$d"
      (cd "$d" && find . -type f | sed 's/^\./file=/')
      (cd "$d" && find p -type d | LC_ALL=C sort -r | sed 's/^/folder=\//'); } > "$build/install_record.txt"
    cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 ||
        fail "the uninstall of an earlier version's record failed:"$'\n'"$(tail -n 20 "$work/uninstall.log")"
    [ ! -e "$d/p" ] || fail "the uninstall of an earlier version's record left:"$'\n'"$(cd "$d" && find p)"

    # An install of one component after a whole one: the uninstall refuses,
    # naming both, and removes nothing; a whole install there again is then
    # removed whole.
    d=$work/component && mkdir -p "$d"
    cmake --install "$build" --prefix "$d/whole" >/dev/null
    cmake --install "$build" --prefix "$d/part" --component vormikan_development >/dev/null
    tree "$d" > "$work/before"
    status=0
    cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || status=$?
    [ "$status" -ne 0 ] || fail "the uninstall after a component's install succeeded"
    log=$(tr -s ' \n' '  ' < "$work/uninstall.log")
    contains "$log" "component vormikan_development alone, into $d/part" &&
        contains "$log" "the last whole install went into $d/whole" ||
        fail "the refused uninstall does not say where both installs went:"$'\n'"$log"
    tree "$d" > "$work/after"
    diff "$work/before" "$work/after" >&2 || fail "the refused uninstall removed something"
    cmake --install "$build" --prefix "$d/part" >/dev/null
    cmake --build "$build" --target uninstall >/dev/null
    [ ! -e "$d/part" ] || fail "the whole install after a component's left:"$'\n'"$(cd "$d" && find part)"
    [ -x "$d/whole/bin/vormikan" ] || fail "the uninstall of one install removed another's files"

    # Packaging from the same folder changes nothing the uninstall reads,
    # and the deb target's installs into its staging folder are not taken
    # for a user's: with no install of the user's, the uninstall removes
    # nothing.
    d=$work/manifest && mkdir -p "$d"
    DESTDIR=$d cmake --install "$build" --prefix /p >/dev/null
    cp "$build/install_record.txt" "$work/record.txt"
    cmake --build "$build" --target deb >/dev/null
    cmp -s "$work/record.txt" "$build/install_record.txt" || fail "the deb target changed the install's record"
    DESTDIR=$d cmake --build "$build" --target uninstall >/dev/null
    [ ! -e "$d/p" ] || fail "the uninstall after packaging left what the install made"
    cmake --build "$build" --target deb >/dev/null
    staged=$(cd "$build" && find deb -type f | LC_ALL=C sort)
    if cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1; then
        fail "an uninstall with nothing installed but the deb target's staging succeeded"
    fi
    matches "$(cat "$work/uninstall.log")" 'nothing was installed from this folder' ||
        fail "an uninstall after packaging alone said:"$'\n'"$(tail -n 20 "$work/uninstall.log")"
    [ "$(cd "$build" && find deb -type f | LC_ALL=C sort)" = "$staged" ] ||
        fail "the uninstall removed files of the deb target's staging"
    ;;
debian)
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = vormikan ] || fail "Package is not vormikan"
    [ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
    [ "$(field Architecture)" = "$arch" ] || fail "Architecture is not $arch"
    matches "$(field Maintainer)" '^[^<]+ <[^@> ]+@[^> ]+>$' ||
        fail "Maintainer is not a name and an address: $(field Maintainer)"
    description=$(field Description)
    summary=$(head -n 1 <<<"$description")
    [ -n "$summary" ] && [ ${#summary} -le 80 ] || fail "the one-line description: \"$summary\""
    [ "$(tail -n +2 <<<"$description" | grep -c '^ [^ ]')" -ge 2 ] || fail "no long description"
    # Exactly the C library, which dpkg-shlibdeps works out.
    depends=$(field Depends)
    matches "$depends" '^libc6( \(>= [0-9.]+\))?$' || fail "Depends is \"$depends\", not the C library alone"
    homepage=$(field Homepage)
    [ -z "$homepage" ] || ! matches "$homepage" 'example\.(org|com)' || fail "Homepage is a placeholder: $homepage"
    # Installed-Size as dpkg-gencontrol computes it over the package's
    # files as dpkg-deb unpacks them, with a control file of the test's own.
    from_package "$work/root"
    mkdir "$work/debian"
    printf 'Source: vormikan\nMaintainer: test <test@localhost>\n\nPackage: vormikan\nArchitecture: any\nDescription: test\n' \
        > "$work/debian/control"
    size=$(cd "$work" && dpkg-gencontrol -cdebian/control "-l$source/CHANGELOG" \
        -fdebian/files -Proot -O | sed -n 's/^Installed-Size: //p')
    [ -n "$size" ] || fail "dpkg-gencontrol gives no Installed-Size for the unpacked package"
    [ "$(field Installed-Size)" = "$size" ] ||
        fail "Installed-Size is $(field Installed-Size), not $size, as dpkg-gencontrol computes it over the unpacked package"
    ;;
tmpfs)
    # The Debian package built on a tmpfs is the one built here, byte for
    # byte: no field of it depends on the file system it was staged on.
    mkdir "$work/tmpfs"
    mount -t tmpfs -o size=256m tmpfs "$work/tmpfs" 2>"$work/mount.log" ||
        { echo "skipped: a tmpfs cannot be mounted here: $(cat "$work/mount.log")"; exit 77; }
    on_exit "umount \"\$work/tmpfs\""
    copy_project "$source" "$work/tmpfs/vormikan"
    (cd "$work/tmpfs/vormikan" && cmake --preset release && cmake --build build/release --target deb) \
        >"$work/tmpfs.log" 2>&1 || fail "the Debian package on a tmpfs failed:"$'\n'"$(tail -n 20 "$work/tmpfs.log")"
    built=$work/tmpfs/vormikan/build/release/$(basename "$deb")
    cmp -s "$deb" "$built" ||
        fail "the Debian package built on a tmpfs differs: Installed-Size $(dpkg-deb -f "$built" Installed-Size) there, $(dpkg-deb -f "$deb" Installed-Size) here"
    ;;
deb_tools)
    # A build of its own, whose package the missing tools must stop.
    folder=$work/build
    cmake --preset release -S "$source" -B "$folder" >/dev/null
    cmake --build "$folder" --target vormikan vormikan_docs >/dev/null
    # PATH: every program there is but one of dpkg's.
    for missing in dpkg-shlibdeps dpkg-gencontrol dpkg-deb; do
        bin=$work/bin-$missing
        path_without "$missing" "$bin"
        status=0
        PATH=$bin cmake --build "$folder" --target deb >"$work/deb.log" 2>&1 || status=$?
        [ "$status" -ne 0 ] || fail "the deb target without $missing succeeded"
        matches "$(tr -s ' \n' '  ' < "$work/deb.log")" "but $missing is not on PATH: install the Debian package dpkg-dev" ||
            fail "the deb target without $missing did not name the package:"$'\n'"$(tail -n 20 "$work/deb.log")"
        [ -z "$(find "$folder" -maxdepth 1 -name '*.deb')" ] || fail "the deb target without $missing made a package"
    done
    ;;
future_date)
    # A CHANGELOG entry dated tomorrow (UTC), in a copy of the project's
    # files: the release command refuses it, by scripts/release and by the
    # release target alike, naming the date, and leaves no packages, not
    # even an earlier release's; the deb target of a build warns, and makes
    # its package.
    tree=$work/vormikan
    copy_project "$source" "$tree"
    tomorrow=$(date -u -d tomorrow +%Y-%m-%d)
    { printf 'vormikan (%s) unstable; urgency=medium\n\n  * Dated after today.\n\n' "$version.1"
      printf ' -- The vormikan developers <vormikan@example.org>  %s\n\n' \
          "$(LC_ALL=C date -u -d "$tomorrow" '+%a, %d %b %Y 00:00:00 +0000')"
      cat "$source/CHANGELOG"; } > "$tree/CHANGELOG.new"
    mv "$tree/CHANGELOG.new" "$tree/CHANGELOG"
    # An earlier release's packages, as the release folder holds them.
    earlier=$tree/build/release/packages
    for how in script target; do
        mkdir -p "$earlier" && printf 'an earlier release\n' > "$earlier/SHA256SUMS"
        release_by "$how" "$tree" "$work/release.log"
        [ "$status" -ne 0 ] || fail "a release dated $tomorrow was made ($how)"
        contains "$(tr -s ' \n' '  ' < "$work/release.log")" "the release date, $tomorrow (the newest CHANGELOG entry's), is after today" ||
            fail "a release dated $tomorrow did not say why it stopped ($how):"$'\n'"$(tail -n 20 "$work/release.log")"
        [ ! -e "$earlier" ] || fail "a release refused for its date left the earlier release's packages ($how)"
        [ ! -e "$tree/build/release/packages.incomplete" ] || fail "a release refused for its date began packaging ($how)"
    done
    cmake --build "$tree/build/release" --target deb >"$work/deb.log" 2>&1 ||
        fail "the deb target of a build dated $tomorrow failed:"$'\n'"$(tail -n 20 "$work/deb.log")"
    contains "$(tr -s ' \n' '  ' < "$work/deb.log")" "The release date, $tomorrow (the newest CHANGELOG entry's), is after today" ||
        fail "the deb target of a build dated $tomorrow gave no warning:"$'\n'"$(tail -n 20 "$work/deb.log")"
    read_changelog "$tree/CHANGELOG"
    [ -f "$tree/build/release/$(package_file linux)" ] ||
        fail "the deb target of a build dated $tomorrow made no package"
    ;;
hardening)
    # What Debian's hardening flags leave in a program, read from the
    # packaged one: fortified calls (_FORTIFY_SOURCE), a stack protector,
    # full RELRO (a GNU_RELRO segment and BIND_NOW) and a position
    # independent executable.
    from_package "$work/root"
    program=$work/root/usr/bin/vormikan
    symbols=$(objdump -T "$program")
    matches "$symbols" '__(fprintf|printf)_chk' || fail "no fortified call: _FORTIFY_SOURCE is off"
    matches "$symbols" '__stack_chk_fail' || fail "no stack protector"
    matches "$(readelf -lW "$program")" 'GNU_RELRO' || fail "no RELRO segment"
    matches "$(readelf -dW "$program")" 'BIND_NOW|FLAGS.*NOW' || fail "no BIND_NOW: RELRO is partial"
    matches "$(readelf -hW "$program")" 'Type: *DYN' || fail "not a position independent executable"
    ! matches "$(readelf -SW "$program")" '\.comment' || fail "the program keeps .comment"
    ;;
lintian)
    # Lintian refuses to run as root unless told it may.
    as_root=()
    [ "$(id -u)" -ne 0 ] || as_root=(--allow-root)
    # Its own temporary files in the test's folder, which goes at the end.
    mkdir "$work/tmp"
    TMPDIR=$work/tmp lintian "${as_root[@]}" --fail-on error,warning -EvIL +pedantic "$deb" ||
        fail "lintian rejects the package"
    ;;
manual)
    page=$build/doc/vormikan.1
    [ -f "$page" ] || fail "$page was not made"
    warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || fail "groff failed: $warnings"
    [ -z "$warnings" ] || fail "groff warns:"$'\n'"$warnings"
    for section in NAME SYNOPSIS DESCRIPTION OUTPUT "CRC MODELS" "EXIT STATUS" DOS FILES EXAMPLES "SEE ALSO"; do
        matches "$(cat "$page")" "^\.SH \"?$section\"?$" || fail "no $section section"
    done
    matches "$(cat "$page")" "^\.TH VORMIKAN 1 .*\"vormikan $version\"" ||
        fail "the title line does not name version $version"
    ;;
find_package)
    from_package "$work/root"
    prefix=$work/root/usr
    # configure FOLDER REQUEST [WHERE]: configures CONSUMER, which asks for
    # vormikan REQUEST (a version, or nothing), in FOLDER, against the
    # package (or the build folder WHERE).
    configure() {
        local where=(-D CMAKE_PREFIX_PATH="$prefix")
        [ -z "${3:-}" ] || where=(-D vormikan_DIR="$3")
        mkdir -p "$1/src"
        sed "s/find_package(vormikan REQUIRED)/find_package(vormikan $2 REQUIRED)/" \
            "$consumer/CMakeLists.txt" > "$1/src/CMakeLists.txt"
        cmake -S "$1/src" -B "$1/build" "${where[@]}" >"$1/log" 2>&1
    }
    # Same major version: what is asked for up to the installed one.
    next_major=$(( ${version%%.*} + 1 ))
    previous_major=$(( ${version%%.*} - 1 ))
    while read -r request accepted; do
        if configure "$work/request-$request" "$request"; then result=yes; else result=no; fi
        [ "$result" = "$accepted" ] ||
            fail "find_package(vormikan $request) with $version installed: accepted $result, expected $accepted"
    done <<EOF
$version yes
${version%%.*} yes
$previous_major.9 no
$next_major.0 no
EOF
    # build_once FOLDER: builds the consumer there and prints the include
    # file's time.
    build_once() {
        cmake --build "$1" >"$work/log" 2>&1 ||
            fail "the consumer does not build:"$'\n'"$(cat "$work/log")"
        stat -c %Y.%y "$1/crc_tables.inc"
    }
    "$prefix/bin/vormikan" > "$work/listing" || fail "the packaged vormikan failed"
    tail -n +2 "$work/listing" > "$work/expected"
    for where in package build; do
        folder=$work/consumer-$where
        if [ "$where" = package ]; then configure "$folder" "" ; else configure "$folder" "" "$build"; fi ||
            fail "the consumer does not configure against the $where:"$'\n'"$(cat "$folder/log")"
        first=$(build_once "$folder/build")
        cmp -s "$work/expected" "$folder/build/crc_tables.inc" ||
            fail "against the $where, the consumer's crc_tables.inc is not the listing without its banner"
        sleep 1
        [ "$(build_once "$folder/build")" = "$first" ] || fail "against the $where, a second build wrote crc_tables.inc again"
    done
    touch "$prefix/bin/vormikan"
    [ "$(build_once "$work/consumer-package/build")" != "$first" ] ||
        fail "a newer vormikan did not write crc_tables.inc again"
    ;;
parallel_consumer)
    from_package "$work/root"
    prefix=$work/root/usr
    # A vormikan that writes slowly, as a loaded machine may: the runs that
    # a parallel make starts overlap for sure.
    real=$prefix/bin/vormikan.real
    mv "$prefix/bin/vormikan" "$real"
    printf '#!/bin/sh\n"%s" > "$0.out.$$" || exit 1\nhead -c 100 "$0.out.$$"\nsleep 0.3\ntail -c +101 "$0.out.$$"\nrm -f "$0.out.$$"\n' \
        "$real" > "$prefix/bin/vormikan"
    chmod +x "$prefix/bin/vormikan"
    "$real" > "$work/listing"
    tail -n +2 "$work/listing" > "$work/expected"
    for generator in "Unix Makefiles" Ninja; do
        folder=$work/$(printf '%s' "$generator" | tr -c 'A-Za-z\n' '-')
        program=$(command -v make)
        [ "$generator" = Ninja ] && program=$(command -v ninja)
        cmake -S "$consumer" -B "$folder" -G "$generator" -D CMAKE_MAKE_PROGRAM="$program" \
            -D CMAKE_PREFIX_PATH="$prefix" -D VORMIKAN_CONSUMER_PARALLEL=ON \
            >"$work/log" 2>&1 || fail "the consumer does not configure with $generator:"$'\n'"$(cat "$work/log")"
        for round in 1 2 3 4 5; do
            # An old include file, and a vormikan newer than it, as after an
            # upgrade: every round must replace the file.
            printf 'old\n' > "$folder/crc_tables.inc"
            touch -d '2000-01-01' "$folder/crc_tables.inc"
            touch "$prefix/bin/vormikan"
            cmake --build "$folder" --parallel 16 >"$work/log" 2>&1 ||
                fail "$generator, round $round: the build failed:"$'\n'"$(cat "$work/log")"
            [ -f "$folder/crc_tables.inc" ] || fail "$generator, round $round: crc_tables.inc is gone"
            cmp -s "$work/expected" "$folder/crc_tables.inc" ||
                fail "$generator, round $round: crc_tables.inc is not the listing"
            left=$(cd "$folder" && ls -A)
            ! matches "$left" '\.(listing|new)$' || fail "$generator, round $round: left $left"
        done
    done
    ;;
*)
    fail "unknown step $step"
    ;;
esac
note "$step passed"

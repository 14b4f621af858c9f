# Sourced by the scripts beside it. Everything here writes to standard
# error, apt's and dpkg's output included, so that a script's standard
# output stays its own.
#
# install_missing [--no-install-recommends] PACKAGE...: on a Debian machine,
# installs those of the Debian packages that are not installed (with the
# option, without the packages they recommend): as root; through sudo, where it
# needs no password or where a terminal is there for sudo to ask for one.
# Where it may not, or where installing fails, it names the missing
# packages and the command that installs them, and returns 1. Elsewhere
# than on Debian it does nothing.
install_missing() {
    command -v dpkg-query >/dev/null || return 0
    # apt-get's options, and as the commands given to a user write them.
    local me missing=() package options=() given=
    if [ "${1:-}" = --no-install-recommends ]; then
        options=(--no-install-recommends)
        given="$1 "
        shift
    fi
    me=$(basename "$0")
    for package in "$@"; do
        case $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) in
        *'ok installed') ;;
        *) missing+=("$package") ;;
        esac
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    local as_root=() sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "$me: not installed: ${missing[*]}" >&2
            echo "$me: to install them, run as root: su -c 'apt-get update && apt-get install ${given}${missing[*]}'" >&2
            return 1
        fi
        as_root=(sudo)
        sudo="sudo "
        # Without a password, or with one that sudo still remembers, sudo
        # goes on by itself. Otherwise it asks on the terminal (not on
        # standard output); with no terminal there is no one to ask.
        if ! sudo -n true 2>/dev/null && ! { true </dev/tty; } 2>/dev/null; then
            echo "$me: not installed: ${missing[*]}" >&2
            echo "$me: to install them, run: ${sudo}apt-get update && ${sudo}apt-get install ${given}${missing[*]}" >&2
            return 1
        fi
    fi
    echo "$me: installing ${missing[*]}" >&2
    # The package lists once a run, however often this is called.
    if ! { [ -n "${packages_lists_updated:-}" ] || "${as_root[@]}" apt-get update -qq >&2; }; then
        echo "$me: apt-get update failed; to install the packages, run: ${sudo}apt-get update && ${sudo}apt-get install ${given}${missing[*]}" >&2
        return 1
    fi
    packages_lists_updated=1
    install() {
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ${options[@]+"${options[@]}"} "$@" >&2
    }
    # All at once; where apt refuses that (one package that conflicts with
    # something installed otherwise), one at a time, so that one does not
    # keep the others out.
    install "${missing[@]}" && return 0
    local failed=()
    for package in "${missing[@]}"; do
        install "$package" || failed+=("$package")
    done
    [ ${#failed[@]} -eq 0 ] && return 0
    echo "$me: installing ${failed[*]} failed; to install them, run: ${sudo}apt-get install ${given}${failed[*]}" >&2
    return 1
}

# Sourced by the scripts beside it.
#
# install_missing PACKAGE...: on a Debian machine, installs those of the
# Debian packages that are not installed, as root or through sudo where it
# may; elsewhere, or where it may not, says which are missing and returns 1.
install_missing() {
    command -v dpkg-query >/dev/null || return 0
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
            as_root=(sudo)
        else
            echo "$(basename "$0"): not installed: ${missing[*]} (run as root to install them)" >&2
            return 1
        fi
    fi
    echo "$(basename "$0"): installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq &&
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" ||
        { echo "$(basename "$0"): installing the packages failed" >&2; exit 1; }
}

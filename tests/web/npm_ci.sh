#!/bin/sh
# tests/web/npm_ci.sh FOLDER
#
# Installs the browser tests' npm packages, puppeteer-core, axe-core, the
# Nu HTML checker (vnu-jar) and Lighthouse, into FOLDER/node_modules,
# exactly as package-lock.json beside this script pins them, integrity
# hashes checked, and runs none of their install scripts. npm's cache and logs go into
# FOLDER too, not into the user's home. FOLDER is a build folder, never
# the source tree; build/npm is where the build looks by default:
#
#   tests/web/npm_ci.sh build/npm
set -eu
[ $# -eq 1 ] || { echo "usage: npm_ci.sh FOLDER" >&2; exit 2; }
here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)
mkdir -p "$1"
cp "$here/package.json" "$here/package-lock.json" "$1/"
cd "$1"
exec npm ci --ignore-scripts --no-audit --no-fund --cache "$PWD/.npm-cache" --logs-dir "$PWD/.npm-logs"

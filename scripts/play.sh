#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: the text-mode front end, one human seat
# against three computer seats (extra arguments go to kt-debug; --help lists them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release kt-debug >/dev/null
exec "$root/build/release/debug/tools/kt-debug" --seats 4 --humans 1 "$@"

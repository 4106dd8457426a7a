#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: the graphical game (kessa-tarn) where
# there is a display, else the text-mode front end, one human seat against three computer seats.
# Extra arguments go to the program started (kessa-tarn --help, kt-debug --help list them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$root/scripts/build.sh" release kessa-tarn >/dev/null
  exec "$root/build/release/kessa-tarn" "$@"
fi
echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): starting the text-mode game instead." >&2
"$root/scripts/build.sh" release kt-debug >/dev/null
exec "$root/build/release/debug/tools/kt-debug" --seats 4 --humans 1 "$@"

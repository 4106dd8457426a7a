#!/usr/bin/env bash
# xvfb_run.sh WxH command [args...]: runs a command on a virtual X display of its own, SIZE wide
# and high, and ends the display after it; exits with the command's status. The X server picks a
# free display number itself (-displayfd) and tells it once it listens, so programs started at
# the same moment, and X servers of anything else on the machine, never take the same number.
set -euo pipefail
size=${1:?usage: xvfb_run.sh WxH command [args...]}
shift
told=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$told" </dev/null >/dev/null 2>&1 &
server=$!
stop() { kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$told"; }
trap stop EXIT
# The number comes when the server is ready; a server that ends first has failed to start.
until [ -s "$told" ] && grep -q $'\n' "$told"; do
  if ! kill -0 "$server" 2>/dev/null; then echo "xvfb_run.sh: Xvfb failed to start" >&2; exit 1; fi
  sleep 0.05
done
DISPLAY=:$(tr -dc 0-9 <"$told") "$@"

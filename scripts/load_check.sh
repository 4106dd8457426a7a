#!/usr/bin/env bash
# load_check.sh <build folder> [runs] [ctest arguments...]: runs a build's tests <runs> times
# (default 3) while busy loops, twice as many as the cores, keep every core busy: no test may
# depend on the machine's speed, and this is how a slow or crowded machine looks to them. The
# loops start before the first run and end after the last, also on failure or Ctrl-C; the first
# failing run stops the check. E.g. scripts/load_check.sh build/release 3
set -euo pipefail
dir=${1:?usage: load_check.sh <build folder> [runs] [ctest arguments...]}
runs=${2:-3}
shift $(($# < 2 ? $# : 2))
loops=()
stop() {
  if ((${#loops[@]})); then kill "${loops[@]}" 2>/dev/null || true; wait "${loops[@]}" 2>/dev/null || true; fi
}
trap stop EXIT
for _ in $(seq $((2 * $(nproc)))); do
  (while :; do :; done) &
  loops+=($!)
done
for run in $(seq "$runs"); do
  echo "--- run $run of $runs, beside ${#loops[@]} busy loops"
  (cd "$dir" && ctest --output-on-failure --parallel "$(nproc)" --timeout 2400 "$@")
done
echo "--- $runs runs passed beside ${#loops[@]} busy loops"

#!/usr/bin/env bash
# golden.sh: plays the golden playthroughs again and writes them over debug/tests/golden/.
# Run it only when a change of how the game plays is meant; review the diff before committing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" release kt-golden
"$root/build/release/debug/tools/kt-golden" "$root/debug/tests/golden"
git -C "$root" diff --stat -- debug/tests/golden || true

#!/usr/bin/env bash
# build.sh <release|sanitize|tsan> [ninja targets...]: configures (once) and builds one build tree.
# KT_JOBS limits the parallel compile jobs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}; shift || true
case "$kind" in
  release)  dir="$root/build/release"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) dir="$root/build/sanitize"; flags=(-DCMAKE_BUILD_TYPE=Debug -DKT_SANITIZE=ON -DKT_BUILD_BENCH=OFF) ;;
  tsan)     dir="$root/build/tsan"; flags=(-DCMAKE_BUILD_TYPE=Debug -DKT_TSAN=ON -DKT_BUILD_BENCH=OFF) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
werror=OFF
if [ -n "${CI:-}" ]; then werror=ON; fi
export CCACHE_DIR=${CCACHE_DIR:-$root/build/.ccache}
cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" -DKT_WERROR=$werror >/dev/null
cmake --build "$dir" --parallel "${KT_JOBS:-$(nproc)}" ${1:+--target "$@"}

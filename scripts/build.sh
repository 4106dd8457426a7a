#!/usr/bin/env bash
# build.sh <release|sanitize|tsan> [ninja targets...]: configures (once) and builds one build tree.
# build.sh --dir <kind>: prints the folder of that build tree.
# KT_JOBS limits the parallel compile jobs (default: every core).
# release: gcc, optimised, in build/release, with line tables and function names for backtraces
# but not the full debug information, which made each test program a hundred megabytes. The test
# programs' own files build at -O1 (KT_TEST_COMPILE_OPTIONS): the code they test is -O2, and -O1
# takes a fifth less of their compile time, a third of the build's. At -O1 gcc's guess that a
# value "may be used uninitialized" fires on a plain initialiser list: it is off in the tests'
# own files only, which the clang build still checks with its own uninitialised-value warnings.
# sanitize (also called clang): clang under AddressSanitizer and UndefinedBehaviorSanitizer, with
# the fuzz targets, in a folder outside the checkout ($KT_CLANG_BUILD_DIR, default
# $TMPDIR/kessa-tarn-clang-<a digest of the checkout's path>), so that nothing may rely on the
# build folder lying inside the source tree. -O1 and line tables only: the sanitizers' reports
# still name files and lines, and the tests run several times faster than unoptimised. The test
# programs' own files build unoptimised (KT_TEST_COMPILE_OPTIONS): the code they test is -O1,
# and clang's optimiser took more than half of an instrumented test file's compile time. With
# little optimising left, parsing is most of a file's time: each library and test program
# precompiles its heavy headers (KT_PCH; a fifth to a third less per file), and the optimised
# build, which does not, still catches a file that forgets to include them. The tools that only
# take pictures are not built (KT_PICTURES off): the optimised build takes the pictures. The
# libraries compile their files in batches (KT_UNITY), which took about 40 % off their time; the
# optimised build compiles file by file and so still catches a file's missing include.
# tsan: gcc under ThreadSanitizer, in build/tsan, line tables only, the libraries batched.
# Under CI a compiler cache is kept only where CCACHE_DIR names one: a fresh machine has nothing
# cached, and each build's flags differ, so a new cache would only take up disk.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
print_dir=0
if [ "${1:-}" = "--dir" ]; then print_dir=1; shift; fi
kind=${1:-release}; shift || true
case "$kind" in
  release)  dir="$root/build/release"
            flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
                   "-DKT_TEST_COMPILE_OPTIONS=-O1;-Wno-maybe-uninitialized") ;;
  sanitize|clang)
            dir="${KT_CLANG_BUILD_DIR:-${TMPDIR:-/tmp}/kessa-tarn-clang-$(printf '%s' "$root" | md5sum | cut -c1-12)}"
            flags=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only"
                   -DCMAKE_CXX_COMPILER=clang++ -DKT_SANITIZE=ON -DKT_FUZZ=ON -DKT_BUILD_BENCH=OFF
                   -DKT_TEST_COMPILE_OPTIONS=-O0 -DKT_PICTURES=OFF -DKT_PCH=ON -DKT_UNITY=ON) ;;
  tsan)     dir="$root/build/tsan"
            flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DKT_TSAN=ON -DKT_BUILD_BENCH=OFF -DKT_UNITY=ON) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
if ((print_dir)); then echo "$dir"; exit 0; fi
# A build folder configured from another checkout (a reused temporary folder) starts afresh.
if [ -f "$dir/CMakeCache.txt" ] &&
   ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$dir/CMakeCache.txt"; then
  rm -rf "$dir"
fi
werror=OFF
if [ -n "${CI:-}" ]; then werror=ON; fi
if [ -n "${CI:-}" ] && [ -z "${CCACHE_DIR:-}" ]; then export CCACHE_DISABLE=1; fi
export CCACHE_DIR=${CCACHE_DIR:-$root/build/.ccache}
cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" -DKT_WERROR=$werror >/dev/null
cmake --build "$dir" --parallel "${KT_JOBS:-$(nproc)}" ${1:+--target "$@"}

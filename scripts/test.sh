#!/usr/bin/env bash
# Installs what is missing, checks the layering of the includes, builds, and runs every test:
# once in an optimised build, once under AddressSanitizer and UndefinedBehaviorSanitizer, and
# once built with clang in a folder outside the checkout (with the fuzz targets).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

python3 "$root/scripts/check_layers.py" --self-test
python3 "$root/scripts/check_layers.py" "$root"

"$root/scripts/build.sh" release
(cd "$root/build/release" && ctest --output-on-failure --parallel "$jobs" --timeout 300)

"$root/scripts/build.sh" sanitize
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$root/build/sanitize" && ctest --output-on-failure --parallel "$jobs" --timeout 600)

"$root/scripts/build.sh" clang
clang_dir="${KT_CLANG_BUILD_DIR:-${TMPDIR:-/tmp}/kessa-tarn-clang}"
(cd "$clang_dir" && ctest --output-on-failure --parallel "$jobs" --timeout 300)

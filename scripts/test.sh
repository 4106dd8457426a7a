#!/usr/bin/env bash
# Installs what is missing, checks the layering of the includes, builds, and runs every test:
# once in an optimised build, once under AddressSanitizer and UndefinedBehaviorSanitizer, once
# built with clang in a folder outside the checkout (with the fuzz targets); then the
# multi-threaded games under ThreadSanitizer (only the test programs they need are built).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

python3 "$root/scripts/check_layers.py" --self-test
python3 "$root/scripts/check_layers.py" "$root"

"$root/scripts/build.sh" release
(cd "$root/build/release" && ctest --output-on-failure --parallel "$jobs" --timeout 300)
# Pictures of the UI demo in a real window under a virtual display with Mesa's software OpenGL,
# kept in the build folder for people to look at.
shots="$root/build/release/screenshots"
rm -rf "$shots"
LIBGL_ALWAYS_SOFTWARE=1 timeout 120 xvfb-run -a -s "-screen 0 2560x2560x24" \
  "$root/build/release/debug/tools/kt-ui-demo" --screenshots "$shots"
LIBGL_ALWAYS_SOFTWARE=1 timeout 120 xvfb-run -a -s "-screen 0 2560x2560x24" \
  "$root/build/release/debug/tools/kt-ui-demo" --scene Gallery --screenshots "$shots"

"$root/scripts/build.sh" sanitize
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# What Qt's and the system's libraries keep until exit (fonts, the QML type registry).
export LSAN_OPTIONS=suppressions=$root/scripts/lsan-qt.supp:print_suppressions=0
(cd "$root/build/sanitize" && ctest --output-on-failure --parallel "$jobs" --timeout 600)

"$root/scripts/build.sh" clang
clang_dir=$("$root/scripts/build.sh" --dir clang)
(cd "$clang_dir" && ctest --output-on-failure --parallel "$jobs" --timeout 300)

# ThreadSanitizer: the games that run on several threads at once, and the routines under them.
"$root/scripts/build.sh" tsan kt_engine_tests kt_debug_tests
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
export KT_SOURCE_DIR="$root"
"$root/build/tsan/kt_engine_tests"
"$root/build/tsan/kt_debug_tests" --gtest_filter='Threads.*:Tables/GoldenTest.*:SoakTest.ThreadsAndProcesses*'

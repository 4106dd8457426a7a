#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in an optimised build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the multi-threaded games under
# ThreadSanitizer (only the test programs they need are built).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

"$root/scripts/build.sh" release
(cd "$root/build/release" && ctest --output-on-failure --parallel "$jobs" --timeout 300)

"$root/scripts/build.sh" sanitize
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$root/build/sanitize" && ctest --output-on-failure --parallel "$jobs" --timeout 600)

# ThreadSanitizer: the games that run on several threads at once, and the routines under them.
"$root/scripts/build.sh" tsan kt_engine_tests kt_debug_tests
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
export KT_SOURCE_DIR="$root"
"$root/build/tsan/kt_engine_tests"
"$root/build/tsan/kt_debug_tests" --gtest_filter='Threads.*:Tables/GoldenTest.*:SoakTest.ThreadsAndProcesses*'

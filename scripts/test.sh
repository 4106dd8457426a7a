#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in an optimised build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

"$root/scripts/build.sh" release
(cd "$root/build/release" && ctest --output-on-failure --parallel "$jobs" --timeout 300)

# Pictures of the UI demo in a real window under a virtual display with Mesa's software OpenGL,
# kept in the build folder for people to look at.
shots="$root/build/release/screenshots"
rm -rf "$shots"
LIBGL_ALWAYS_SOFTWARE=1 timeout 120 xvfb-run -a -s "-screen 0 2560x2560x24" \
  "$root/build/release/debug/tools/kt-ui-demo" --screenshots "$shots"

"$root/scripts/build.sh" sanitize
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# What Qt's and the system's libraries keep until exit (fonts, the QML type registry).
export LSAN_OPTIONS=suppressions=$root/scripts/lsan-qt.supp:print_suppressions=0
(cd "$root/build/sanitize" && ctest --output-on-failure --parallel "$jobs" --timeout 600)

#!/usr/bin/env bash
# Installs what is missing, checks the layering of the includes, builds, and runs every test:
# once in an optimised gcc build (with pictures of the UI demos), once in a clang build under
# AddressSanitizer and UndefinedBehaviorSanitizer in a folder outside the checkout (with the fuzz
# targets; the picture tests, which the optimised build has run, are left out there, and so are
# the tools that only take pictures); and the multi-threaded games under ThreadSanitizer (only
# the test programs they need are built). The clang build folder is removed when this script
# ends, also on failure. At its end (also on failure) it prints how long each phase took.
#
# Wall time: each tree's tests go on while the next tree builds, and the optimised and sanitizer
# trees' tests run beside each other and the ThreadSanitizer programs. KT_CI_SERIAL=1 runs every
# step one after the other.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
serial=${KT_CI_SERIAL:-0}
logs=$(mktemp -d)
# A hang guard for every test: far past the longest test's time on a loaded machine (the played
# games and walks take minutes), never a budget a slow machine could break.
test_timeout=2400
# Each background step gets a process group of its own, so that a failure elsewhere can stop it
# together with the tests it started.
set -m

# Phase times: "name seconds" lines, printed as a table at the end.
t0=$SECONDS
phase_start=()
phase_done=()
started() { phase_start+=("$1 $SECONDS"); }
ended() {
  local p
  for p in "${phase_start[@]}"; do
    if [ "${p% *}" = "$1" ]; then phase_done+=("$1 $((SECONDS - ${p##* }))"); return; fi
  done
}
timed() { local name=$1; shift; started "$name"; "$@"; ended "$name"; }
phase_table() {
  local p
  echo "--- phase times (s; the background phases overlap the others)"
  for p in "${phase_done[@]}"; do printf '  %-28s %6s\n' "${p% *}" "${p##* }"; done
  printf '  %-28s %6s\n' "total" "$((SECONDS - t0))"
}

# The room left on the disks the builds write to, at the start and after a failure: a compiler
# or linker that runs out of it stops with an error that does not say how little there was.
disk_room() { df -h "$root" "${TMPDIR:-/tmp}" 2>/dev/null | awk '!seen[$0]++' || true; }

finish() {
  local rc=$? f
  ((rc)) && { echo "--- exit $rc; disk room:"; disk_room; } >&2
  for f in "$logs"/*.pid; do
    [ -e "$f" ] && kill -- "-$(cat "$f")" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  phase_table
  [ -n "${clang_dir:-}" ] && rm -rf "$clang_dir"
  rm -rf "$logs"
}
trap finish EXIT

# step <name> <command...>: runs a step in the background (now, with KT_CI_SERIAL=1), its output
# kept until collect <name> waits for it, prints it and stops the script if it failed.
step() {
  local name=$1; shift
  if ((serial)); then timed "$name" "$@"; return; fi
  started "$name"
  "$@" </dev/null >"$logs/$name.log" 2>&1 &
  echo $! >"$logs/$name.pid"
}
collect() {
  local name=$1 rc=0
  ((serial)) && return 0
  wait "$(cat "$logs/$name.pid")" || rc=$?
  ended "$name"
  rm -f "$logs/$name.pid"
  cat "$logs/$name.log"
  if ((rc)); then echo "$name failed (exit $rc)" >&2; exit "$rc"; fi
}

# ctest starts the tests it knows to be long first, from the times it keeps in the build folder
# (Testing/Temporary/CTestCostData.txt) after a run. A fresh folder has none, and ctest starts
# the tests in their order of registration: the played games and walks, registered last and each
# minutes long, would start at the end and run on alone. seed_costs <build folder> gives them a
# cost first, the longest kinds highest; ctest writes the measured costs after its run.
long_tests=(kt_scripted_game_ kessa_tarn_walk_ kt_soak_visual_ kessa_tarn_shot_game4_
            kessa_tarn_midgame GameSceneTest.TheReplayLoaderPlaysASavedGameOnTheBoardToItsEnd
            kt_board_demo_zoom_ kt_net_soak_)
seed_costs() {
  local f=$1/Testing/Temporary/CTestCostData.txt
  [ -e "$f" ] && return 0
  mkdir -p "${f%/*}"
  (cd "$1" && ctest -N) | sed -n 's/^ *Test *#[0-9]*: *//p' |
    awk -v kinds="${long_tests[*]}" '
      BEGIN { n = split(kinds, kind, " ") }
      { for (i = 1; i <= n; i++) if (index($1, kind[i]) == 1) { print $1, 1, 100 * (n - i + 1); break } }
    ' >"$f"
  echo --- >>"$f"
}

timed setup "$root/scripts/setup.sh"
clang_dir=$("$root/scripts/build.sh" --dir sanitize)
disk_room
started layering
python3 "$root/scripts/check_layers.py" --self-test
python3 "$root/scripts/check_layers.py" "$root"
ended layering

release_checks() {
  seed_costs "$root/build/release"
  (cd "$root/build/release" && ctest --output-on-failure --parallel "$jobs" --timeout "$test_timeout")
  # Pictures of the UI demo in a real window under a virtual display with Mesa's software OpenGL,
  # kept in the build folder for people to look at.
  local shots="$root/build/release/screenshots"
  rm -rf "$shots"
  LIBGL_ALWAYS_SOFTWARE=1 timeout "$test_timeout" "$root/scripts/xvfb_run.sh" 2560x2560 \
    "$root/build/release/debug/tools/kt-ui-demo" --screenshots "$shots"
  LIBGL_ALWAYS_SOFTWARE=1 timeout "$test_timeout" "$root/scripts/xvfb_run.sh" 2560x2560 \
    "$root/build/release/debug/tools/kt-ui-demo" --scene Gallery --screenshots "$shots"
}
sanitize_checks() (
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # What Qt's and the system's libraries keep until exit (fonts, the QML type registry).
  export LSAN_OPTIONS=suppressions=$root/scripts/lsan-qt.supp:print_suppressions=0
  seed_costs "$clang_dir"
  (cd "$clang_dir" && ctest --output-on-failure --parallel "$jobs" --timeout "$test_timeout" -LE picture)
)
# ThreadSanitizer: the games that run on several threads at once, and the routines under them.
tsan_checks() (
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
  export KT_SOURCE_DIR="$root"
  "$root/build/tsan/kt_engine_tests"
  "$root/build/tsan/kt_debug_tests" --gtest_filter='Threads.*:Tables/GoldenTest.*:SoakTest.ThreadsAndProcesses*'
)

timed build-release "$root/scripts/build.sh" release
step tests-release release_checks
timed build-sanitize "$root/scripts/build.sh" sanitize
step tests-sanitize sanitize_checks
timed build-tsan "$root/scripts/build.sh" tsan kt_engine_tests kt_debug_tests
timed tests-tsan tsan_checks
collect tests-sanitize
collect tests-release

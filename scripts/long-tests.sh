#!/usr/bin/env bash
# The long reliability runs, kept out of scripts/test.sh because they take half an hour or more:
#   - random user actions, 100,000 in all, spread over several processes side by side (each
#     with its own seed, printed; STHENOLOG_SEED=N with STHENOLOG_ACTIONS=M replays one), with
#     GDI objects, windows and heap measured at checkpoints along the way;
#   - 200 saves killed at random moments, each leaving the old or the new file whole;
#   - every kind of action repeated 300 times per round, keeping no memory, objects or windows;
#   - the damaged project and template files;
#   - the native core's tests under valgrind (scripts/valgrind-core.sh);
#   - the fuzz targets, built with the fuzz preset, for STHENOLOG_LONG_FUZZ_SECONDS in all
#     (default 720, 12 minutes), shared equally by the targets, beside the other runs: a new
#     target makes each share shorter, never the run longer.
# Each run lists the tests its filter names first and passes only when every one of them
# reports a pass, so that a filter that names nothing is a failure, not a pass.
# Ends with the figures of every run and the line "long tests: N passed, N failed"; a run that
# could not start a process is marked as a fault of the run's setup, not of the program.
#   scripts/long-tests.sh [BUILD_DIR]
# Environment: STHENOLOG_LONG_ACTIONS (100000), STHENOLOG_LONG_RUNS (4 processes),
# STHENOLOG_LONG_KILLS (200), STHENOLOG_LONG_REPEATS (300), STHENOLOG_SEED (first seed; the
# time by default).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh" || exit 1
for tool in valgrind; do
  command -v "$tool" >/dev/null || {
    if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
    "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "$tool" >/dev/null || exit 1
  }
done

build=$(realpath -m "${1:-$root/build/long}")
actions=${STHENOLOG_LONG_ACTIONS:-100000}
runs=${STHENOLOG_LONG_RUNS:-4}
kills=${STHENOLOG_LONG_KILLS:-200}
repeats=${STHENOLOG_LONG_REPEATS:-300}
seed=${STHENOLOG_SEED:-$(date +%s)}
logs="$build/long-logs"

. "$root/scripts/wine-env.sh"
. "$root/tests/reliability/wine-slots.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null || exit 1
fi
cmake --build "$build" || exit 1
tests="$build/tests/gui/gui_tests.exe"
rm -rf "$logs"
mkdir -p "$logs"

jobs=$((runs + 5))
start_slots "$build" "$jobs" long || exit 1
trap stop_slots EXIT

# The test cases a filter names, one Suite.Name a line (none when it names none); the status
# is the test program's.
list_tests() {
  "$root/scripts/wine-exec.sh" "$tests" --gtest_list_tests "--gtest_filter=$1" 2>/dev/null |
    tr -d '\r' | awk '/^[^ ]/ { suite = $1; next } /^  [^ ]/ { print suite $1 }'
}

# run NAME FILTER [VAR=VALUE...]: one test case in its own Wine process, output to its log.
# The test program ends its lines with CR LF; the log keeps LF alone, so that the figures below
# read it as any text. The status kept is the test program's (124 when timeout ended it), not
# the filter's. GoogleTest also ends with 0 when the filter names no test or a test skipped
# itself, so a run passes only when every test its filter names was listed first and then
# reported as passed.
run() {
  local name=$1 filter=$2
  shift 2
  local names listed
  names=$(list_tests "$filter")
  listed=$?
  if [ "$listed" -ne 0 ]; then
    echo "could not start the test program to list the tests of $filter (exit status $listed)" >"$logs/$name.log"
    echo "$listed" >"$logs/$name.rc"
    return
  fi
  if [ -z "$names" ]; then
    echo "the filter $filter names no test of the test program: nothing ran" >"$logs/$name.log"
    echo 1 >"$logs/$name.rc"
    return
  fi
  env "$@" timeout 6h "$root/scripts/wine-exec.sh" "$tests" "--gtest_filter=$filter" 2>&1 |
    tr -d '\r' >"$logs/$name.log"
  local rc=${PIPESTATUS[0]} test unpassed=()
  for test in $names; do
    grep -qF -- "[       OK ] $test (" "$logs/$name.log" || unpassed+=("$test")
  done
  if [ "$rc" = 0 ] && [ ${#unpassed[@]} -gt 0 ]; then
    echo "the test program ended with 0, yet these tests of $filter did not report a pass: ${unpassed[*]}" >>"$logs/$name.log"
    rc=1
  fi
  echo "ran $(echo "$names" | wc -l) test(s) of $filter: $(echo $names)" >>"$logs/$name.log"
  echo "$rc" >"$logs/$name.rc"
}

echo "== Long runs: $actions random actions in $runs processes (first seed $seed), $kills killed saves," \
  "$repeats repeats per action; logs in $logs"
per_run=$(( (actions + runs - 1) / runs ))
pids=()
for i in $(seq 0 $((runs - 1))); do
  run "random-$i" 'Reliability.SeededRandomActionsKeepTheDocumentAsTheUserMadeIt' \
    STHENOLOG_SEED=$((seed + i)) STHENOLOG_ACTIONS=$per_run STHENOLOG_CHECKPOINTS=40 &
  pids+=($!)
done
run interrupted 'ReliabilityInterruptedSave.Killed*' STHENOLOG_KILLS="$kills" STHENOLOG_SEED="$seed" &
pids+=($!)
for group in DayListAndPanel Row FileCommands; do
  run "repeats-$group" "ReliabilityLeaks.Repeating${group}*" STHENOLOG_LEAK_REPEATS="$repeats" &
  pids+=($!)
done
# The damaged files, one test case per process as everywhere else. An empty list is a failure
# of the run itself, not a pass.
(
  names=$(list_tests 'ReliabilityBadFiles.*')
  listed=$?
  if [ "$listed" -ne 0 ]; then
    echo "could not start the test program to list the damaged-file tests (exit status $listed)" >"$logs/bad-files.log"
    echo "$listed" >"$logs/bad-files.rc"
  elif [ -z "$names" ]; then
    echo "the filter ReliabilityBadFiles.* names no test of the test program: nothing ran" >"$logs/bad-files.log"
    echo 1 >"$logs/bad-files.rc"
  fi
  for name in $names; do
    run "bad-files-${name#ReliabilityBadFiles.}" "$name"
  done
) &
pids+=($!)
( "$root/scripts/valgrind-core.sh" >"$logs/valgrind.log" 2>&1; echo $? >"$logs/valgrind.rc" ) &
pids+=($!)
# The fuzz targets for longer than scripts/test.sh runs them, 12 minutes in all by default
# (run-fuzz.sh splits the time over the targets); run-fuzz.sh fails a target that reports no
# runs.
( { cmake --preset fuzz >/dev/null && cmake --build --preset fuzz >/dev/null &&
    "$root/tests/fuzz/run-fuzz.sh" "$root/build/fuzz" "${STHENOLOG_LONG_FUZZ_SECONDS:-720}"; } >"$logs/fuzz.log" 2>&1
  echo $? >"$logs/fuzz.rc" ) &
pids+=($!)
wait "${pids[@]}"

# The status of a run. A run that could not start its test program or a process of its own
# failed for a reason of its setup, not for a fault found in the program; its status says so.
status_of() {
  local name=$1 rc=$2
  if [ "$rc" = 0 ]; then echo passed; return; fi
  if grep -q 'could not start' "$logs/$name.log"; then
    echo "FAILED ($rc) to start a process: a fault of the run's setup, not of the program"
  elif [ "$rc" = 124 ]; then echo "FAILED ($rc): timed out"
  elif [ "$rc" = 126 ] || [ "$rc" = 127 ]; then
    echo "FAILED ($rc) to start the test program: a fault of the run's setup, not of the program"
  else echo "FAILED ($rc)"
  fi
}

echo
echo "== Figures"
passed=0
failed=0
setup_faults=()
for rc_file in "$logs"/*.rc; do
  name=$(basename "$rc_file" .rc)
  rc=$(cat "$rc_file")
  status=$(status_of "$name" "$rc")
  if [ "$rc" = 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
  case $status in *"of the run's setup"*) setup_faults+=("$name") ;; esac
  echo "-- $name: $status"
  grep -E '^ran [0-9]+ test' "$logs/$name.log"
  case $name in
    random-*)
      grep -E '^random-action run|^[0-9]+ actions in' "$logs/$name.log" | sed 's/; by kind:$//'
      # The counts by kind of action, on one line.
      awk '/ by kind:$/ { on = 1; next } /^checkpoints/ { on = 0 }
           on && /^  / && !/heap change/ { n = $NF; $NF = ""; sub(/^ +/, ""); sub(/ +$/, "");
                                           line = line sep $0 " " n; sep = ", " }
           END { if (line != "") print "by kind: " line }' "$logs/$name.log"
      echo "checkpoints (action: GDI objects, windows, heap bytes, private bytes), first and last:"
      grep -E '^ +[0-9]+: [0-9-]+, ' "$logs/$name.log" | sed -n '1p;$p'
      grep -E '^from action|^of which kept' "$logs/$name.log" ;;
    interrupted) grep -E 'kills|a save took' "$logs/$name.log" ;;
    repeats-*) grep -E '^  [a-z].* heap ' "$logs/$name.log" ;;
    bad-files-*) grep -E '^(opening [0-9]+ damaged|saving into [0-9]+ deep)' "$logs/$name.log" ;;
    valgrind) grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|All heap blocks were freed|PASSED|FAILED' \
                "$logs/$name.log" | tail -n 5 ;;
    fuzz) grep -E '^== fuzz|^Done [0-9]+ runs' "$logs/$name.log" ;;
  esac
  if [ "$status" != passed ]; then
    grep -E 'Failure|Which is|Expected|seed [0-9]+, action|could not start|names no test|did not report a pass' \
      "$logs/$name.log" | head -n 12
  fi
done
if [ ${#setup_faults[@]} -gt 0 ]; then
  echo "failed to start a process (the run's setup, not the program): ${setup_faults[*]}"
fi
echo "long tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# Builds and runs every test: the core natively under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets (the file decoders and the import's readers of
# outside text) for a bounded time, and the GUI tests of the Windows build under Wine on
# private virtual displays. Ends with one summary line, "tests: N passed, N skipped, N failed":
# a test that skipped itself is counted apart, never as passed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh" || exit 1

jobs=$(nproc)
# The fuzzing time in all, shared by the five targets (30 s each).
fuzz_seconds=${STHENOLOG_FUZZ_SECONDS:-150}
failed=0
passed_total=0
skipped_total=0
failed_total=0
summary=()

# Runs a CTest command, shows its output and adds its counts to the totals. CTest counts a
# skipped test (a GoogleTest GTEST_SKIP, which gtest_discover_tests maps to CTest's skip)
# among those "passed" and lists it under "The following tests did not run" with
# "(Skipped)"; those are taken out of the passed count and counted apart.
run_suite() {
  local name=$1; shift
  local log
  log=$(mktemp)
  "$@" 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  local line skipped
  line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n1)
  skipped=$(grep -cE '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$log")
  rm -f "$log"
  if [ "$status" -ne 0 ] || [ -z "$line" ]; then failed=1; fi
  if [ -n "$line" ]; then
    local total bad
    total=$(echo "$line" | sed -E 's/.* out of ([0-9]+).*/\1/')
    bad=$(echo "$line" | sed -E 's/.*, ([0-9]+) tests? failed.*/\1/')
    summary+=("$name: $((total - bad - skipped)) passed, $skipped skipped, $bad failed")
    passed_total=$((passed_total + total - bad - skipped))
    skipped_total=$((skipped_total + skipped))
    failed_total=$((failed_total + bad))
  else
    summary+=("$name: no result")
    failed_total=$((failed_total + 1))
  fi
}

echo "== Native core under AddressSanitizer and UndefinedBehaviorSanitizer"
if cmake --preset native >/dev/null && cmake --build --preset native; then
  run_suite native ctest --preset native -j "$jobs"
else
  summary+=("native: build failed"); failed=1; failed_total=$((failed_total + 1))
fi

echo "== Fuzzing the file decoders and the import's readers (${fuzz_seconds} s in all)"
if cmake --preset fuzz >/dev/null && cmake --build --preset fuzz; then
  if "$root/tests/fuzz/run-fuzz.sh" "$root/build/fuzz" "$fuzz_seconds"; then
    summary+=("fuzz: corpus replayed, no finding in ${fuzz_seconds} s")
    passed_total=$((passed_total + 1))
  else
    summary+=("fuzz: FINDING"); failed=1; failed_total=$((failed_total + 1))
  fi
else
  summary+=("fuzz: build failed"); failed=1; failed_total=$((failed_total + 1))
fi

echo "== Windows build and GUI tests under Wine"
run_suite windows "$root/scripts/gui-test.sh" "$root/build/windows"

echo
echo "== Summary"
for s in "${summary[@]}"; do echo "  $s"; done
echo "tests: ${passed_total} passed, ${skipped_total} skipped, ${failed_total} failed"
exit $failed

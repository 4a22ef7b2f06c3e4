#!/usr/bin/env bash
# Builds and runs every test: the core natively under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets for a bounded time, and the GUI tests of the
# Windows build under Wine on private virtual displays.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh" || exit 1
. "$root/scripts/wine-env.sh"

jobs=$(nproc)
fuzz_seconds=${STHENOLOG_FUZZ_SECONDS:-60}
failed=0
summary=()

run_ctest() {
  local name=$1; shift
  local log
  log=$(mktemp)
  ctest "$@" 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  local line
  line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n1)
  summary+=("$name: ${line:-no result}")
  if [ "$status" -ne 0 ] || [ -z "$line" ]; then failed=1; fi
  local total bad
  total=$(echo "$line" | sed -E 's/.* out of ([0-9]+).*/\1/')
  bad=$(echo "$line" | sed -E 's/.*, ([0-9]+) tests failed.*/\1/')
  passed_total=$(( ${passed_total:-0} + ${total:-0} - ${bad:-0} ))
  failed_total=$(( ${failed_total:-0} + ${bad:-0} ))
  rm -f "$log"
}

echo "== Native core under the sanitizers"
if cmake --preset native >/dev/null && cmake --build --preset native; then
  run_ctest native --preset native -j "$jobs"
else
  summary+=("native: build failed"); failed=1
fi

echo "== Fuzzing the file decoders (${fuzz_seconds} s)"
if cmake --preset fuzz >/dev/null && cmake --build --preset fuzz; then
  if "$root/tests/fuzz/run-fuzz.sh" "$root/build/fuzz" "$fuzz_seconds"; then
    summary+=("fuzz: corpus replayed, no finding in ${fuzz_seconds} s")
    passed_total=$(( ${passed_total:-0} + 1 ))
  else
    summary+=("fuzz: FINDING"); failed=1; failed_total=$(( ${failed_total:-0} + 1 ))
  fi
else
  summary+=("fuzz: build failed"); failed=1
fi

echo "== Windows build and GUI tests under Wine"
if cmake --preset windows >/dev/null && cmake --build --preset windows; then
  wine_root="$root/build/windows/wine"
  slots=$(( jobs > 8 ? 8 : jobs ))
  mkdir -p "$wine_root"
  slot_file="$wine_root/slots"
  : >"$slot_file"
  xvfb_pids=()
  template="$wine_root/template"
  if [ ! -f "$template/system.reg" ]; then
    rm -rf "$template"
    boot_prefix "$template"
    WINEPREFIX=$template wineserver -k 2>/dev/null
    WINEPREFIX=$template wineserver -w 2>/dev/null
  fi
  for k in $(seq 0 $((slots - 1))); do
    prefix="$wine_root/slot-$k"
    [ -f "$prefix/system.reg" ] || { rm -rf "$prefix"; cp -a "$template" "$prefix"; }
    read -r display pid < <(start_xvfb)
    xvfb_pids+=("$pid")
    DISPLAY=:$display boot_prefix "$prefix"
    echo "$k $prefix $display" >>"$slot_file"
  done
  export STHENOLOG_WINE_SLOTS=$slot_file
  run_ctest windows --preset windows -j "$slots"
  while read -r _ prefix _; do WINEPREFIX=$prefix wineserver -k 2>/dev/null; done <"$slot_file"
  kill "${xvfb_pids[@]}" 2>/dev/null
  unset STHENOLOG_WINE_SLOTS
else
  summary+=("windows: build failed"); failed=1
fi

echo
echo "== Summary"
for s in "${summary[@]}"; do echo "  $s"; done
echo "tests: ${passed_total:-0} passed, ${failed_total:-0} failed"
exit $failed

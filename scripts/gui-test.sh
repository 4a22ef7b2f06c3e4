#!/usr/bin/env bash
# Builds the Windows program and its GUI tests in BUILD_DIR and runs them with CTest under
# Wine, each test process on one of several private Wine prefixes with its own virtual X
# display. Further arguments go to ctest (for example -R DayList).
#   scripts/gui-test.sh [BUILD_DIR] [ctest arguments...]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/windows}")
shift || true
. "$root/scripts/wine-env.sh"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null || exit 1
fi
cmake --build "$build" || exit 1

jobs=$(nproc)
slots=${STHENOLOG_WINE_SLOT_COUNT:-$(( jobs > 8 ? 8 : jobs ))}
wine_root="$build/wine"
mkdir -p "$wine_root"
template="$wine_root/template"
if [ ! -f "$template/.booted" ]; then
  rm -rf "$template" "$wine_root"/slot-*
  read -r display pid < <(start_xvfb)
  DISPLAY=:$display boot_prefix "$template"
  WINEPREFIX=$template wineserver -k 2>/dev/null
  WINEPREFIX=$template wineserver -w 2>/dev/null
  kill "$pid" 2>/dev/null
  touch "$template/.booted"
fi

slot_file="$wine_root/slots"
: >"$slot_file"
xvfb_pids=()
for k in $(seq 0 $((slots - 1))); do
  prefix="$wine_root/slot-$k"
  if [ ! -f "$prefix/.booted" ]; then
    # Copied aside and renamed, so an interrupted copy never passes for a prefix.
    rm -rf "$prefix" "$prefix.partial"
    cp -a "$template" "$prefix.partial" && mv "$prefix.partial" "$prefix"
  fi
  read -r display pid < <(start_xvfb)
  xvfb_pids+=("$pid")
  DISPLAY=:$display start_prefix "$prefix"
  echo "$k $prefix $display" >>"$slot_file"
done

cleanup() {
  while read -r _ prefix _; do WINEPREFIX=$prefix wineserver -k 2>/dev/null; done <"$slot_file"
  kill "${xvfb_pids[@]}" 2>/dev/null
}
trap cleanup EXIT

export STHENOLOG_WINE_SLOTS=$slot_file
# The test list is read from the executable at every run, never from an earlier, possibly
# interrupted, discovery.
find "$build/tests" -name '*_tests.cmake' -delete 2>/dev/null
ctest --test-dir "$build" --output-on-failure --timeout 120 -j "$slots" "$@"

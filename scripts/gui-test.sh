#!/usr/bin/env bash
# Builds the Windows program and its GUI tests in BUILD_DIR and runs them with CTest under
# Wine, each test process on one of several private Wine prefixes with its own virtual X
# display, and the cases of the DPI table each on a prefix of its DPI. Further arguments go to
# ctest (for example -R DayList).
#   scripts/gui-test.sh [BUILD_DIR] [ctest arguments...]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/windows}")
shift || true
. "$root/scripts/wine-env.sh"
. "$root/tests/reliability/wine-slots.sh"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null || exit 1
fi
cmake --build "$build" || exit 1

jobs=$(nproc)
slots=${STHENOLOG_WINE_SLOT_COUNT:-$(( jobs > 8 ? 8 : jobs ))}
trap stop_slots EXIT
start_slots "$build" "$slots" gui || exit 1
# The cases that show the layout at every DPI of the table (tests/gui/CMakeLists.txt) take a
# slot whose screen has their DPI; 96 is the other slots' own.
for dpi in $(cat "$build/tests/gui/test-dpis"); do
  [ "$dpi" = 96 ] || start_slots "$build" 1 gui "$dpi" || exit 1
done

# The test list is read from the executable at every run, never from an earlier, possibly
# interrupted, discovery.
find "$build/tests" -name '*_tests.cmake' -delete 2>/dev/null
# The cases carry their own time-out (tests/gui/CMakeLists.txt); this one is for any other.
ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$slots" "$@"

#!/usr/bin/env bash
# Builds and runs every benchmark and prints one table: each figure, its baseline measured in
# the same run, the ratio, the target and whether it holds (medians of several repetitions).
#   - natively (Google Benchmark): the project and template file formats against plain stdio,
#     and the project reader against a plain reader that stores the same records;
#   - under Wine, in-process on a private prefix and virtual display: sorting and switching
#     days in the day editor against the list view's own cost, start-up against a minimal
#     window program and against one that builds the same window tree, memory over long
#     sessions, and the history of 120 month files beside the decoder alone over them with the
#     exercise editor opened beside it;
#   - sthenolog-report over 120, 1,200 and 6,000 months beside the month files decoded alone,
#     its import beside its CSV reader alone, in three rounds (bench/report_bench.cpp), and its
#     page in headless Chromium (bench/page_bench.py).
# Every part prints its rows as bench/table_row.h describes. Exits 0 when every row with a
# target holds; otherwise names the rows that do not and exits 1.
# Set STHENOLOG_BENCH_REPETITIONS (native, default 9), STHENOLOG_BENCH_SORT (default 9),
# STHENOLOG_BENCH_SWITCH (default 5), STHENOLOG_BENCH_STARTUP (default 31),
# STHENOLOG_BENCH_CYCLES (default 1000), STHENOLOG_BENCH_HISTORY (default 9), STHENOLOG_BENCH_REPORT (batches of runs of each report
# figure in each of its three rounds, default 5) and STHENOLOG_BENCH_PAGE (browser starts of
# each page figure, default 9) to change the counts. A full run takes about ten minutes.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh" || exit 1

native_build=$root/build/bench-native
windows_build=$root/build/bench-win
log=$root/build/bench.log
mkdir -p "$root/build"
: >"$log"
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT

# Adds a row saying why a part produced no figures.
missing_row() { printf 'ROW\t%s\t%s\t-\t-\t-\tNOT RUN\n' "$1" "$2" >>"$rows"; }

echo "== Native benchmarks (log: $log)" >&2
if cmake --preset bench >>"$log" 2>&1 && cmake --build --preset bench >>"$log" 2>&1; then
  "$native_build/bench/format_bench" \
    --benchmark_repetitions="${STHENOLOG_BENCH_REPETITIONS:-9}" 2>>"$log" | grep '^ROW' >>"$rows" ||
    missing_row "Project and template formats" "format_bench failed (see the log)"
  "$native_build/bench/report_bench" "$native_build/bin/sthenolog-report" "$native_build/report-bench" \
    "${STHENOLOG_BENCH_REPORT:-5}" 2>>"$log" | grep '^ROW' >>"$rows" ||
    missing_row "sthenolog-report" "report_bench failed (see the log)"
  # The reports report_bench wrote, as a user meets them in the browser.
  python3 "$root/bench/page_bench.py" "$native_build/report-bench" "${STHENOLOG_BENCH_PAGE:-9}" 2>>"$log" |
    grep '^ROW' >>"$rows" || missing_row "Report page in the browser" "page_bench.py failed (see the log)"
else
  missing_row "Project and template formats" "the native benchmark build failed (see the log)"
fi

echo "== Windows benchmarks under Wine" >&2
if cmake --preset windows-bench >>"$log" 2>&1 && cmake --build --preset windows-bench >>"$log" 2>&1; then
  . "$root/scripts/wine-env.sh"
  bin=$windows_build/bench/bin
  prefix=$windows_build/wine/prefix
  read -r display xvfb_pid < <(start_xvfb)
  export DISPLAY=:$display WINEPREFIX=$prefix
  if [ ! -f "$prefix/.booted" ]; then
    rm -rf "$prefix"
    boot_prefix "$prefix" && touch "$prefix/.booted"
  else
    wineserver -p </dev/null >/dev/null 2>&1
    wine wineboot </dev/null >/dev/null 2>&1
  fi
  stop_wine() { wineserver -k 2>/dev/null; kill "$xvfb_pid" 2>/dev/null; rm -f "$rows"; }
  trap stop_wine EXIT

  # One Wine process per part; its texts are CP932.
  run_part() {
    local name=$1 mode=$2 count=$3 out
    echo "   $name" >&2
    echo "== gui_bench $mode $count" >>"$log"
    out=$(timeout 3600 "$root/scripts/wine-exec.sh" "$bin/gui_bench.exe" "$mode" "$count" \
      2> >(iconv -f CP932 -t UTF-8 >>"$log") | iconv -f CP932 -t UTF-8)
    local status=$?
    # The Windows program's lines end in CR LF.
    out=${out//$'\r'/}
    printf '%s\n' "$out" | grep '^ROW' >>"$rows"
    if ! printf '%s\n' "$out" | grep -q '^ROW'; then
      missing_row "$name" "gui_bench $mode ended with status $status and no figures (see the log)"
    fi
  }
  run_part "Sorting the exercise list" sort "${STHENOLOG_BENCH_SORT:-9}"
  run_part "Switching days" switch "${STHENOLOG_BENCH_SWITCH:-5}"
  run_part "Start-up" startup "${STHENOLOG_BENCH_STARTUP:-31}"
  run_part "Memory" memory "${STHENOLOG_BENCH_CYCLES:-1000}"
  run_part "History of earlier months" history "${STHENOLOG_BENCH_HISTORY:-9}"
else
  missing_row "Day editor, start-up and memory under Wine" "the Windows benchmark build failed (see the log)"
fi

echo
echo "| Figure | Ours (median) | Baseline (median, same run) | Ratio | Target | Result |"
echo "|---|---|---|---|---|---|"
# A row with a target holds only with the verdict "pass"; a row marked "no target" is there for
# information. Anything else (FAIL, a part that did not run, a figure not measured) is named below.
missed=()
while IFS=$'\t' read -r _ figure ours baseline ratio target verdict; do
  printf '| %s | %s | %s | %s | %s | %s |\n' "$figure" "$ours" "$baseline" "$ratio" "$target" "$verdict"
  if [ "$target" != "no target" ] && [ "$verdict" != pass ]; then
    missed+=("$figure: $verdict")
  fi
done <"$rows"
echo
echo "Ratios: throughput ours / baseline for the file formats, time ours / baseline for the rest."
echo "Native repetitions: ${STHENOLOG_BENCH_REPETITIONS:-9}; report: 3 rounds of ${STHENOLOG_BENCH_REPORT:-5} batches" \
  "of at least 0.4 s; report page: ${STHENOLOG_BENCH_PAGE:-9} browser starts each; sort: ${STHENOLOG_BENCH_SORT:-9};" \
  "day switch: ${STHENOLOG_BENCH_SWITCH:-5}; start-up: ${STHENOLOG_BENCH_STARTUP:-31} processes each;" \
  "memory: ${STHENOLOG_BENCH_CYCLES:-1000} cycles after warm-up."
echo
if [ ${#missed[@]} -eq 0 ]; then
  echo "bench: every target holds"
  exit 0
fi
echo "bench: ${#missed[@]} target(s) not met:"
printf '  - %s\n' "${missed[@]}"
exit 1

#!/usr/bin/env bash
# Replays the seed corpora of every target (the project and template decoders; the import's
# CSV reader, its layouts and rows, and the finding of the encoding), then fuzzes the targets
# one after the other for SECONDS in all, an equal share each, so that the time of a run is
# the time given however many targets there are. New inputs and crash files go to a temporary
# folder, never into the repository.
# Usage: tests/fuzz/run-fuzz.sh BUILD_DIR SECONDS   (BUILD_DIR configured with the fuzz preset)
# Exits non-zero when a target crashes, leaks or fails its check, or did not run at all.
set -euo pipefail

if [[ $# -ne 2 || ! $2 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
seconds=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

work=$(mktemp -d "${TMPDIR:-/tmp}/sthenolog-fuzz.XXXXXX")
status=0

targets=(project template csv_reader csv_import text_encoding)
share=$(( seconds / ${#targets[@]} ))
(( share >= 1 )) || share=1
for target in "${targets[@]}"; do
  binary="$build/tests/fuzz/fuzz_$target"
  if [[ ! -x $binary ]]; then
    echo "missing $binary (build the fuzz preset first)" >&2
    exit 2
  fi
  echo "== replay corpus/$target"
  if ! "$binary" -runs=0 "$here/corpus/$target" >"$work/replay-$target.log" 2>&1; then
    echo "replay of corpus/$target FAILED:" >&2
    tail -n 40 "$work/replay-$target.log" >&2
    status=1
  fi
  tail -n 2 "$work/replay-$target.log"
done

for target in "${targets[@]}"; do
  binary="$build/tests/fuzz/fuzz_$target"
  mkdir -p "$work/$target" "$work/$target-crashes"
  echo "== fuzz $target for ${share}s (of ${seconds}s for ${#targets[@]} targets)"
  # The first folder receives new inputs; the seeds are only read.
  if ! "$binary" -max_total_time="$share" -rss_limit_mb=2048 -timeout=20 -max_len=8192 \
      -print_final_stats=1 -artifact_prefix="$work/$target-crashes/" \
      "$work/$target" "$here/corpus/$target" >"$work/fuzz-$target.log" 2>&1; then
    echo "fuzz_$target FAILED, crash files in $work/$target-crashes:" >&2
    ls -l "$work/$target-crashes" >&2 || true
    grep -E 'ERROR|SUMMARY|fuzz_[a-z_]+:' "$work/fuzz-$target.log" | head -n 20 >&2 || true
    status=1
  fi
  # A run that ended at once, or never started, counts as a failure, not a pass.
  if ! grep -qE '^Done [0-9]+ runs' "$work/fuzz-$target.log"; then
    echo "fuzz_$target reported no runs:" >&2
    tail -n 5 "$work/fuzz-$target.log" >&2
    status=1
  fi
  grep -E '^#[0-9]+[[:space:]]+DONE|^stat::|^Done' "$work/fuzz-$target.log" || true
  echo "new corpus entries: $(find "$work/$target" -type f | wc -l)"
done

if (( status == 0 )); then
  rm -rf "$work"
else
  echo "logs kept in $work" >&2
fi
exit "$status"

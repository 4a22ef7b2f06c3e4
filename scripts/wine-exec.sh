#!/usr/bin/env bash
# Runs a Windows executable under Wine. CTest uses it as the emulator of the cross build.
# With STHENOLOG_WINE_SLOTS set (by scripts/test.sh), each run takes a free slot, a private
# Wine prefix with its own X display, so that GUI tests can run side by side without their
# windows or keyboard input meeting; a test with STHENOLOG_WINE_DPI set takes a slot whose
# screen has that DPI.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
. "$here/../tests/reliability/wine-slots.sh"

slots=${STHENOLOG_WINE_SLOTS:-}
# A test that names a DPI (STHENOLOG_WINE_DPI) runs on a slot whose screen has it.
if [ -n "$slots" ] && [ -n "${STHENOLOG_WINE_DPI:-}" ] && [ "$STHENOLOG_WINE_DPI" != 96 ]; then
  slots=$(dpi_slot_file "$slots" "$STHENOLOG_WINE_DPI")
  if [ ! -f "$slots" ]; then
    echo "wine-exec.sh: no Wine prefix at $STHENOLOG_WINE_DPI DPI was started ($slots)" >&2
    exit 1
  fi
fi
if [ -n "$slots" ] && [ -f "$slots" ]; then
  while true; do
    while read -r slot prefix display; do
      exec 9>"$prefix.lock"
      if flock -n 9; then
        export WINEPREFIX=$prefix DISPLAY=:$display
        exec "${wine_start[@]}" "$@"
      fi
      exec 9>&-
    done <"$slots"
    sleep 0.05
  done
fi
exec "${wine_start[@]}" "$@"

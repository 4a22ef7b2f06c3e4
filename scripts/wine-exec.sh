#!/usr/bin/env bash
# Runs a Windows executable under Wine. CTest uses it as the emulator of the cross build.
# With STHENOLOG_WINE_SLOTS set (by scripts/test.sh), each run takes a free slot, a private
# Wine prefix with its own X display, so that GUI tests can run side by side without their
# windows or keyboard input meeting.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

if [ -n "${STHENOLOG_WINE_SLOTS:-}" ] && [ -f "$STHENOLOG_WINE_SLOTS" ]; then
  while true; do
    while read -r slot prefix display; do
      exec 9>"$prefix.lock"
      if flock -n 9; then
        export WINEPREFIX=$prefix DISPLAY=:$display
        exec wine "$@"
      fi
      exec 9>&-
    done <"$STHENOLOG_WINE_SLOTS"
    sleep 0.05
  done
fi
exec wine "$@"

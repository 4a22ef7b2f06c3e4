#!/usr/bin/env bash
# Renews the README's pictures in docs/: the main window with a day filled in from an example
# routine, the exercise editor and the settings dialog, shown by the real program under Wine on
# a virtual display with the Japanese Gothic font; and the progress report of sthenolog-report
# over two years of a sample diary, shown by headless Chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"
. "$root/scripts/wine-env.sh"

cmake --preset windows >/dev/null
cmake --build --preset windows --target sthenolog screenshot_driver
cmake --preset native >/dev/null
cmake --build --preset native --target example_templates

work="$root/build/screenshots"
rm -rf "$work"
mkdir -p "$work/folder/template" "$work/folder/project"
cp "$root/build/windows/bin/sthenolog.exe" "$work/folder/"
"$root/build/native/tools/example_templates" "$work/folder/template"

read -r number xvfb < <(start_xvfb)
export DISPLAY=:$number WINEPREFIX="$work/prefix"
boot_prefix "$WINEPREFIX"

coproc DRIVER { wine "$root/build/windows/bin/screenshot_driver.exe" \
  "$(winepath_of "$work/folder")" "$(printf '胸の日.tpl')" 2>/dev/null; }
status=1
# The driver's lines end in CR LF (Windows text output); the CR is no part of the last word.
while IFS=$' \t\r' read -r -u "${DRIVER[0]}" word name x y w h; do
  case "$word" in
    SHOT)
      import -window root -crop "${w}x${h}+${x}+${y}" +repage "$root/docs/$name.png"
      echo "docs/$name.png"
      echo ok >&"${DRIVER[1]}" ;;
    DONE) status=0 ;;
    FAILED) echo "screenshot driver failed at: $name" >&2 ;;
  esac
done
wineserver -k || true
kill "$xvfb" 2>/dev/null || true

cmake --preset bench >/dev/null
cmake --build --preset bench --target report_bench sthenolog-report
"$root/build/bench-native/bench/report_bench" --sample "$work/diary" 24
(cd "$work/diary" && "$root/build/bench-native/bin/sthenolog-report" html -o "$work/report.html" .)
python3 "$root/tests/report/report_picture.py" "$work/report.html" "$root/docs/report.png" \
  "$root/docs/report-print.png" || status=1
exit $status

#!/usr/bin/env bash
# Renews the README's pictures in docs/: the main window with a day filled in from an example
# routine, the exercise editor, the settings dialog and the exercise editor with the last time
# and the best from three months in a folder, shown by the real program under Wine on
# a virtual display with the Japanese Gothic font, at 100 % (96 DPI) and at 150 % (144 DPI,
# the names ending in -150); and the progress report of sthenolog-report over two years of a
# sample diary, shown by headless Chromium.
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
mkdir -p "$work/template"
"$root/build/native/tools/example_templates" "$work/template"
status=0

# shoot DPI SUFFIX: the program's pictures on a screen of that DPI, named with the suffix; the
# screen is as large in inches as 1280x1024 at 96 DPI.
shoot() {
  local dpi=$1 suffix=$2 folder="$work/folder" prefix="$work/prefix-$1" number xvfb
  rm -rf "$folder"
  mkdir -p "$folder/project"
  cp -r "$work/template" "$folder/"
  cp "$root/build/windows/bin/sthenolog.exe" "$folder/"
  read -r number xvfb < <(start_xvfb "$(screen_size_at_dpi "$dpi")")
  export DISPLAY=:$number WINEPREFIX=$prefix
  boot_prefix "$prefix"
  if [ "$dpi" != 96 ]; then
    set_prefix_dpi "$prefix" "$dpi"
    start_prefix "$prefix"
  fi
  local done=1
  coproc DRIVER { wine "$root/build/windows/bin/screenshot_driver.exe" \
    "$(winepath_of "$folder")" "$(printf '胸の日.tpl')" "$suffix" 2>/dev/null; }
  # The driver's lines end in CR LF (Windows text output); the CR is no part of the last word.
  while IFS=$' \t\r' read -r -u "${DRIVER[0]}" word name x y w h; do
    case "$word" in
      SHOT)
        import -window root -crop "${w}x${h}+${x}+${y}" +repage "$root/docs/$name.png"
        echo "docs/$name.png"
        echo ok >&"${DRIVER[1]}" ;;
      DONE) done=0 ;;
      FAILED) echo "screenshot driver failed at $dpi DPI: $name" >&2 ;;
    esac
  done
  wineserver -k || true
  kill "$xvfb" 2>/dev/null || true
  [ "$done" -eq 0 ] || status=1
}

shoot 96 ""
shoot 144 "-150"

cmake --preset bench >/dev/null
cmake --build --preset bench --target report_bench sthenolog-report
"$root/build/bench-native/bench/report_bench" --sample "$work/diary" 24
(cd "$work/diary" && "$root/build/bench-native/bin/sthenolog-report" html -o "$work/report.html" .)
python3 "$root/tests/report/report_picture.py" "$work/report.html" "$root/docs/report.png" \
  "$root/docs/report-print.png" || status=1
exit $status

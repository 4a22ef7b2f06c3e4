#!/usr/bin/env bash
# Builds sthenolog.exe and starts it under Wine. With an X display ($DISPLAY) it runs there;
# without one it runs on a private virtual display, saves a screenshot and says where.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"
. "$root/scripts/wine-env.sh"

cmake --preset windows >/dev/null
cmake --build --preset windows --target sthenolog
exe="$root/build/windows/bin/sthenolog.exe"
echo "Built $exe"

prefix="$root/build/wine-run"
own_display=""
if [ -z "${DISPLAY:-}" ]; then
  read -r number own_display < <(start_xvfb)
  export DISPLAY=:$number
fi
export WINEPREFIX=$prefix
if [ ! -f "$prefix/.booted" ]; then
  boot_prefix "$prefix"
  touch "$prefix/.booted"
else
  start_prefix "$prefix"
fi

if [ -z "$own_display" ]; then
  exec wine "$exe"
fi

# Headless: start it, wait for its window, take a screenshot, end it.
wine "$exe" </dev/null >/dev/null 2>&1 &
for _ in $(seq 1 100); do
  xdotool search --name "Sthenolog \[" >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 1
shot="$root/build/screenshot.png"
import -window root "$shot"
wineserver -k || true
kill "$own_display" 2>/dev/null || true
echo "No display was given: the program ran on a virtual display. Screenshot: $shot"

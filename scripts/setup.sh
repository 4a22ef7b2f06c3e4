#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, idempotently: the mingw-w64 cross
# toolchain, Wine with its fonts (the caption buttons are drawn with its Marlett), a virtual X
# display, GoogleTest, clang for fuzzing, and the ja_JP.UTF-8 locale that makes Wine run with
# code page 932; for sthenolog-report the header-only JSON and command-line libraries, zlib
# (native and for the cross build) that compresses its report page's data, a
# headless Chromium for the browser test of its report (and poppler's tools, which read the
# pages of its print), ESLint for the report page's script, xdg-open for its --open, and
# LibreOffice Calc (headless) that reads its CSV export.
set -euo pipefail

packages=(
  cmake ninja-build g++ git
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 mingw-w64-tools
  wine wine64 fonts-wine xvfb xdotool imagemagick fonts-ipafont-gothic locales
  googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev util-linux zip unzip
  nlohmann-json3-dev libcli11-dev zlib1g-dev libz-mingw-w64-dev chromium-headless-shell eslint xdg-utils python3 poppler-utils
  libreoffice-calc-nogui
)

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${SUDO[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  echo "Generating the ja_JP.UTF-8 locale"
  "${SUDO[@]}" sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | "${SUDO[@]}" tee -a /etc/locale.gen >/dev/null
  "${SUDO[@]}" locale-gen >/dev/null
fi

#!/usr/bin/env bash
# Builds the release archive build/release/sthenolog-1.0-win64.zip: sthenolog.exe and
# sthenolog-report.exe, a Japanese and an English read-me, the example routine templates and
# an empty project folder. Then checks the archive as a user would: unpacked into an empty
# folder under a fresh Wine prefix, the program starts, loads an example template and saves a
# project, and the report program checks that project and writes its report.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"
. "$root/scripts/wine-env.sh"

cmake --preset windows >/dev/null
cmake --build --preset windows --target sthenolog sthenolog-report release_check
cmake --preset native >/dev/null
cmake --build --preset native --target example_templates

out="$root/build/release"
stage="$out/stage"
rm -rf "$out"
mkdir -p "$stage/template" "$stage/project"
cp "$root/build/windows/bin/sthenolog.exe" "$root/build/windows/bin/sthenolog-report.exe" "$stage/"
# The read-mes as a Windows user's editor expects them: CR LF, Japanese in Shift-JIS.
sed 's/$/\r/' "$root/release/README-en.txt" >"$stage/README-en.txt"
sed 's/$/\r/' "$root/release/README-ja.txt" | iconv -f UTF-8 -t CP932 >"$stage/README-ja.txt"
"$root/build/native/tools/example_templates" "$stage/template"

archive="$out/sthenolog-1.0-win64.zip"
python3 - "$stage" "$archive" <<'PY'
import os, sys, zipfile
stage, archive = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
    for folder, dirs, files in os.walk(stage):
        dirs.sort()
        rel = os.path.relpath(folder, stage)
        if rel != ".":
            z.write(folder, rel + "/")
        for name in sorted(files):
            path = os.path.join(folder, name)
            z.write(path, os.path.normpath(os.path.join(rel, name)))
PY
echo "Archive: $archive"
unzip -l "$archive"

# The check: a fresh prefix, an empty folder, the archive unpacked into it.
check="$out/check"
mkdir -p "$check/folder"
unzip -q "$archive" -d "$check/folder"
read -r number xvfb < <(start_xvfb)
export DISPLAY=:$number WINEPREFIX="$check/prefix"
boot_prefix "$WINEPREFIX"
status=0
wine "$root/build/windows/bin/release_check.exe" "$(winepath_of "$check/folder")" "$(printf '胸の日.tpl')" \
  </dev/null || status=$?
# The report program from the archive, on the project just saved.
if [ "$status" = 0 ]; then
  checked=$(cd "$check/folder" && wine sthenolog-report.exe check project </dev/null 2>&1 | iconv -f CP932 -t UTF-8)
  echo "$checked"
  if ! printf '%s\n' "$checked" | grep -q 'first.pjt: 正常'; then
    echo "release check failed: sthenolog-report.exe check did not read the saved project" >&2
    status=1
  fi
  (cd "$check/folder" && wine sthenolog-report.exe html -o report.html project </dev/null >/dev/null 2>&1)
  if grep -q 'id="sthenolog-data"' "$check/folder/report.html" 2>/dev/null; then
    echo "report check passed: report.html written"
  else
    echo "release check failed: sthenolog-report.exe wrote no report" >&2
    status=1
  fi
fi
wineserver -k || true
kill "$xvfb" 2>/dev/null || true
exit $status

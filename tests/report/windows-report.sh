#!/usr/bin/env bash
# The Windows sthenolog-report.exe under Wine, on a private prefix of its own:
#   same-bytes  on the fixture folder it writes the same report, CSV and JSON bytes as the
#               native program (so the two text conversions agree on every character the
#               fixture holds), and check says the same in the console's code page; import
#               of the fixture's export and of a phone log gives the same month files;
#   no-arguments  started without arguments it writes report.html into the project folder
#               that setting.ini beside it names (else "project" beside it) and opens it in
#               the browser, through the file association that Windows has for .html;
#   deep-folder  outputs (a report, month files of an import) in folders near the 260-byte
#               path limit are written whole, or refused with a message, and leave no other
#               file beside them;
#   real-files  month files whose names CP932 cannot hold (emoji, Hangul) are found and read
#               through the wide-character functions, as the native program reads them; a
#               read-only output, a month file and a file read are refused as outputs; an
#               import stopped by Ctrl+C leaves no temporary file and no month.
#   windows-report.sh MODE SthenologReportExe NATIVE_BUILD WORK_FOLDER
set -uo pipefail
mode=$1
exe=$(realpath "$2")
native=$(realpath -m "$3")
work=$(realpath -m "$4")
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/wine-env.sh"

fail() { echo "FAIL: $*"; failed=1; }
# waits_for FILE PATTERN: true once the file holds a line matching the pattern (10 s at most);
# the browser is started by a process of its own.
waits_for() {
  for _ in $(seq 1 200); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}
failed=0

native_report=$native/bin/sthenolog-report
fixture_tool=$native/tests/report/report_fixture
if [ ! -x "$native_report" ] || [ ! -x "$fixture_tool" ]; then
  echo "FAIL: the native build ($native) has no sthenolog-report or report_fixture: build the native preset first"
  exit 1
fi

# The prefix, booted once. Windows knows .html files and opens them in the browser; Wine's
# prefix without its HTML engine lacks that association, so it is registered as Windows has
# it, to Wine's winebrowser (which hands the file to xdg-open, and that to $BROWSER).
prefix=$(dirname "$exe")/../wine/report-prefix
prefix=$(realpath -m "$prefix")
export WINEPREFIX=$prefix
if [ ! -f "$prefix/.booted" ]; then
  rm -rf "$prefix"
  read -r display xvfb < <(start_xvfb)
  DISPLAY=:$display boot_prefix "$prefix"
  wine reg add 'HKLM\Software\Classes\.html' /ve /d htmlfile /f </dev/null >/dev/null 2>&1
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  kill "$xvfb" 2>/dev/null
  touch "$prefix/.booted"
fi
start_prefix "$prefix"
trap 'wineserver -k 2>/dev/null' EXIT

rm -rf "$work"
mkdir -p "$work"
"$fixture_tool" "$work/fixture" || { echo "FAIL: report_fixture"; exit 1; }

if [ "$mode" = same-bytes ]; then
  mkdir -p "$work/native" "$work/windows"
  outputs=(
    "report.html|html"
    "exercises.csv|export"
    "exercises-cp932-en.csv|export --encoding cp932 --headers en"
    "days.csv|export --table days"
    "days-cp932.csv|export --table days --encoding cp932"
    "diary.json|export --format json"
  )
  for item in "${outputs[@]}"; do
    name=${item%%|*}
    read -r -a args <<<"${item#*|}"
    (cd "$work/fixture" && "$native_report" "${args[@]}" -o "../native/$name" ./ 2>/dev/null)
    native_status=$?
    (cd "$work/fixture" && wine "$exe" "${args[@]}" -o "../windows/$name" ./ </dev/null 2>/dev/null)
    windows_status=$?
    [ "$native_status" = "$windows_status" ] ||
      fail "$name: exit codes $native_status (native) and $windows_status (Windows)"
    if cmp -s "$work/native/$name" "$work/windows/$name"; then
      echo "same bytes: $name ($(stat -c %s "$work/native/$name") bytes)"
    else
      fail "$name differs: $(cmp "$work/native/$name" "$work/windows/$name" 2>&1 | head -n1)"
    fi
  done
  # Standard output through a pipe: the data unchanged.
  (cd "$work/fixture" && wine "$exe" export --table days ./ </dev/null 2>/dev/null) >"$work/windows/stdout.csv"
  cmp -s "$work/native/days.csv" "$work/windows/stdout.csv" || fail "export to standard output differs"
  # check: the same lines, in the console's code page with CR LF on Windows.
  (cd "$work/fixture" && "$native_report" check ./) >"$work/native/check.txt" 2>&1
  (cd "$work/fixture" && wine "$exe" check ./ </dev/null 2>&1) | tr -d '\r' | iconv -f CP932 -t UTF-8 >"$work/windows/check.txt"
  if cmp -s "$work/native/check.txt" "$work/windows/check.txt"; then
    echo "same check lines: $(wc -l <"$work/native/check.txt")"
  else
    fail "check differs:"; diff "$work/native/check.txt" "$work/windows/check.txt" | head -n 10
  fi
  # import: the fixture's exports and a phone log whose characters the two conversions from
  # UTF-8 must treat alike (look-alikes CP932 has one of, characters it lacks), natively and
  # on Windows: the same month files and the same summary.
  (cd "$work/fixture" && "$native_report" export -o ../import-exercises.csv ./ 2>/dev/null
   "$native_report" export --table days -o ../import-days.csv ./ 2>/dev/null)
  printf '\xEF\xBB\xBFDate;Exercise Name;Weight;Weight Unit;Reps;Notes\r\n%b\r\n%b\r\n%b\r\n%b\r\n' \
    '2024-05-01 07:00;Bench Press (Barbell);135;lbs;5;\xEF\xBD\x9E \xE3\x80\x9C \xE2\x88\x92 \xE2\x80\x96 \xE2\x88\xA5 \xC2\xA2 \xC2\xAC \xC2\xA5 \\' \
    '2024-05-01 07:00;\xE2\x80\x94\xE2\x80\x95 \xE2\x91\xA0\xE9\xAB\x99\xE7\xBA\x8A \xC3\xA9\xF0\x9F\x92\xAA;20;kg;8;"\xEF\xBD\xB6\xEF\xBE\x9E, \xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88\r\n\xE8\xA1\xA8"' \
    '2024-05-02;\xE3\x82\xB9\xE3\x82\xAF\xE3\x83\xAF\xE3\x83\x83\xE3\x83\x88;102.5;kg;5;' \
    '2024-05-02;Deadlift (Barbell);abc;kg;5;' >"$work/import-log.csv"
  imports=(
    "import-fixture|../import-exercises.csv ../import-days.csv"
    "import-log|../import-log.csv"
  )
  for item in "${imports[@]}"; do
    name=${item%%|*}
    read -r -a files <<<"${item#*|}"
    (cd "$work/native" && "$native_report" import -o "./$name" "${files[@]}") >"$work/native/$name.txt" 2>&1
    native_status=$?
    (cd "$work/windows" && wine "$exe" import -o "./$name" "${files[@]}" </dev/null 2>&1) | tr -d '\r' |
      iconv -f CP932 -t UTF-8 >"$work/windows/$name.txt"
    windows_status=${PIPESTATUS[0]}
    [ "$native_status" = "$windows_status" ] ||
      fail "$name: exit codes $native_status (native) and $windows_status (Windows)"
    if diff -r "$work/native/$name" "$work/windows/$name" >/dev/null; then
      echo "same month files: $name ($(ls "$work/native/$name" | wc -l) files)"
    else
      fail "$name: the month files differ: $(diff -r "$work/native/$name" "$work/windows/$name" 2>&1 | head -n1)"
    fi
    # The list of renamed names shows each source name as the file holds it; on Windows the
    # console's code page (932) cannot show every character of it, so those lines are compared
    # by their number and by the stored name they end in.
    for side in native windows; do
      sed -E 's/^    "[^"]*" → /    "…" → /' "$work/$side/$name.txt" >"$work/$side/$name.cmp"
    done
    if cmp -s "$work/native/$name.cmp" "$work/windows/$name.cmp"; then
      echo "same summary: $name"
    else
      fail "$name: the summaries differ:"; diff "$work/native/$name.cmp" "$work/windows/$name.cmp" | head -n 10
    fi
  done
fi

if [ "$mode" = no-arguments ]; then
  recorder=$work/browser.sh
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$work/browser-calls" >"$recorder"
  chmod +x "$recorder"
  export BROWSER=$recorder
  # 1. setting.ini names a project folder with a Japanese name (CP932 in the file).
  app=$work/app
  mkdir -p "$app"
  cp "$exe" "$app/sthenolog-report.exe"
  diary=$work/トレーニング日記
  cp -r "$work/fixture" "$diary"
  printf '[FOLDER]\r\nProject=%s\r\n' "$(winepath_of "$diary")" | iconv -f UTF-8 -t CP932 >"$app/setting.ini"
  : >"$work/browser-calls"
  wine "$app/sthenolog-report.exe" </dev/null >"$work/out1.txt" 2>&1
  status=$?
  [ "$status" = 1 ] || fail "setting.ini's folder: exit code $status, expected 1 for the fixture's damaged files"
  grep -q 'id="sthenolog-data"' "$diary/report.html" 2>/dev/null || fail "no report.html in the folder setting.ini names"
  # Every file of that folder is listed, named below the folder with its backslashes.
  grep -q '2020\\2020-12.pjt</td><td>' "$diary/report.html" 2>/dev/null ||
    fail "the report does not list 2020\\2020-12.pjt"
  waits_for "$work/browser-calls" 'report.html$' ||
    fail "the browser was not asked to show report.html: $(cat "$work/browser-calls")"
  echo "setting.ini: report written and shown ($(head -n1 "$work/browser-calls"))"
  # 2. Project=none, and 3. no setting.ini: the folder "project" beside the program.
  for setting in none missing; do
    rm -rf "$app/project" "$app/setting.ini"
    cp -r "$work/fixture" "$app/project"
    [ "$setting" = none ] && printf '[FOLDER]\r\nProject=none\r\n' >"$app/setting.ini"
    : >"$work/browser-calls"
    wine "$app/sthenolog-report.exe" </dev/null >/dev/null 2>&1
    grep -q 'id="sthenolog-data"' "$app/project/report.html" 2>/dev/null ||
      fail "setting $setting: no report.html in the project folder beside the program"
    waits_for "$work/browser-calls" 'report.html$' || fail "setting $setting: the browser was not asked"
  done
  # 4. No project folder at all: a message, exit code 1, nothing written.
  rm -rf "$app/project"
  wine "$app/sthenolog-report.exe" </dev/null >"$work/out4.txt" 2>&1
  status=$?
  [ "$status" = 1 ] || fail "no project folder: exit code $status"
  iconv -f CP932 -t UTF-8 "$work/out4.txt" | grep -q '見つかりません' || fail "no project folder: $(cat "$work/out4.txt")"
fi

if [ "$mode" = deep-folder ]; then
  # Folders whose Windows path ("Z:\..." of the work folder) reaches the given length, so
  # that the output's full path is about that long.
  folder_of_length() {
    local length=$1 path=$work/deep-$2
    while [ ${#path} -lt $((length - 2 - 12)) ]; do path=$path/d123456789; done
    local rest=$((length - 2 - ${#path} - 1))
    [ "$rest" -gt 0 ] && path=$path/$(printf 'e%.0s' $(seq 1 "$rest"))
    echo "$path"
  }
  # Output paths (bytes of the Windows path) and the file names that make them: the first two
  # leave room for the temporary name beside the output; the last two, in folders of 245 and
  # 250 bytes, do not (the ANSI calls take at most 259 bytes), so those are refused.
  for item in 200:report.html 240:report.html 257:report.html 257:r.html; do
    length=${item%%:*}
    name=${item#*:}
    folder=$(folder_of_length $((length - 1 - ${#name})) "$length-$name")
    mkdir -p "$folder" || { fail "cannot make a folder of $length bytes"; continue; }
    output="$folder/$name"
    windows_output=$(winepath_of "$output")
    (cd "$work/fixture" && wine "$exe" html -o "$windows_output" ./ </dev/null >"$work/deep-$length-$name.txt" 2>&1)
    status=$?
    left=$(ls -A "$folder")
    if [ "$length" -le 240 ]; then
      [ "$status" = 1 ] || fail "$length bytes ($name): exit code $status, expected 1 (the fixture's damaged files)"
      grep -q 'id="sthenolog-data"' "$output" 2>/dev/null || fail "$length bytes ($name): no whole report"
      [ "$left" = "$name" ] || fail "$length bytes ($name): the folder holds $(echo $left)"
    else
      [ "$status" = 1 ] || fail "$length bytes ($name): exit code $status"
      iconv -f CP932 -t UTF-8 "$work/deep-$length-$name.txt" | grep -q 'パスが長すぎます' ||
        fail "$length bytes ($name): no message that the path is too long: $(iconv -f CP932 -t UTF-8 "$work/deep-$length-$name.txt" | tail -n 2)"
      [ -z "$left" ] || fail "$length bytes ($name): the folder holds $(echo $left)"
    fi
    echo "deep folder, output path of ${#windows_output} bytes ($name): exit $status, left: ${left:-nothing}"
  done
  # import: month files of 240 bytes are written; at 252 bytes their temporary names do not
  # fit, so none of the months is written.
  printf 'Date,Exercise Name,Weight,Reps\r\n2024-05-01,Squat,100,5\r\n2024-06-01,Squat,100,5\r\n' >"$work/deep-import.csv"
  for length in 240 252; do
    folder=$(folder_of_length $((length - 1 - 11)) "import-$length")
    mkdir -p "$folder" || { fail "cannot make a folder of $length bytes"; continue; }
    windows_folder=$(winepath_of "$folder")
    (cd "$work" && wine "$exe" import -o "$windows_folder" deep-import.csv </dev/null >"$work/deep-import-$length.txt" 2>&1)
    status=$?
    left=$(ls -A "$folder" | tr '\n' ' ')
    if [ "$length" = 240 ]; then
      [ "$status" = 0 ] || fail "import, $length bytes: exit code $status: $(iconv -f CP932 -t UTF-8 "$work/deep-import-$length.txt")"
      [ "$left" = "2024-05.pjt 2024-06.pjt " ] || fail "import, $length bytes: the folder holds $left"
    else
      [ "$status" = 1 ] || fail "import, $length bytes: exit code $status"
      iconv -f CP932 -t UTF-8 "$work/deep-import-$length.txt" | grep -q 'パスが長すぎます' ||
        fail "import, $length bytes: no message that the path is too long: $(iconv -f CP932 -t UTF-8 "$work/deep-import-$length.txt")"
      [ -z "$left" ] || fail "import, $length bytes: the folder holds $left"
    fi
    echo "deep folder, import of month files of $((${#windows_folder} + 12)) bytes: exit $status, left: ${left:-nothing}"
  done
fi

if [ "$mode" = real-files ]; then
  # Names that CP932 cannot hold, beside one it can.
  names=$work/names
  mkdir -p "$names"
  i=0
  for name in '💪.pjt' '한국어.pjt' '日記①.pjt'; do
    i=$((i + 1))
    cp "$work/fixture/2020/2020-12.pjt" "$names/$name"
    sed -i "2s/^2020,12,/202$i,12,/" "$names/$name"
  done
  (cd "$names" && "$native_report" export --format json ./ >"$work/names-native.json" 2>"$work/names-native.err")
  (cd "$names" && wine "$exe" export --format json ./ </dev/null >"$work/names-windows.json" 2>"$work/names-windows.err")
  status=$?
  [ "$status" = 0 ] || fail "names CP932 cannot hold: exit code $status: $(iconv -f CP932 -t UTF-8 "$work/names-windows.err")"
  if cmp -s "$work/names-native.json" "$work/names-windows.json"; then
    echo "same document over names CP932 cannot hold: $(grep -o '"path":"[^"]*"' "$work/names-windows.json" | tr '\n' ' ')"
  else
    fail "the documents over names CP932 cannot hold differ: $(cmp "$work/names-native.json" "$work/names-windows.json" 2>&1 | head -n1)"
  fi
  grep -q '"path":"💪.pjt"' "$work/names-windows.json" || fail "💪.pjt is not among the files read"
  (cd "$names" && wine "$exe" html -o 'レポート💪.html' ./ </dev/null >/dev/null 2>&1)
  [ -f "$names/レポート💪.html" ] || fail "no report written under a name CP932 cannot hold"

  # Outputs that must not be written.
  out=$work/outputs
  mkdir -p "$out"
  cp "$work/fixture/2020/2020-12.pjt" "$out/m.pjt"
  printf 'old' >"$out/locked.csv"
  chmod 0444 "$out/locked.csv"
  check_refused() {  # WHAT EXPECTED_MESSAGE ARGS...
    local what=$1 message=$2
    shift 2
    (cd "$out" && wine "$exe" "$@" </dev/null >"$work/refused.txt" 2>&1)
    local code=$?
    [ "$code" = 1 ] || fail "$what: exit code $code"
    iconv -f CP932 -t UTF-8 "$work/refused.txt" | grep -q "$message" ||
      fail "$what: $(iconv -f CP932 -t UTF-8 "$work/refused.txt")"
  }
  check_refused "a read-only output" '読み取り専用' export -o locked.csv m.pjt
  check_refused "a month file as the output" '月のファイル (.pjt)' html -o other.pjt m.pjt
  cp "$out/m.pjt" "$out/data.txt"
  check_refused "a file read as the output" '読み込むファイルの1つ' export --format json -o data.txt data.txt
  [ "$(cat "$out/locked.csv")" = old ] || fail "the read-only output was replaced"
  cmp -s "$out/m.pjt" "$out/data.txt" || fail "the file read was written over"
  [ "$(ls -A "$out" | tr '\n' ' ')" = "data.txt locked.csv m.pjt " ] || fail "outputs refused left: $(ls -A "$out")"
  echo "outputs refused: a read-only one, a month file, a file read"

  # Ctrl+C while an import writes: Wine hands SIGINT to the program as the console's Ctrl+C.
  python3 - "$work/big.csv" <<'PY'
import sys
rows = ["Date,Exercise Name,Weight,Reps"]
# Many months of few lines, so that writing them takes long enough to be interrupted inside.
for y in range(2001, 2021):
    for m in range(1, 13):
        for d in range(1, 29):
            rows += [f"{y}-{m:02d}-{d:02d},Exercise {l},{100 + l},5" for l in range(15)]
open(sys.argv[1], "w").write("\n".join(rows) + "\n")
PY
  for attempt in 1 2; do
    rm -rf "$work/stopped"
    (cd "$work" && exec wine "$exe" import -o stopped big.csv </dev/null >/dev/null 2>&1) &
    pid=$!
    for _ in $(seq 1 6000); do
      [ "$(ls -A "$work/stopped" 2>/dev/null | wc -l)" -ge $((attempt * 2)) ] && break
      sleep 0.01
    done
    seen=$(ls -A "$work/stopped" 2>/dev/null | wc -l)
    kill -INT "$pid"
    wait "$pid"
    code=$?
    # Wine's server may close the ended process's handles a moment after it is gone.
    for _ in $(seq 1 1000); do
      [ -z "$(ls -A "$work/stopped" 2>/dev/null)" ] && break
      sleep 0.01
    done
    [ "$seen" -ge 1 ] || fail "Ctrl+C: the import wrote nothing to stop"
    [ "$code" = 58 ] || fail "Ctrl+C: exit code $code, expected 58 (STATUS_CONTROL_C_EXIT)"
    [ -z "$(ls -A "$work/stopped" 2>/dev/null)" ] || fail "Ctrl+C after $seen files: left $(ls -A "$work/stopped" | tr '\n' ' ')"
    echo "Ctrl+C after $seen files written: exit $code, nothing left"
  done
fi

if [ "$failed" = 0 ]; then echo "passed"; fi
exit $failed

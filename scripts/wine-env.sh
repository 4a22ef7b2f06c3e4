# Sourced by the scripts: the environment under which the program runs in Wine.
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

# Wine maps its shared user data at a fixed address as a process starts. Now and then the
# address space, laid out at random, has something there already and the process ends before it
# runs ("failed to map the shared user data"); test runs therefore start Wine with the layout
# fixed, where the system allows it.
wine_start=(wine)
if setarch "$(uname -m)" -R true 2>/dev/null; then wine_start=(setarch "$(uname -m)" -R wine); fi

# Starts an Xvfb on a free display number and prints the number and the process id; the
# screen is 1280x1024 unless a size (WIDTHxHEIGHT) is given. A busy machine may take a while to
# bring it up: it is given 20 s, and started again twice; if it never comes, the reason goes to
# standard error and nothing is printed, so that no caller takes a process id for a display
# number.
start_xvfb() {
  local size=${1:-1280x1024}
  local attempt fd_file pid num
  for attempt in 1 2 3; do
    fd_file=$(mktemp)
    Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp >"$fd_file" 2>/dev/null </dev/null &
    pid=$!
    for _ in $(seq 1 400); do
      if [ -s "$fd_file" ] || ! kill -0 "$pid" 2>/dev/null; then break; fi
      sleep 0.05
    done
    num=$(head -n1 "$fd_file")
    rm -f "$fd_file"
    if [ -n "$num" ]; then
      echo "$num $pid"
      return 0
    fi
    kill "$pid" 2>/dev/null
  done
  echo "Xvfb did not start (three attempts of 20 s)" >&2
  return 1
}

winepath_of() { echo "Z:${1//\//\\}"; }

# Creates (once) and starts a Wine prefix: wineserver and the desktop process are started
# here, with their output elsewhere, so that no later process inherits a pipe from them.
boot_prefix() {
  local prefix=$1
  mkdir -p "$prefix"
  WINEPREFIX=$prefix wineserver -p </dev/null >/dev/null 2>&1
  WINEPREFIX=$prefix wine wineboot </dev/null >/dev/null 2>&1
  # A virtual desktop: windows get frames, and hiding a window does not wait for a window
  # manager that is not there.
  WINEPREFIX=$prefix wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f \
    </dev/null >/dev/null 2>&1
  WINEPREFIX=$prefix wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default \
    /d 1280x1024 /f </dev/null >/dev/null 2>&1
  # The dialogs' font and the default GUI fonts drawn with an installed proportional Gothic.
  local reg
  reg=$(mktemp --suffix=.reg)
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
    for face in 'ＭＳ Ｐゴシック' 'MS PGothic' 'MS Shell Dlg' 'MS Shell Dlg 2' 'MS UI Gothic' 'Tahoma'; do
      printf '"%s"="IPAPGothic"\r\n' "$face"
    done
    for face in 'ＭＳ ゴシック' 'MS Gothic'; do
      printf '"%s"="IPAGothic"\r\n' "$face"
    done
  } | iconv -f UTF-8 -t UTF-16 >"$reg"
  WINEPREFIX=$prefix wine regedit /S "$(winepath_of "$reg")" </dev/null >/dev/null 2>&1
  rm -f "$reg"
  # The symbols of the caption buttons.
  cp -f /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
  # Start again so that the desktop comes up with these settings.
  WINEPREFIX=$prefix wineserver -k </dev/null >/dev/null 2>&1
  WINEPREFIX=$prefix wineserver -w </dev/null >/dev/null 2>&1
  start_prefix "$prefix"
}

# The screen of a prefix at a DPI: as large in inches as 1280x1024 pixels at 96 DPI.
screen_size_at_dpi() { echo "$((1280 * $1 / 96))x$((1024 * $1 / 96))"; }

# Gives a prefix a screen of another DPI: the DPI the programs are told
# (LogPixels, which Wine reads at the start of each process) and a virtual desktop of the
# matching size. The prefix's server is stopped again, so that its desktop comes up with them.
set_prefix_dpi() {
  local prefix=$1 dpi=$2 size
  size=$(screen_size_at_dpi "$dpi")
  # (A server already running is taken as it is.)
  WINEPREFIX=$prefix wineserver -p </dev/null >/dev/null 2>&1 || true
  WINEPREFIX=$prefix wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$dpi" /f </dev/null >/dev/null 2>&1 || return 1
  WINEPREFIX=$prefix wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default \
    /d "$size" /f </dev/null >/dev/null 2>&1 || return 1
  WINEPREFIX=$prefix wineserver -k </dev/null >/dev/null 2>&1
  WINEPREFIX=$prefix wineserver -w </dev/null >/dev/null 2>&1
}

# Starts the server and the desktop of an existing prefix, output elsewhere.
start_prefix() {
  WINEPREFIX=$1 wineserver -p </dev/null >/dev/null 2>&1
  WINEPREFIX=$1 wine wineboot </dev/null >/dev/null 2>&1
}

# Sourced by scripts/gui-test.sh and the long runs: private Wine prefixes, each on its own
# virtual X display, taken one per process by scripts/wine-exec.sh. Needs scripts/wine-env.sh
# sourced first.
slot_files=()
slot_xvfb_pids=()

# A copy of a prefix whose system folders (most of its 700 MB, never written by a run) are
# hard links to the template's files; everything else is copied.
copy_prefix() {
  local from=$1 to=$2 dir
  mkdir -p "$to"
  tar -C "$from" --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/syswow64 -cf - . |
    tar -C "$to" -xf - || return 1
  for dir in drive_c/windows/system32 drive_c/windows/syswow64; do
    if [ -d "$from/$dir" ]; then cp -al "$from/$dir" "$to/$dir" || return 1; fi
  done
}

# The slot file of the prefixes at a DPI other than 96, beside the slot file of the others.
dpi_slot_file() { echo "$1-dpi$2"; }

# Holds the desktop of a started prefix up until its server is ended (see
# tests/harness/desktop_keeper.cpp): waits until the desktop is there, and fails with the
# keeper's reason when it does not come.
keep_desktop() {
  local build=$1 prefix=$2 display=$3
  local keeper="$build/tests/harness/desktop_keeper.exe" log="$prefix.keeper.log"
  if [ ! -f "$keeper" ]; then
    echo "wine-slots.sh: $keeper was not built" >&2
    return 1
  fi
  WINEPREFIX=$prefix DISPLAY=:$display "${wine_start[@]}" "$keeper" </dev/null >"$log" 2>&1 &
  local keeper_pid=$! _
  for _ in $(seq 1 3600); do
    if tr -d '\r' <"$log" | grep -q '^desktop up'; then return 0; fi
    kill -0 "$keeper_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "wine-slots.sh: the desktop of $prefix did not stay up: $(tr -d '\r' <"$log")" >&2
  return 1
}

# start_slots BUILD_DIR COUNT [NAME [DPI]]: boots the template prefix once, copies it into COUNT
# slots named NAME-slot-K (NAME "long" by default) and starts a server and a display for each;
# sets STHENOLOG_WINE_SLOTS. With a DPI other than 96 the slots are NAME-dpiDPI-slot-K, their
# screens have that DPI and are as large in inches as the others, and their slot file is the
# one dpi_slot_file names beside STHENOLOG_WINE_SLOTS, which is left as it is. Every slot
# started is ended by stop_slots.
start_slots() {
  local build=$1 count=$2 name=${3:-long} dpi=${4:-96}
  local wine_root="$build/wine"
  mkdir -p "$wine_root"
  local template="$wine_root/template"
  if [ ! -f "$template/.booted" ]; then
    rm -rf "$template"
    local display pid
    read -r display pid < <(start_xvfb)
    DISPLAY=:$display boot_prefix "$template"
    WINEPREFIX=$template wineserver -k 2>/dev/null
    WINEPREFIX=$template wineserver -w 2>/dev/null
    kill "$pid" 2>/dev/null
    touch "$template/.booted"
  fi
  local file="$wine_root/$name-slots" base=$name size=1280x1024
  if [ "$dpi" != 96 ]; then
    file=$(dpi_slot_file "$file" "$dpi")
    base=$name-dpi$dpi
    size=$(screen_size_at_dpi "$dpi")
  fi
  : >"$file"
  slot_files+=("$file")
  local k prefix display pid
  for k in $(seq 0 $((count - 1))); do
    prefix="$wine_root/$base-slot-$k"
    read -r display pid < <(start_xvfb "$size")
    slot_xvfb_pids+=("$pid")
    if [ ! -f "$prefix/.booted" ]; then
      # Made aside and renamed, so an interrupted copy never passes for a prefix.
      rm -rf "$prefix" "$prefix.partial"
      copy_prefix "$template" "$prefix.partial" &&
        { [ "$dpi" = 96 ] || DISPLAY=:$display set_prefix_dpi "$prefix.partial" "$dpi"; } &&
        mv "$prefix.partial" "$prefix"
    fi
    DISPLAY=:$display start_prefix "$prefix"
    keep_desktop "$build" "$prefix" "$display" || return 1
    echo "$k $prefix $display" >>"$file"
  done
  if [ "$dpi" = 96 ]; then
    slot_file=$file
    export STHENOLOG_WINE_SLOTS=$file
  fi
}

stop_slots() {
  local file _ prefix
  for file in "${slot_files[@]}"; do
    [ -f "$file" ] || continue
    while read -r _ prefix _; do WINEPREFIX=$prefix wineserver -k 2>/dev/null; done <"$file"
  done
  [ ${#slot_xvfb_pids[@]} -gt 0 ] && kill "${slot_xvfb_pids[@]}" 2>/dev/null
  return 0
}

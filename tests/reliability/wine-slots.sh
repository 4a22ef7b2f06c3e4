# Sourced by scripts/gui-test.sh and the long runs: private Wine prefixes, each on its own
# virtual X display, taken one per process by scripts/wine-exec.sh. Needs scripts/wine-env.sh
# sourced first.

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

# start_slots BUILD_DIR COUNT [NAME]: boots the template prefix once, copies it into COUNT
# slots named NAME-slot-K (NAME "long" by default) and starts a server and a display for each;
# sets STHENOLOG_WINE_SLOTS.
start_slots() {
  local build=$1 count=$2 name=${3:-long}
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
  slot_file="$wine_root/$name-slots"
  : >"$slot_file"
  slot_xvfb_pids=()
  local k prefix display pid
  for k in $(seq 0 $((count - 1))); do
    prefix="$wine_root/$name-slot-$k"
    if [ ! -f "$prefix/.booted" ]; then
      # Made aside and renamed, so an interrupted copy never passes for a prefix.
      rm -rf "$prefix" "$prefix.partial"
      copy_prefix "$template" "$prefix.partial" && mv "$prefix.partial" "$prefix"
    fi
    read -r display pid < <(start_xvfb)
    slot_xvfb_pids+=("$pid")
    DISPLAY=:$display start_prefix "$prefix"
    echo "$k $prefix $display" >>"$slot_file"
  done
  export STHENOLOG_WINE_SLOTS=$slot_file
}

stop_slots() {
  [ -n "${slot_file:-}" ] && [ -f "$slot_file" ] || return 0
  local _ prefix
  while read -r _ prefix _; do WINEPREFIX=$prefix wineserver -k 2>/dev/null; done <"$slot_file"
  [ ${#slot_xvfb_pids[@]} -gt 0 ] && kill "${slot_xvfb_pids[@]}" 2>/dev/null
  return 0
}

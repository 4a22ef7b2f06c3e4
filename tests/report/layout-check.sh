#!/usr/bin/env bash
# The rooms of report/ in one direction: a file includes only its own room's headers and those
# of the rooms below it (commands > import > out > numbers > read > platform; import reads
# what out writes), and only platform/ asks which platform it is built for.
#   layout-check.sh REPORT_FOLDER
set -uo pipefail
cd "$1" || exit 1
failed=0
allowed() {
  case $1 in
    commands) echo "commands import out numbers read platform" ;;
    import) echo "import out numbers read platform" ;;
    out) echo "out numbers read platform" ;;
    numbers) echo "numbers read platform" ;;
    read) echo "read platform" ;;
    platform) echo "platform" ;;
  esac
}
rooms="commands import out numbers read platform"
for file in */*.cpp */*.h; do
  room=${file%%/*}
  case " $rooms " in *" $room "*) ;; *) echo "FAIL: $file lies in no room"; failed=1; continue ;; esac
  while IFS= read -r included; do
    target=${included%%/*}
    case " $(allowed "$room") " in
      *" $target "*) ;;
      *) echo "FAIL: $file includes $included, a room above its own"; failed=1 ;;
    esac
  done < <(sed -n -E 's@^#include "(commands|import|out|numbers|read|platform)/([^"]*)".*@\1/\2@p' "$file")
  if [ "$room" != platform ] && grep -n '_WIN32' "$file"; then
    echo "FAIL: $file asks for the platform outside platform/"
    failed=1
  fi
done
for file in *.cpp *.h; do
  [ -e "$file" ] && { echo "FAIL: $file lies outside the rooms"; failed=1; }
done
[ "$failed" = 0 ] && echo "every include goes down the rooms; only platform/ asks for the platform"
exit $failed

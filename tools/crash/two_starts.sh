#!/bin/sh
# two_starts.sh BIN_DIR [PAIRS]
#
# Two programs started on one data folder at the same moment, run by hand: PAIRS times (100 by
# default) the running mark is cleared, as a normal end leaves it, and two winnr-drive runs start
# the program side by side (start, splash, first menu, end); every other pair on a folder without
# its registration list, as a new installation's first starts (both would make it).  Neither may
# tell of an abnormal end ("前回、正常に終了していません。…") nor end otherwise than normally, and,
# both ended, the mark must be clear again.  Prints the counts and "FAIL:" when a pair went wrong.
set -u
case "${1:-}" in
  ''|-h|--help) sed -n '2,9s/^# \{0,1\}//p' "$0"; [ -n "${1:-}" ]; exit $? ;;
esac
bin=$(cd "$1" && pwd)
pairs=${2:-100}
work=$(mktemp -d)
inst="$work/inst"
"$bin/mkinstall" --data-only "$inst" >/dev/null || { echo "FAIL: no installation"; exit 1; }
printf 'answer OK\nanswer OK\nanswer OK\nstart\nwait 6000\nwait 300\nquit\n' > "$work/start.txt"
cmk="$inst/DATA/S0000CMK.DAT"
told=0
left=0
ended=0
i=0
while [ $i -lt "$pairs" ]; do
  i=$((i + 1))
  printf '0' | dd of="$cmk" bs=1 seek=131 conv=notrunc status=none
  [ $((i % 2)) -eq 1 ] && rm -f "$inst/DATA/S0000LS.DAT"
  "$bin/winnr-drive" --dir "$inst" "$work/start.txt" > "$work/a.out" 2>&1 &
  a=$!
  "$bin/winnr-drive" --dir "$inst" "$work/start.txt" > "$work/b.out" 2>&1 &
  b=$!
  wait $a; ra=$?
  wait $b; rb=$?
  [ $ra -eq 0 ] && [ $rb -eq 0 ] || { ended=$((ended + 1)); echo "pair $i: the runs ended with $ra / $rb"; }
  grep -q "正常に終了していません" "$work/a.out" "$work/b.out" && told=$((told + 1))
  [ "$(dd if="$cmk" bs=1 skip=131 count=1 status=none)" = 0 ] || left=$((left + 1))
done
echo "$pairs pairs: an abnormal end told in $told, the mark left set in $left, a run ended abnormally in $ended"
rm -rf "$work"
[ $told -eq 0 ] && [ $left -eq 0 ] && [ $ended -eq 0 ] || { echo "FAIL"; exit 1; }

#!/bin/sh
# two_starts.sh BIN_DIR [PAIRS]
#
# Two programs started on one data folder at the same moment, run by hand: PAIRS times (100 by
# default) the running mark is cleared, as a normal end leaves it, and two winnr-drive runs start
# the program side by side (start, splash, first menu, end); every other pair on a folder without
# its registration list, as a new installation's first starts (both would make it).  Neither may
# tell of an abnormal end ("前回、正常に終了していません。…") nor end otherwise than normally, and,
# both ended, the mark must be clear again.  Then five times a start behind a program stopped
# inside the mark's turn (its start making the missing registration list, HRB_STOP_AT=output.made):
# the start must ask whether to wait ("他のプログラムが起動または終了の処理中です。"), and, the first
# program gone on, both must end normally with the mark clear.  Last, PAIRS/5 pairs over a
# folder whose control file and management file were removed: of the two starts exactly one makes
# each again and tells it, both end normally, and the control file is whole with its mark clear.
# Prints the counts and "FAIL:" when a pair went wrong.
set -u
case "${1:-}" in
  ''|-h|--help) sed -n '2,16s/^# \{0,1\}//p' "$0"; [ -n "${1:-}" ]; exit $? ;;
esac
bin=$(cd "$1" && pwd)
pairs=${2:-100}
work=$(mktemp -d)
inst="$work/inst"
"$bin/mkinstall" --data-only "$inst" >/dev/null || { echo "FAIL: no installation"; exit 1; }
printf 'answer OK\nanswer OK\nanswer OK\nstart\nwait 6000\nwait 300\nquit\n' > "$work/start.txt"
cmk="$inst/DATA/S0000CMK.DAT"
# Two programs started side by side and waited for: their transcripts in a.out and b.out, their
# exit statuses in ra and rb.
start_pair() {
  "$bin/winnr-drive" --dir "$inst" "$work/start.txt" > "$work/a.out" 2>&1 &
  a=$!
  "$bin/winnr-drive" --dir "$inst" "$work/start.txt" > "$work/b.out" 2>&1 &
  b=$!
  wait $a; ra=$?
  wait $b; rb=$?
}
told=0
left=0
ended=0
i=0
while [ $i -lt "$pairs" ]; do
  i=$((i + 1))
  printf '0' | dd of="$cmk" bs=1 seek=131 conv=notrunc status=none
  [ $((i % 2)) -eq 1 ] && rm -f "$inst/DATA/S0000LS.DAT"
  start_pair
  [ $ra -eq 0 ] && [ $rb -eq 0 ] || { ended=$((ended + 1)); echo "pair $i: the runs ended with $ra / $rb"; }
  grep -q "正常に終了していません" "$work/a.out" "$work/b.out" && told=$((told + 1))
  [ "$(dd if="$cmk" bs=1 skip=131 count=1 status=none)" = 0 ] || left=$((left + 1))
done
echo "$pairs pairs: an abnormal end told in $told, the mark left set in $left, a run ended abnormally in $ended"
status=0
[ $told -eq 0 ] && [ $left -eq 0 ] && [ $ended -eq 0 ] || { echo "FAIL"; status=1; }

# ---- a start behind a program stopped inside the mark's turn
asked=0
bad=0
i=0
while [ $i -lt 5 ]; do
  i=$((i + 1))
  printf '0' | dd of="$cmk" bs=1 seek=131 conv=notrunc status=none
  rm -f "$inst/DATA/S0000LS.DAT"
  # in a session of its own: a stopped program whose group the shell's other children leave
  # orphaned is sent a hang-up
  HRB_STOP_AT=output.made setsid "$bin/winnr-drive" --dir "$inst" "$work/start.txt" > "$work/a.out" 2>&1 &
  a=$!
  # stopped (state T) inside its turn
  n=0
  while [ "$(sed 's/.*) \(.\).*/\1/' "/proc/$a/stat" 2>/dev/null)" != T ] && [ $n -lt 100 ]; do sleep 0.1; n=$((n + 1)); done
  "$bin/winnr-drive" --dir "$inst" "$work/start.txt" > "$work/b.out" 2>&1 &
  b=$!
  sleep 7
  kill -CONT $a
  wait $a; ra=$?
  wait $b; rb=$?
  grep -q "起動または終了の処理中" "$work/b.out" && asked=$((asked + 1))
  if [ $ra -ne 0 ] || [ $rb -ne 0 ] || grep -q "正常に終了していません" "$work/a.out" "$work/b.out" ||
     [ "$(dd if="$cmk" bs=1 skip=131 count=1 status=none)" != 0 ]; then
    bad=$((bad + 1))
    echo "round $i: the runs ended with $ra / $rb"
  fi
done
echo "5 starts behind a program stopped in its turn: asked in $asked, gone wrong in $bad"
[ $asked -eq 5 ] && [ $bad -eq 0 ] || { echo "FAIL"; status=1; }

# ---- two starts over a lost control file and management file
lost_pairs=$(( (pairs + 4) / 5 ))
twice=0
never=0
bad=0
i=0
while [ $i -lt $lost_pairs ]; do
  i=$((i + 1))
  rm -f "$cmk" "$inst/DATA/S0000CMS.DAT"
  start_pair
  for what in "コントロールファイル（S0000CMK.DAT）がなかったため" "管理ファイル（S0000CMS.DAT）がなかったため"; do
    n=$(cat "$work/a.out" "$work/b.out" | grep -c "$what")
    [ "$n" -gt 1 ] && twice=$((twice + 1))
    [ "$n" -lt 1 ] && never=$((never + 1))
  done
  if [ $ra -ne 0 ] || [ $rb -ne 0 ] || grep -q "正常に終了していません" "$work/a.out" "$work/b.out" ||
     [ "$(wc -c < "$cmk")" -ne 256 ] || [ "$(dd if="$cmk" bs=1 skip=131 count=1 status=none)" != 0 ]; then
    bad=$((bad + 1))
    echo "lost pair $i: the runs ended with $ra / $rb"
  fi
done
echo "$lost_pairs pairs over a lost control file and management file: a file made twice in $twice, never in $never, gone wrong in $bad"
[ $twice -eq 0 ] && [ $never -eq 0 ] && [ $bad -eq 0 ] || { echo "FAIL"; status=1; }
rm -rf "$work"
exit $status

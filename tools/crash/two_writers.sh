#!/bin/sh
# two_writers.sh BIN_DIR [ENTRIES]
#
# Two programs posting into one company at once, run by hand: a company made in a fresh
# installation folder (hrb010-bench --company), then two hrb010-bench --into runs of ENTRIES
# single-line entries each (150 by default) posting into it side by side.  Both must end
# normally, the journal must hold every posting of both (four an entry) and the totals must equal
# it (totals-check).  Prints the figures and "FAIL:" when something is lost.
set -u
case "${1:-}" in
  ''|-h|--help) sed -n '2,8s/^# \{0,1\}//p' "$0"; [ -n "${1:-}" ]; exit $? ;;
esac
bin=$(cd "$1" && pwd)
n=${2:-150}
work=$(mktemp -d)
inst="$work/inst"
"$bin/hrb010-bench" --company "$inst" >/dev/null || { echo "FAIL: no company"; exit 1; }
"$bin/hrb010-bench" --into "$inst" "$n" > "$work/a.out" 2>&1 &
a=$!
"$bin/hrb010-bench" --into "$inst" "$n" > "$work/b.out" 2>&1 &
b=$!
wait $a; ra=$?
wait $b; rb=$?
cat "$work/a.out" "$work/b.out"
status=0
[ $ra -eq 0 ] && [ $rb -eq 0 ] || { echo "FAIL: a run ended with $ra / $rb"; status=1; }
mt=$(ls "$inst"/DATA/D*MT.DAT | head -1)
postings=$("$bin/datdump" --layout DMT --tsv "$mt" | grep -c .)
echo "journal: $postings postings (expected $((2 * n * 4)))"
[ "$postings" -eq $((2 * n * 4)) ] || { echo "FAIL: postings lost"; status=1; }
"$bin/totals-check" "$inst" || { echo "FAIL: totals differ from the journal"; status=1; }
rm -rf "$work"
exit $status

#!/bin/sh
# two_writers.sh BIN_DIR [ENTRIES]
#
# Two programs at work on one company at once, run by hand; each case in a fresh installation.
#  1. Two programs posting: a company made (hrb010-bench --company), then two hrb010-bench --into
#     runs of ENTRIES single-line entries each (150 by default) posting into it side by side.
#     Both must end normally, the journal must hold every posting of both (four an entry) and
#     the totals must equal it (totals-check).
#  2. A save while another program posts: a company saved into E: (commit-check make DIR entry),
#     one hrb010-bench --into run of ENTRIES entries, and the company saved into E: again and
#     again meanwhile (commit-check run DIR save).  Every save must end with its closing lines
#     and every set pass the registration's checks of its books (commit-check set); once the
#     entries are done the company may read saved only when the last set holds its whole
#     journal, and a last save, alone, must mark it saved with the whole journal in the set.
# Prints the figures and "FAIL:" when something is lost.
set -u
case "${1:-}" in
  ''|-h|--help) sed -n '2,15s/^# \{0,1\}//p' "$0"; [ -n "${1:-}" ]; exit $? ;;
esac
bin=$(cd "$1" && pwd)
n=${2:-150}
work=$(mktemp -d)
status=0

# ---- 1. two programs posting
inst="$work/inst"
"$bin/hrb010-bench" --company "$inst" >/dev/null || { echo "FAIL: no company"; exit 1; }
"$bin/hrb010-bench" --into "$inst" "$n" > "$work/a.out" 2>&1 &
a=$!
"$bin/hrb010-bench" --into "$inst" "$n" > "$work/b.out" 2>&1 &
b=$!
wait $a; ra=$?
wait $b; rb=$?
cat "$work/a.out" "$work/b.out"
[ $ra -eq 0 ] && [ $rb -eq 0 ] || { echo "FAIL: a run ended with $ra / $rb"; status=1; }
mt=$(ls "$inst"/DATA/D*MT.DAT | head -1)
postings=$("$bin/datdump" --layout DMT --tsv "$mt" | grep -c .)
echo "journal: $postings postings (expected $((2 * n * 4)))"
[ "$postings" -eq $((2 * n * 4)) ] || { echo "FAIL: postings lost"; status=1; }
"$bin/totals-check" "$inst" || { echo "FAIL: totals differ from the journal"; status=1; }

# ---- 2. saves while another program posts
saved="$work/saved"
"$bin/commit-check" make "$saved" entry >/dev/null || { echo "FAIL: no saved company"; exit 1; }
( "$bin/hrb010-bench" --into "$saved" "$n" > "$work/c.out" 2>&1; echo $? > "$work/c.rc" ) &
saves=0
refused=0
while [ ! -e "$work/c.rc" ]; do
  if "$bin/commit-check" run "$saved" save > "$work/save.out" 2>&1; then
    saves=$((saves + 1))
  else
    cat "$work/save.out"
    echo "FAIL: a save did not end with its closing lines"
    status=1
  fi
  "$bin/commit-check" set "$saved" > "$work/set.out" || { cat "$work/set.out"; refused=$((refused + 1)); }
done
wait
cat "$work/c.out"
[ "$(cat "$work/c.rc")" -eq 0 ] || { echo "FAIL: the entries ended with $(cat "$work/c.rc")"; status=1; }
echo "saves while the entries were posted: $saves, sets refused: $refused"
[ "$refused" -eq 0 ] || { echo "FAIL: sets that would not register"; status=1; }
[ "$saves" -gt 0 ] || { echo "FAIL: no save while the entries were posted"; status=1; }
# "set E: N postings" and "company: M postings, saved S"
set_of() { sed -n 's/^set E: \([0-9]*\) postings$/\1/p' "$1"; }
company_of() { sed -n 's/^company: \([0-9]*\) postings, saved \([01]\)$/\1 \2/p' "$1"; }
for last in "while posting" alone; do
  if [ "$last" = alone ]; then
    "$bin/commit-check" run "$saved" save > "$work/save.out" 2>&1 || { cat "$work/save.out"; echo "FAIL: the last save"; status=1; }
  fi
  "$bin/commit-check" set "$saved" > "$work/set.out" || { cat "$work/set.out"; echo "FAIL: the last set would not register"; status=1; }
  held=$(set_of "$work/set.out")
  set -- $(company_of "$work/set.out")
  echo "last save ($last): the set holds ${held:-?} postings, the company ${1:-?}, saved ${2:-?}"
  if [ "${2:-}" = 1 ] && [ "${held:-}" != "${1:-}" ]; then echo "FAIL: the company reads saved without its last postings in the set"; status=1; fi
  if [ "$last" = alone ] && { [ "${2:-}" != 1 ] || [ "${held:-}" != "${1:-}" ]; }; then echo "FAIL: a save alone did not save everything"; status=1; fi
done
"$bin/totals-check" "$saved" || { echo "FAIL: totals differ from the journal"; status=1; }
rm -rf "$work"
exit $status

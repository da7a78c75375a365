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
#  3. The same on a company in use for a year, with every keyed file a company has (more than one
#     connection attaches; commit-check make DIR every), and beside it a third program posting
#     ENTRIES entries into another company of the data folder (from an installation of its own over
#     it): its run must end normally too, every posting of it in that company's journal.
# Prints the figures and "FAIL:" when something is lost.
set -u
case "${1:-}" in
  ''|-h|--help) sed -n '2,19s/^# \{0,1\}//p' "$0"; [ -n "${1:-}" ]; exit $? ;;
esac
bin=$(cd "$1" && pwd)
n=${2:-150}
work=$(mktemp -d)
status=0
postings_of() { "$bin/datdump" --layout DMT --tsv "$1" | grep -c .; }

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
postings=$(postings_of "$mt")
echo "journal: $postings postings (expected $((2 * n * 4)))"
[ "$postings" -eq $((2 * n * 4)) ] || { echo "FAIL: postings lost"; status=1; }
"$bin/totals-check" "$inst" || { echo "FAIL: totals differ from the journal"; status=1; }

# ---- 2. and 3. saves while other programs post
# "set E: N postings" and "company: M postings, saved S"
set_of() { sed -n 's/^set E: \([0-9]*\) postings$/\1/p' "$1"; }
company_of() { sed -n 's/^company: \([0-9]*\) postings, saved \([01]\)$/\1 \2/p' "$1"; }
saves_beside() {
  kind=$1
  echo "-- saves beside entries ($kind)"
  saved="$work/saved-$kind"
  rm -f "$work/c.rc" "$work/d.rc"
  "$bin/commit-check" make "$saved" "$kind" >/dev/null || { echo "FAIL: no saved company"; status=1; return; }
  ( "$bin/hrb010-bench" --into "$saved" "$n" > "$work/c.out" 2>&1; echo $? > "$work/c.rc" ) &
  if [ "$kind" = every ]; then
    before=$(postings_of "$saved/DATA/D0002MT.DAT")
    ( "$bin/hrb010-bench" --into "$saved/other" "$n" > "$work/d.out" 2>&1; echo $? > "$work/d.rc" ) &
  else
    echo 0 > "$work/d.rc"
  fi
  saves=0
  refused=0
  while [ ! -e "$work/c.rc" ] || [ ! -e "$work/d.rc" ]; do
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
  if [ "$kind" = every ]; then
    cat "$work/d.out"
    [ "$(cat "$work/d.rc")" -eq 0 ] || { echo "FAIL: the other company's entries ended with $(cat "$work/d.rc")"; status=1; }
    other=$(postings_of "$saved/DATA/D0002MT.DAT")
    echo "the other company's journal: $other postings (expected $((before + n * 4)))"
    [ "$other" -eq $((before + n * 4)) ] || { echo "FAIL: the other company's postings lost"; status=1; }
  fi
  echo "saves while the entries were posted: $saves, sets refused: $refused"
  [ "$refused" -eq 0 ] || { echo "FAIL: sets that would not register"; status=1; }
  [ "$saves" -gt 0 ] || { echo "FAIL: no save while the entries were posted"; status=1; }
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
}
saves_beside entry
saves_beside every
rm -rf "$work"
exit $status

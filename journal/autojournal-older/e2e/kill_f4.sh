#!/bin/sh
# The older link import's balance update (F4 on the import screen) killed at random moments, run
# by hand:  journal/autojournal-older/e2e/kill_f4.sh BIN_DIR [RUNS]   (5 runs by default)
#
# A company with its accounting link on and a link text of 3,000 lines (E2E280OSEED-MANY),
# imported once through the location dialog on an installation of the older edition.  One copy
# runs F4 to its end: the journal it should give.  Then RUNS copies each run F4 in a runner
# killed with SIGKILL at a random moment, and the program again on the same folder (its recovery
# after the abnormal end, then the import screen on the work lines left, F4 to the end).  Each
# must end with the uninterrupted run's journal (no line posted twice or lost), totals equal to
# the postings and the same link text.  The update commits whole lines in units (up to 32,768
# lines or about 3 seconds), so a kill inside the one unit of these 3,000 lines leaves none of
# them posted.  Temporary folders are removed at the end (KEEP=1 keeps them).  The scenario
# runner and datdump of BIN_DIR are used; a failed round prints DIFFERENT, DISAGREE or FAILED.
set -u
bin=$(cd "${1:?usage: kill_f4.sh BIN_DIR [RUNS]}" && pwd)
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/hrb280-kill-f4.XXXXXX")
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

install() { "$bin/mkinstall" --edition older "$1" >/dev/null || exit 2; }
drive() { "$bin/winnr-drive" --installed --dir "$@"; }
journal() { (cd "$1" && "$bin/datdump" --layout DMT --tsv DATA/D0001MT.DAT); }

# The company, its link text imported, the screen closed with its work lines.
install "$work/base"
cat "$here/../../e2e/company.scn" "$here/link_on.scn" - > "$work/prepare.scn" <<'SCN'
open E2E280OSEED E2E280OSEED-MANY
key F4
click IMBTN5
wait 1000
choose LINK.TXT
click PUSH1
click PUSH15
expect-screen HRB280
answer YES
click PF12
quit
SCN
drive "$work/base" "$work/prepare.scn" >/dev/null || { echo "the preparation failed"; exit 2; }

# A copy of the base's company data on a fresh installation.
copy() {
  install "$work/$1"
  cp -a "$work/base/DATA/." "$work/$1/DATA/"
  cp -a "$work/base/drives/." "$work/$1/drives/"
  cp "$work/base/"*.INI "$work/base/LINK.TXT" "$work/$1/" 2>/dev/null
  return 0
}
cat > "$work/update.scn" <<'SCN'
start
wait 5000
wait 100
key F4
click IMBTN5
wait 1000
expect-screen HRB280
answer YES
answer OK
answer YES
click PF4
quit
SCN
# After a kill: the recovery the program runs by itself (its notices take their default), then
# the update to its end while work lines are left.
printf 'start\nwait 5000\nwait 100\nquit\n' > "$work/recover.scn"
# (the update's own steps; the screen it ends on may be another after a recovery)
grep -v '^expect-screen' "$work/update.scn" > "$work/finish.scn"

# How long the runner takes up to F4 (the screen opened on the work lines, then left), so that
# the kills fall into the update itself.
grep -v 'PF4\|answer' "$work/update.scn" > "$work/open.scn"
copy opened
start=$(date +%s%N)
drive "$work/opened" "$work/open.scn" >/dev/null 2>&1
before=$(( ($(date +%s%N) - start) / 1000000 ))
rm -rf "$work/opened"
copy whole
start=$(date +%s%N)
drive "$work/whole" "$work/update.scn" >/dev/null || { echo "the uninterrupted update failed"; exit 2; }
ms=$(( ($(date +%s%N) - start) / 1000000 ))
journal "$work/whole" > "$work/whole.journal"
echo "uninterrupted: $(wc -l < "$work/whole.journal") postings, ${ms} ms (${before} ms up to F4)"

failures=0
i=1
while [ "$i" -le "$runs" ]; do
  copy "run$i"
  at=$(( before + $(od -An -N2 -tu2 /dev/urandom) % (ms - before + 1) ))
  "$bin/winnr-drive" --installed --dir "$work/run$i" "$work/update.scn" >/dev/null 2>&1 &
  pid=$!
  sleep "$(printf '%d.%03d' $((at / 1000)) $((at % 1000)))"
  kill -9 "$pid" 2>/dev/null && killed=killed || killed="had ended"
  wait "$pid" 2>/dev/null
  # The journal as the kill left it (before any recovery; "unreadable" when it does not open).
  if journal "$work/run$i" > "$work/run$i.killed" 2>/dev/null; then after=$(wc -l < "$work/run$i.killed"); else after=unreadable; fi
  script=finish
  [ -e "$work/run$i/DATA/D0001PB.DAT" ] || script=recover
  drive "$work/run$i" "$work/$script.scn" > "$work/run$i.out" 2>&1 && finished=ok || finished=FAILED
  journal "$work/run$i" > "$work/run$i.journal"
  cmp -s "$work/whole.journal" "$work/run$i.journal" && same="as uninterrupted" || same=DIFFERENT
  "$bin/totals-check" "$work/run$i" >/dev/null 2>&1 && totals=agree || totals=DISAGREE
  if [ -e "$work/whole/LINK.TXT" ] || [ -e "$work/run$i/LINK.TXT" ]; then
    cmp -s "$work/whole/LINK.TXT" "$work/run$i/LINK.TXT" && text="the same" || text=DIFFERENT
  else
    text="gone in both"
  fi
  echo "run $i: killed at $at ms ($killed), $after postings then; finished $finished: journal $same, totals $totals, link text $text"
  case "$finished $same $totals $text" in *FAILED*|*DIFFERENT*|*DISAGREE*) failures=$((failures + 1)) ;; esac
  i=$((i + 1))
done
[ "$failures" -eq 0 ] && echo "kill check passed" || echo "KILL CHECK FAILED ($failures runs)"
[ "$failures" -eq 0 ]

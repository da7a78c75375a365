#!/usr/bin/env bash
# The ledger bench against two other ledger programs, run by hand:
#   books/HRB070/bench/peer.sh [BUILD_DIR]
# Installs the Debian packages hledger and ledger (for this comparison only; the product never
# needs them), runs hrb070-bench --peer, which times the screen and the whole ledger of 現金
# (100,000 rows through the walker) and writes those postings as a plain-text journal, times
# `hledger register` and `ledger register` of that account on it, and compares the running
# balances row for row.  Fails loudly when a balance differs or when our whole-account ledger is
# not at least 10 times faster than the faster of the two.  Ours is the bench's second walk of the
# account, once the file layer holds its pages (the first walk of a fresh process is shown too);
# the peers read a journal file the system has just written and holds.
set -euo pipefail
build=${1:-build}
bench=$build/bin/hrb070-bench
[ -x "$bench" ] || { echo "peer: no $bench (cmake --build $build --target hrb070-bench)"; exit 2; }
if ! command -v hledger >/dev/null || ! command -v ledger >/dev/null; then
  sudo_=""
  [ "$(id -u)" = 0 ] || sudo_=sudo
  $sudo_ apt-get install -y hledger ledger >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bench" --peer "$work/cash.journal" "$work/ours.txt" | tee "$work/bench.txt"
ours_ms=$(sed -n 's/^whole ledger of 現金 ([0-9]* rows):  *\([0-9.]*\) ms$/\1/p' "$work/bench.txt")
[ -n "$ours_ms" ] || { echo "peer: FAILED: no figure for our whole ledger"; exit 1; }

now_ms() { date +%s%N | awk '{ printf "%.1f", $1 / 1000000 }'; }
t0=$(now_ms)
hledger -f "$work/cash.journal" register cash -O csv > "$work/hledger.csv"
t1=$(now_ms)
ledger -f "$work/cash.journal" register cash --format '%(quantity(display_total))\n' > "$work/ledger.txt"
t2=$(now_ms)
hledger_ms=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", b - a }')
ledger_ms=$(awk -v a="$t1" -v b="$t2" 'BEGIN { printf "%.1f", b - a }')

# Running totals, one a line, the opening transaction first (ours starts after it).
tail -n +2 "$work/hledger.csv" | awk -F'","' '{ t = $NF; gsub(/[",]/, "", t); print t }' | tail -n +2 > "$work/hledger.txt"
tr -d ', ' < "$work/ledger.txt" | tail -n +2 > "$work/ledger.clean"
rows=$(wc -l < "$work/ours.txt")
for peer in hledger ledger; do
  file=$work/$peer.txt
  [ "$peer" = ledger ] && file=$work/ledger.clean
  if ! cmp -s "$work/ours.txt" "$file"; then
    echo "peer: FAILED: the running balances differ from $peer's:"
    diff "$work/ours.txt" "$file" | head -10
    exit 1
  fi
done
echo "running balances: the same as hledger's and ledger's in all $rows rows"
echo "register of 現金: hledger $hledger_ms ms, ledger $ledger_ms ms; ours $ours_ms ms"
best=$(awk -v a="$hledger_ms" -v b="$ledger_ms" 'BEGIN { print (a < b ? a : b) }')
if ! awk -v o="$ours_ms" -v b="$best" 'BEGIN { exit !(o * 10 <= b) }'; then
  echo "peer: FAILED: ours is not 10 times faster than the faster peer ($best ms)"
  exit 1
fi
awk -v o="$ours_ms" -v b="$best" 'BEGIN { printf "ours is %.0f times faster than the faster peer\n", b / o }'

#!/usr/bin/env bash
# The trial balance against two other ledger programs, run by hand:
#   books/bench/peer.sh [BUILD_DIR [WORK_DIR]]
# Installs the Debian packages ledger and hledger (for this comparison only; the product never
# needs them), runs books-bench --peer, which writes the company's 1,000,000 postings as a
# plain-text journal (the opening balances as its first entry, sub-accounts under their main
# account) and what HRB080 shows for periods 2-3 (February and March 2024), then asks both
# programs for every account's balance brought forward (before 2024-02-01), movement (February
# and March) and closing balance (before 2024-04-01), and compares them with ours account by
# account.  Fails loudly when a figure differs or when HRB080 is not at least 100 times faster
# than the faster program's fastest of the three questions.  With WORK_DIR, the bench's files are
# kept there, and a WORK_DIR that already holds them is compared again without running the bench.
set -euo pipefail
build=${1:-build}
bench=$build/bin/books-bench
[ -x "$bench" ] || { echo "peer: no $bench (cmake --build $build --target books-bench)"; exit 2; }
if ! command -v hledger >/dev/null || ! command -v ledger >/dev/null; then
  sudo_=""
  [ "$(id -u)" = 0 ] || sudo_=sudo
  $sudo_ apt-get install -y hledger ledger >/dev/null
fi
if [ -n "${2:-}" ]; then
  work=$2
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
[ -s "$work/books.journal" ] || "$bench" --peer "$work" | tee "$work/bench.txt"
ours_ms=$(cat "$work/ours.ms")
journal=$work/books.journal

now_ms() { date +%s%N | awk '{ printf "%.1f", $1 / 1000000 }'; }
# One question to one program: "account<TAB>amount" lines, sorted, in $work/PEER.WHAT; its time
# in milliseconds into $work/PEER.WHAT.ms.
ask() {
  local peer=$1 what=$2; shift 2
  local t0 t1
  t0=$(now_ms)
  if [ "$peer" = ledger ]; then
    ledger -f "$journal" balance --flat --no-total "$@" --balance-format '%(account)\t%(quantity(display_total))\n' \
      > "$work/$peer.$what.raw"
  else
    hledger -f "$journal" balance --flat -N "$@" -O csv > "$work/$peer.$what.raw"
  fi
  t1=$(now_ms)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f\n", b - a }' > "$work/$peer.$what.ms"
  if [ "$peer" = ledger ]; then
    tr -d ',' < "$work/$peer.$what.raw"
  else
    tail -n +2 "$work/$peer.$what.raw" | sed 's/^"\([^"]*\)","\([^"]*\)"$/\1\t\2/' | tr -d ','
  fi | awk -F'\t' 'NF == 2 { print $1 "\t" $2 }' | sort > "$work/$peer.$what"
}

for peer in ledger hledger; do
  ask "$peer" bf -e 2024-02-01
  ask "$peer" move -b 2024-02-01 -e 2024-04-01
  ask "$peer" close -e 2024-04-01
  # account, brought forward, movement, closing (0 where the program lists nothing)
  join -a1 -a2 -e0 -o 0,1.2,2.2 -t $'\t' "$work/$peer.bf" "$work/$peer.move" |
    join -a1 -a2 -e0 -o 0,1.2,1.3,2.2 -t $'\t' - "$work/$peer.close" |
    awk -F'\t' '$2 != 0 || $3 != 0 || $4 != 0' > "$work/$peer.tsv"
done
awk -F'\t' '$2 != 0 || $3 != 0 || $4 != 0' "$work/ours.tsv" | sort > "$work/ours.sorted"
accounts=$(wc -l < "$work/ours.sorted")
for peer in ledger hledger; do
  if ! cmp -s "$work/ours.sorted" "$work/$peer.tsv"; then
    echo "peer: FAILED: HRB080's figures for periods 2-3 differ from $peer's:"
    diff "$work/ours.sorted" "$work/$peer.tsv" | head -10
    exit 1
  fi
done
echo "periods 2-3: brought forward, movement and closing balance the same as ledger's and hledger's for all $accounts accounts"
best=""
for peer in ledger hledger; do
  times=$(cat "$work/$peer.bf.ms" "$work/$peer.move.ms" "$work/$peer.close.ms" | tr '\n' ' ')
  fastest=$(printf '%s\n' $times | sort -n | head -1)
  echo "$peer balance: $times ms (brought forward, movement, closing)"
  if [ -z "$best" ] || awk -v a="$fastest" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$fastest; fi
done
echo "HRB080 for periods 2-3: $ours_ms ms"
if ! awk -v o="$ours_ms" -v b="$best" 'BEGIN { exit !(o * 100 <= b) }'; then
  echo "peer: FAILED: HRB080 is not 100 times faster than the fastest peer question ($best ms)"
  exit 1
fi
awk -v o="$ours_ms" -v b="$best" 'BEGIN { printf "HRB080 is %.0f times faster than the fastest peer question\n", b / o }'

#!/usr/bin/env bash
# The consumption-tax trial balance against two other ledger programs, run by hand:
#   tax/HRB550/bench/peer.sh [BUILD_DIR [WORK_DIR]]
# Installs the Debian packages ledger and hledger when missing (for this comparison only; the
# product never needs them), runs hrb550-bench --peer, which makes the bench's company (5,000
# accounts, 1,000,000 postings), writes every posting the book counts for periods 1-14 as a
# plain-text journal tagged with its rate and kind, and the book's non-taxable amounts and
# amounts outside the tax per account and rate; then asks each program for the balance per rate
# of the postings of each kind (ledger --pivot rate; hledger one question per rate, its pivot
# dropping the account) and compares it with ours account by account.
# Fails loudly when a figure differs or when the book is not at least 10 times faster than the
# faster program's faster question.
set -euo pipefail
build=${1:-build}
bench=$build/bin/hrb550-bench
[ -x "$bench" ] || { echo "peer: no $bench (cmake --build $build --target hrb550-bench)"; exit 2; }
if ! command -v hledger >/dev/null || ! command -v ledger >/dev/null; then
  sudo_=""
  [ "$(id -u)" = 0 ] || sudo_=sudo
  $sudo_ apt-get install -y hledger ledger >/dev/null || true
fi
if [ -n "${2:-}" ]; then work=$2; mkdir -p "$work"; else work=$(mktemp -d); trap 'rm -rf "$work"' EXIT; fi
[ -s "$work/journal.ledger" ] || "$bench" --peer "$work"
ours_ms=$(cat "$work/ours.ms")
sort "$work/ours.tsv" > "$work/ours.sorted"
best=""
for prog in ledger hledger; do
  command -v $prog >/dev/null || { echo "peer: $prog is not installed, left out"; continue; }
  : > "$work/$prog.tsv"
  for kind in hikazei outside; do
    start=$(date +%s%N)
    if [ $prog = ledger ]; then
      ledger -f "$work/journal.ledger" --flat --no-total --pivot rate balance "%kind=$kind" \
        --format '%(account)\t%(quantity(display_total))\n' > "$work/$prog.$kind"
    else
      # hledger's pivot names the tag's value alone: one question per rate, the account kept.
      : > "$work/$prog.$kind"
      for rate in 1 2 3 4; do
        hledger -f "$work/journal.ledger" balance --flat --no-total "tag:kind=$kind" "tag:rate=$rate" -O csv \
          | tail -n +2 | tr -d '"' | awk -F, -v r=$rate '{ printf "%s:%s\t%s\n", r, $1, $2 }' >> "$work/$prog.$kind"
      done
    fi
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    echo "$prog, kind $kind: $ms ms"
    [ -z "$best" ] || [ "$ms" -lt "$best" ] && best=$ms
    # "[rate:]RATE:ACCOUNT<TAB>AMOUNT" -> "ACCOUNT<TAB>RATE<TAB>KIND<TAB>AMOUNT", zeros left out
    awk -F'\t' -v k=$kind '{ n = split($1, a, ":"); if ($2 + 0 != 0) printf "%s\t%s\t%s\t%d\n", a[n], a[n - 1], k, $2 }' \
      "$work/$prog.$kind" >> "$work/$prog.tsv"
  done
  sort "$work/$prog.tsv" > "$work/$prog.sorted"
  if ! diff -q "$work/ours.sorted" "$work/$prog.sorted" >/dev/null; then
    echo "peer: $prog's sums differ from ours:"; diff "$work/ours.sorted" "$work/$prog.sorted" | head -20; exit 1
  fi
  echo "$prog: the $(wc -l < "$work/$prog.sorted") sums per account, rate and kind equal ours"
done
[ -n "$best" ] || { echo "peer: no peer program ran"; exit 1; }
echo "ours: the whole run $ours_ms ms; the faster peer's faster question $best ms ($((best / (ours_ms > 0 ? ours_ms : 1)))x)"
[ $((ours_ms * 10)) -le "$best" ] || { echo "peer: ours is not 10 times faster"; exit 1; }

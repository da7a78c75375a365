#!/usr/bin/env bash
# The consumption-tax ledger of one account against two other ledger programs, run by hand:
#   tax/HRB560/bench/peer.sh [BUILD_DIR [WORK_DIR]]
# Installs the Debian packages ledger and hledger when missing (for this comparison only; the
# product never needs them), runs hrb560-bench --peer, which makes the bench's company (500
# accounts, 1,000,000 postings, 100,000 on 売上 501 and its sub-accounts), prints the ledger of 501
# (両方: taxable classes 1, 2, 7, 8; every rate) and writes the whole journal as plain text tagged
# with each posting's side and kind digit; then asks each program for the register of A501 of
# those kinds, debit and credit side apart, and compares the count and the sums with the printed
# ledger's.  Fails loudly when they differ or when ours is not at least 10 times faster than the
# faster program's faster question.
set -euo pipefail
build=${1:-build}
bench=$build/bin/hrb560-bench
[ -x "$bench" ] || { echo "peer: no $bench (cmake --build $build --target hrb560-bench)"; exit 2; }
if ! command -v hledger >/dev/null || ! command -v ledger >/dev/null; then
  sudo_=""
  [ "$(id -u)" = 0 ] || sudo_=sudo
  $sudo_ apt-get install -y hledger ledger >/dev/null || true
fi
if [ -n "${2:-}" ]; then work=$2; mkdir -p "$work"; else work=$(mktemp -d); trap 'rm -rf "$work"' EXIT; fi
[ -s "$work/journal.ledger" ] || "$bench" --peer "$work"
ours_ms=$(cat "$work/ours.ms")
best=""
for prog in ledger hledger; do
  command -v $prog >/dev/null || { echo "peer: $prog is not installed, left out"; continue; }
  result=""
  for side in 0 1; do
    start=$(date +%s%N)
    if [ $prog = ledger ]; then
      ledger -f "$work/journal.ledger" register '^A501' and "%side=$side" and '%kind=^[1278]$' \
        --format '%(quantity(amount))\n' > "$work/$prog.$side"
    else
      hledger -f "$work/journal.ledger" register '^A501' "tag:side=$side" 'tag:kind=^[1278]$' -O csv \
        | tail -n +2 | awk -F'","' '{ print $6 }' > "$work/$prog.$side"
    fi
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    echo "$prog, side $side: $ms ms"
    [ -z "$best" ] || [ "$ms" -lt "$best" ] && best=$ms
    result="$result $(awk '{ n++; s += $1 } END { printf "%d %d", n, s }' "$work/$prog.$side")"
  done
  read -r n0 s0 n1 s1 <<< "$result"
  theirs=$(printf '%d\t%d\t%d' $((n0 + n1)) "$s0" "$s1")
  ours=$(cat "$work/ours.tsv")
  [ "$theirs" = "$ours" ] || { echo "peer: $prog gives $theirs, ours $ours"; exit 1; }
  echo "$prog: the same postings and sums ($ours)"
done
[ -n "$best" ] || { echo "peer: no peer program ran"; exit 1; }
echo "ours: 501's ledger $ours_ms ms; the faster peer's faster question $best ms ($((best / (ours_ms > 0 ? ours_ms : 1)))x)"
[ $((ours_ms * 10)) -le "$best" ] || { echo "peer: ours is not 10 times faster"; exit 1; }

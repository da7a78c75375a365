#!/usr/bin/env bash
# The re-aggregation against another ledger program, run by hand:
#   data/HRB290/bench/peer.sh [BUILD_DIR]
# Installs the Debian package ledger (for this comparison only; the product never needs it), runs
# hrb290-bench --peer, which times the aggregate-only run on 1,000,000 postings and writes the same
# postings as a plain-text journal (one transaction a pair, accounts by code), then times
# `ledger -f FILE balance` on it.  Fails loudly when our run is not at least 10 times faster.
set -euo pipefail
build=${1:-build}
bench=$build/bin/hrb290-bench
[ -x "$bench" ] || { echo "peer: no $bench (cmake --build $build --target hrb290-bench)"; exit 2; }
if ! command -v ledger >/dev/null; then
  sudo_=""
  [ "$(id -u)" = 0 ] || sudo_=sudo
  $sudo_ apt-get install -y ledger >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bench" --peer "$work/postings.journal" | tee "$work/bench.txt"
ours_ms=$(sed -n 's/^aggregate-only (PF3) run: \([0-9.]*\) ms.*$/\1/p' "$work/bench.txt")
[ -n "$ours_ms" ] || { echo "peer: FAILED: no figure for our run"; exit 1; }

now_ms() { date +%s%N | awk '{ printf "%.1f", $1 / 1000000 }'; }
t0=$(now_ms)
ledger -f "$work/postings.journal" balance > "$work/ledger.txt"
t1=$(now_ms)
ledger_ms=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", b - a }')
accounts=$(grep -c ' a[0-9]' "$work/ledger.txt" || true)
echo "ledger balance: ${ledger_ms} ms (${accounts} accounts)"
ratio=$(awk -v o="$ours_ms" -v l="$ledger_ms" 'BEGIN { printf "%.1f", l / o }')
echo "ours ${ours_ms} ms: ${ratio} times faster than ledger"
awk -v r="$ratio" 'BEGIN { exit !(r >= 10) }' || { echo "peer: FAILED: less than 10 times faster"; exit 1; }

#!/usr/bin/env bash
# The consumption-tax aggregation against another ledger program, run by hand:
#   tax/common/bench/peer.sh [BUILD_DIR] [BENCH]
# Installs the Debian package ledger (for this comparison only; the product never needs it), runs
# BENCH --peer (tax-bench, or hrb530-bench for the comparison screen), which times its run over
# 1,000,000 postings ("figure for the peer: N ms") and writes the same postings as
# a plain-text journal, each on an account named by what it counts for, its rate group and its
# class, then times `ledger balance` on it and compares the totals to the yen.  Fails loudly when
# a total differs or our pass is not at least 10 times faster.
set -euo pipefail
build=${1:-build}
name=${2:-tax-bench}
bench=$build/bin/$name
[ -x "$bench" ] || { echo "peer: no $bench (cmake --build $build --target $name)"; exit 2; }
if ! command -v ledger >/dev/null; then
  sudo_=""
  [ "$(id -u)" = 0 ] || sudo_=sudo
  $sudo_ apt-get install -y ledger >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bench" --peer "$work/postings.journal" | tee "$work/bench.txt"
ours_ms=$(sed -n 's/^figure for the peer: \([0-9.]*\) ms$/\1/p' "$work/bench.txt")
[ -n "$ours_ms" ] || { echo "peer: FAILED: no figure for our run"; exit 1; }

now_ms() { date +%s%N | awk '{ printf "%.1f", $1 / 1000000 }'; }
t0=$(now_ms)
ledger -f "$work/postings.journal" balance --flat --no-total '^t:' > "$work/ledger.txt"
t1=$(now_ms)
ledger_ms=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", b - a }')
echo "ledger balance: ${ledger_ms} ms"

# The same totals: ours (every figure, zero ones left out) against ledger's, account by account;
# ledger puts the sales without a usable class on class 9, ours under the class they went to, so
# their figures are compared summed per group.
grep '^t:' "$work/bench.txt" | awk '$2 != 0 { print $1, $2 }' | sort > "$work/ours.txt"
awk '{ gsub(",", "", $1); print $2, $1 }' "$work/ledger.txt" | sort > "$work/theirs.txt"
sum_groups() { awk '{ split($1, p, ":"); s[p[2] ":" p[3]] += $2 } END { for (k in s) if (s[k] != 0) print k, s[k] }' "$1" | sort; }
if ! diff <(sum_groups "$work/ours.txt") <(sum_groups "$work/theirs.txt") > "$work/diff.txt"; then
  echo "peer: FAILED: the totals differ"; cat "$work/diff.txt"; exit 1
fi
echo "the totals agree per figure and group ($(wc -l < "$work/ours.txt") figures)"
ratio=$(awk -v o="$ours_ms" -v l="$ledger_ms" 'BEGIN { printf "%.1f", l / o }')
echo "ours ${ours_ms} ms: ${ratio} times faster than ledger"
awk -v r="$ratio" 'BEGIN { exit !(r >= 10) }' || { echo "peer: FAILED: less than 10 times faster"; exit 1; }

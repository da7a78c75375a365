#!/usr/bin/env python3
"""The simplified-taxation return computed a second time, plainly, with Python's decimal.

    reference.py FILE      (FILE from `hrb580-bench --dump N FILE`)

Each line of FILE holds one generated work area: the inputs the computation reads, then what
hrb580::run computed from them.  This script computes every case again from the inputs alone,
step by step in the same order, compares every result and stops with status 1 at the first
difference, naming the case and the field.  It times its own computation (the file read and the
comparison left out) and prints "reference: N cases in T ms, U us a case".

Amounts are whole yen; rates are percentages (4.00, 6.30, 6.24, 7.80) and divisors 100.00 for
books without tax or 105.00 to 110.00 for books with tax.  Every quotient is truncated toward
zero, as the return's rules ask; nothing is ever rounded.  Standard library only.
"""

import decimal
import sys
import time
from decimal import Decimal as D

decimal.getcontext().prec = 60          # far beyond any product here: every result is exact
decimal.getcontext().rounding = decimal.ROUND_DOWN

ZERO = D(0)
HUNDRED = D(100)

# Columns of a rate-table line (six), of the deduction and net-tax lines (five) and of the
# deemed-purchase lines (six, in their own order).
R4, R63, RKYU, R624, R78, RGK = range(6)
F63, FKYU, F624, F78, FGK = range(5)
DKYU, D63, D4, D624, D78, DGK = range(6)
RATE_COL = (R4, R63, R624, R78)          # the rate groups 5 %, 8 %, reduced 8 %, 10 %
DEEMED_COL = (D4, D63, D624, D78)
FIVE = ((D63, R63), (DKYU, RKYU), (D624, R624), (D78, R78), (DGK, RGK))
DEEMED_FOUR = (D63, DKYU, D624, D78)
GROSS_UP = (D(105), D(108), D(108), D(110))       # books without tax: amount with tax, in %
INCREMENT = (D(5), D(8), D(8), D(10))            # the tax share of that gross-up, in %
PAIRS = [(i, j) for i in range(1, 7) for j in range(i + 1, 7)]
ENTERED = (10, 13, 14, 16, 21, 24, 25)           # return lines the user enters


def ratio(k):
    """The deemed-purchase ratio of business class k (1-6) in tenths: 90 % down to 40 %."""
    return D(10 - k)


def div(a, b):
    """a / b truncated toward zero; zero when b is zero."""
    if b == 0:
        return ZERO
    return (a / b).to_integral_value(rounding=decimal.ROUND_DOWN)


def muldiv(a, n, d):
    return div(a * n, d)


def cut(a, unit):
    """a cut toward zero to a multiple of unit."""
    return div(a, D(unit)) * unit


def rate_totals(l):
    l[RKYU] = l[R4] + l[R63]
    l[RGK] = l[R78] + l[R624] + l[RKYU]


def deemed_totals(l):
    l[DKYU] = l[D4] + l[D63]
    l[DGK] = l[D78] + l[D624] + l[DKYU]


def local_tax(at4, at63, newer):
    """The local tax on national tax amounts: 25/100, 17/63 and 22/78, each share truncated."""
    return muldiv(at4, 25, 100) + muldiv(at63, 17, 63) + muldiv(newer, 22, 78)


def compute(inp):
    sales, returns = inp["sales"], inp["returns"]
    exempt, bad_debts, recoveries = inp["exempt"], inp["bad_debts"], inp["recoveries"]
    rate = [v / HUNDRED for v in inp["rate"]]
    divisor = [v / HUNDRED for v in inp["divisor"]]
    inclusive, period_from, period_to, new_local_cut, amended = inp["flags"]

    def line(n):
        return [ZERO] * n

    r = {name: line(6) for name in ("taika", "kzhj", "szei", "kaisyu_zei", "henkan_zei", "kasi_zei",
                                    "f5_szei", "f5_kaisyu", "f5_henkan", "f5_kiso", "f5_sengyo",
                                    "genkai_wk1", "genkai_wk2")}
    for name in ("kojo_siire", "kojo_kei", "kanpu_zei", "sasi_zei"):
        r[name] = line(5)
    r["urigk"], r["zeigk"] = line(4), line(4)
    uri = [line(6) for _ in range(7)]      # [0] all classes, [k] class k
    zei = [line(6) for _ in range(7)]
    siki = [line(6) for _ in range(18)]    # [0] general, [1] one class, [2-16] pairs, [17] chosen
    taika, kzhj, szei = r["taika"], r["kzhj"], r["szei"]

    # Tax base by rate (cut to thousands), sales without tax and tax by class.
    for g in range(4):
        d, t = divisor[g], rate[g]
        amount = div(sum(sales[g], ZERO) * HUNDRED, d)
        taika[RATE_COL[g]] = amount
        r["urigk"][g] = kzhj[RATE_COL[g]] = cut(amount, 1000)
        for k in range(6):
            sa, re = sales[g][k], returns[g][k]
            uri[k + 1][DEEMED_COL[g]] = div(sa * HUNDRED, d) - div(re * HUNDRED, d)
            if inclusive:
                tax = muldiv(sa, t, d) - muldiv(re, t, d)
            else:
                gs, gr = muldiv(sa, GROSS_UP[g], d), muldiv(re, GROSS_UP[g], d)
                tax = muldiv(gs, t, d + INCREMENT[g]) - muldiv(gr, t, d + INCREMENT[g])
            zei[k + 1][DEEMED_COL[g]] = tax
    rate_totals(taika)
    rate_totals(kzhj)
    for k in range(1, 7):
        deemed_totals(uri[k])
        deemed_totals(zei[k])
    for col in range(6):
        zei[0][col] = sum((zei[k][col] for k in range(1, 7)), ZERO)
    for col in DEEMED_COL:
        uri[0][col] = sum((uri[k][col] for k in range(1, 7)), ZERO)
    deemed_totals(uri[0])

    # Tax on the tax base, on the returns (the classes summed, taxed once), on recoveries.
    for g in range(4):
        r["zeigk"][g] = szei[RATE_COL[g]] = muldiv(r["urigk"][g], rate[g], HUNDRED)
        r["henkan_zei"][RATE_COL[g]] = muldiv(sum(returns[g], ZERO), rate[g], divisor[g])
        r["kaisyu_zei"][RATE_COL[g]] = muldiv(recoveries[g], rate[g], divisor[g])
    for name in ("szei", "henkan_zei", "kaisyu_zei"):
        rate_totals(r[name])

    # The deemed-purchase basis: tax plus tax on recoveries less tax on returns.
    kiso = r["f5_kiso"]
    for dcol, rcol in FIVE:
        r["f5_szei"][dcol] = szei[rcol]
        r["f5_kaisyu"][dcol] = r["kaisyu_zei"][rcol]
        r["f5_henkan"][dcol] = r["henkan_zei"][rcol]
        kiso[dcol] = szei[rcol] + r["kaisyu_zei"][rcol] - r["henkan_zei"][rcol]

    # The deemed-purchase deduction, only on a positive basis.
    class_count = sum(1 for k in range(1, 7) if uri[k][DGK] != 0)

    def weighted(col, w):
        return muldiv(kiso[col], w, zei[0][col])

    if kiso[DGK] > 0 and class_count == 1:
        k = next(k for k in range(1, 7) if uri[k][DGK] != 0)
        for col in DEEMED_FOUR:
            r["f5_sengyo"][col] = muldiv(kiso[col], ratio(k), 10)
    elif kiso[DGK] > 0 and class_count >= 2:
        e = siki[0]
        for col in DEEMED_FOUR:
            e[col] = weighted(col, div(sum((zei[k][col] * ratio(k) for k in range(1, 7)), ZERO), D(10)))
        e[DGK] = e[DKYU] + e[D624] + e[D78]
        s = [ZERO] + [uri[k][DGK] for k in range(1, 7)]
        total = sum(s, ZERO)
        one = 0
        for k in range(1, 7):
            if muldiv(s[k], 100, total) >= 75:
                one = k
        if one:
            for col in (D63, DKYU, D624, D78, DGK):
                siki[1][col] = muldiv(kiso[col], ratio(one), 10)
        pair_ok = []
        for p, (i, j) in enumerate(PAIRS):
            ok = s[i] != 0 and s[j] != 0 and muldiv(s[i] + s[j], 100, total) >= 75
            pair_ok.append(ok)
            if not ok:
                continue
            e = siki[p + 2]
            for col in DEEMED_FOUR:
                ti = zei[i][col]
                e[col] = weighted(col, div(ti * ratio(i) + (zei[0][col] - ti) * ratio(j), D(10)))
            e[DGK] = e[DKYU] + e[D624] + e[D78]
        # One computation for the period: the largest total, the earlier one on a tie.
        best = 0
        if one and siki[1][DGK] > siki[best][DGK]:
            best = 1
        for p in range(len(PAIRS)):
            if pair_ok[p] and siki[p + 2][DGK] != 0 and siki[p + 2][DGK] > siki[best][DGK]:
                best = p + 2
        siki[17] = list(siki[best])

    # Tax on bad debts: the amount without tax first, then its tax, each truncated.
    for g in range(4):
        net = div(bad_debts[g] * HUNDRED, divisor[g])
        r["kasi_zei"][RATE_COL[g]] = muldiv(net, rate[g], HUNDRED)
    rate_totals(r["kasi_zei"])

    # Deduction, refund and net tax by column.
    kojo = r["kojo_siire"]
    for i, (dcol, _) in enumerate(FIVE[:4]):
        kojo[i] = r["f5_sengyo"][dcol] if r["f5_sengyo"][dcol] != 0 else siki[17][dcol]
    kojo[FGK] = siki[17][DGK] if class_count >= 2 else kojo[FKYU] + kojo[F624] + kojo[F78]
    for i, (_, rcol) in enumerate(FIVE):
        kei = kojo[i] + r["henkan_zei"][rcol] + r["kasi_zei"][rcol]
        r["kojo_kei"][i] = kei
        due = szei[rcol] + r["kaisyu_zei"][rcol]
        r["kanpu_zei"][i] = max(kei - due, ZERO)
        r["sasi_zei"][i] = max(due - kei, ZERO)
    kanpu, sasi = r["kanpu_zei"], r["sasi_zei"]
    gk_kyu = sasi[FKYU] - kanpu[FKYU]
    gk_gk = sasi[FGK] - kanpu[FGK]
    r["gk_sasi_zei"] = [gk_kyu, gk_gk]

    # Appended table 3: the old-rate deduction for a period containing 1 April 2014 (western dates).
    a, b = r["genkai_wk1"], r["genkai_wk2"]
    flg = tuki1 = tuki2 = 0
    if gk_kyu > 0:
        y1, m1, d1 = div(period_from, D(10000)), div(period_from, HUNDRED) % 100, period_from % 100
        y2, m2, d2 = div(period_to, D(10000)), div(period_to, HUNDRED) % 100, period_to % 100
        s1, s2 = y1 * 10000 + m1 * 100 + d1, y2 * 10000 + m2 * 100 + d2
        i1 = y1 * 12 + m1
        i2 = y2 * 12 + m2 + (1 if d1 <= 1 else 0)
        n = abs(i2 - i1) % 10000
        b[5] = cut(muldiv(D(50_000_000), n, 12), 1000)
        b[3] = cut(muldiv(D(20_000_000), n, 12), 1000)
        b[4] = cut(muldiv(D(30_000_000), n, 12), 1000)
        old_sales = exempt[0] + uri[0][DKYU] + exempt[1]
        a[3] = old_sales
        if old_sales >= b[5]:
            flg = 1
        elif not (s1 < 20140401 <= s2):
            flg = 2
        else:
            tuki1 = abs(2014 * 12 + 4 - i1) % 100
            a[0] = gk_kyu
            a[3] = max(old_sales, b[4])
            a[4] = div(b[5] - a[3], b[3]) * a[0]
            tuki2 = abs(n - tuki1) % 100
            a[5] = div(tuki1, D(12)) * 100_000 + div(tuki2, D(12)) * 80_000
            a[1] = min(a[4], a[5])
            a[2] = cut(a[0] - a[1], 100)
            b[0] = sasi[F63]
            b[1] = a[1] * div(tuki2, D(12))
            b[2] = max(cut(b[0] - b[1], 100), ZERO)
    r["counts"] = [D(class_count), D(flg), D(tuki1), D(tuki2)]

    # The return lines: the entered ones kept, the computed ones, the local tax, the settlement.
    stored = [ZERO] * 28
    for n in ENTERED:
        stored[n] = inp["stored_in"][n - 1]
    l = [ZERO] + list(inp["snk_in"])
    for n in ENTERED:
        l[n] = stored[n]
    l[1], l[2], l[3] = kzhj[RGK], szei[RGK], r["kaisyu_zei"][RGK]
    l[4], l[5], l[6], l[7] = kojo[FGK], r["henkan_zei"][RGK], r["kasi_zei"][RGK], r["kojo_kei"][FGK]
    l[15] = uri[0][DGK] + sum(exempt, ZERO)
    refund = local_tax(kanpu[FKYU] - kanpu[F63], kanpu[F63], kanpu[F624] + kanpu[F78])
    newer = sasi[F624] + sasi[F78]
    older = local_tax(sasi[FKYU] - sasi[F63], sasi[F63], ZERO)
    if older == 0 and new_local_cut:
        newer = cut(newer, 100)
    local = older + muldiv(newer, 22, 78) - refund
    for n in (8, 9, 17, 18, 19, 20):
        l[n] = ZERO
    if gk_gk < 0:
        l[8] = l[17] = -gk_gk
    else:
        l[9] = l[18] = cut(gk_gk, 100)
    if local < 0:
        l[19] = -local
    else:
        l[20] = cut(local, 100)
    for due, paid, payable, back in ((9, 10, 11, 12), (20, 21, 22, 23)):
        if l[due] > l[paid]:
            l[payable], l[back] = l[due] - l[paid], ZERO
        else:
            l[payable], l[back] = ZERO, l[paid] - l[due]
    if amended:
        l[26] = l[25] + l[14]
    else:
        l[13] = l[14] = l[24] = l[25] = ZERO
        l[26] = (l[22] + l[11]) - (l[12] + l[8] + l[19] + l[23])
    r["stored"] = stored[1:]
    r["snk"] = l[1:]
    r["f5_uri"], r["f5_zei"], r["f5_siki"] = uri, zei, siki
    return r


def parse_layout(header):
    """[(name, count)] of the inputs and of the results, from the file's first line."""
    fields, results = header.lstrip("#").split("|")
    def pairs(text):
        return [(n, int(c)) for n, c in (f.split(":") for f in text.split())]
    return pairs(fields), pairs(results)


def group(values, layout):
    """The values of a line by field name; a name repeated becomes a list of its lines."""
    out, at = {}, 0
    repeated = {n for n, _ in layout if sum(1 for m, _ in layout if m == n) > 1}
    for name, count in layout:
        part = values[at:at + count]
        at += count
        if name in repeated:
            out.setdefault(name, []).append(part)
        else:
            out[name] = part
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: reference.py FILE")
    with open(sys.argv[1]) as f:
        field_layout, result_layout = parse_layout(f.readline())
        cases = []
        for text in f:
            ins, outs = text.split("|")
            ins = ins.split()
            cases.append((ins[0], group([D(v) for v in ins[1:]], field_layout),
                          group([int(v) for v in outs.split()], result_layout)))
    t0 = time.perf_counter()
    computed = [compute(inp) for _, inp, _ in cases]
    ms = (time.perf_counter() - t0) * 1000
    for (case, _, expected), ours in zip(cases, computed):
        for name, _ in result_layout:
            want, got = expected[name], ours[name]
            flat_want = [v for row in want for v in row] if isinstance(want[0], list) else want
            flat_got = [int(v) for row in got for v in row] if isinstance(got[0], list) else [int(v) for v in got]
            if flat_want != flat_got:
                at = next(i for i, (x, y) in enumerate(zip(flat_want, flat_got)) if x != y)
                print(f"reference: FAILED: case {case}, {name}[{at}]: hrb580 {flat_want[at]}, reference {flat_got[at]}")
                sys.exit(1)
    n = len(cases)
    print(f"reference: {n} cases agree in every result; computed in {ms:.0f} ms, {ms * 1000 / max(n, 1):.1f} us a case")


if __name__ == "__main__":
    main()

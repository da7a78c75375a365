"""The tables blue page 3 and income page 2 declare alike (print/record.py): the raising cost of
fruit trees and livestock, the amounts of a wages table (the hired labour of both pages, the
family employees of blue page 3) and the depreciation totals.  A table's column is one array of its rows' fields at the
record's offsets, captioned as the statement field it prints with the row's number (IK_KURIKOSI1),
a total as 計 and the field (計IK_KURIKOSI)."""

# The depreciation row of both pages (88 bytes): the schedule's column, width, kind, caption.
DEPRECIATION_ROW = [("SYOKIKAN", 2, "9", "月数"), ("GENKANM", 8, "X", "名称"), ("MENSEKI", 5, "T", "面積"),
                    ("SYUTOKUYY", 2, "9", "取得年"), ("SYUTOKUMM", 2, "9", "取得月"), ("SYUTOKUGAK", 9, "S9", "取得価額"),
                    ("KISOGAK", 9, "S9", "償却基礎"), ("HOHO", 4, "X", "方法"), ("TAIYO", 3, "9", "耐用年数"),
                    ("SYORIT", 4, "R", "償却率"), ("HUTU", 7, "S9", "普通償却"), ("WARI", 7, "S9", "割増償却"),
                    ("GOKEI", 7, "S9", "償却合計"), ("WARIA", 3, "9", "事業割合"), ("KEIHI", 7, "S9", "必要経費"),
                    ("ZANDAKA", 9, "S9", "未償却残高")]


def depreciation_row_fields(rec, year_last=False):
    """The nine depreciation rows 88 bytes apart, each field named after the schedule's column,
    the year of acquisition after the area (blue page 3) or, `year_last`, at the row's end (income
    page 2).  Returns what form_table.depreciation takes: the column's name to its entry."""
    columns = list(DEPRECIATION_ROW)
    if year_last:
        columns.append(columns.pop(3))
    rec.comment_line("The depreciation rows: nine rows 88 bytes apart (row n is .at(n)).")
    row, at = {}, 0
    for name, width, kind, cap in columns:
        row[name] = rec.rows(name, cap, at, width, kind, 9, 88)
        at += width
    assert at == 88, at
    return row


# The raising cost's amounts, in the order a row holds them after its eight-byte name.
RAISING_AMOUNTS = ["KURIKOSI", "SYUBYO", "HIRYO", "SYOKEI", "KAJITU", "KASAN", "SEIJUKU", "JINEN"]


def raising_fields(rec, rows_at, widths, dates_at, methods_at, totals_at):
    """The raising cost: each row's name at `rows_at` followed by its eight amounts of `widths`,
    the rows' acquisition dates, the method's five lines and the amounts' totals (from
    `totals_at`, as wide as the rows' amounts).  Returns what form_table.raising draws: the rows
    (name, date, amounts), the totals and the method's lines."""
    names = rec.array("IK_NAME", "IK_NAME", rows_at, 8, "X", digits=1)
    columns, at = [], 8
    for name, width in zip(RAISING_AMOUNTS, widths):
        columns.append(rec.array(f"IK_{name}", f"IK_{name}", [o + at for o in rows_at], width, "S9", digits=1))
        at += width
    dates = rec.array("IK_SYUTOKUBI", "IK_SYUTOKUBI", dates_at, 6, "9", digits=1)
    methods = rec.array("IK_HOUHOU", "IK_HOUHOU", methods_at, 14, "X", digits=1)
    totals, at = [], totals_at
    for name, width in zip(RAISING_AMOUNTS, widths):
        totals.append(rec.field(f"IK_{name}_TOTAL", f"計IK_{name}", at, width, "S9"))
        at += width
    rows = [(names[r], dates[r], [c[r] for c in columns]) for r in range(len(rows_at))]
    return rows, totals, methods


def wages_fields(rec, table, second, rows_at, widths, totals_at):
    """The amounts of wages table `table` (K, SN, SK): the two amounts paid (KYUYO and `second`,
    GENBUTU in kind or SYOYO a bonus), their sum and the tax withheld (GENSEN), the row's four
    fields from each of `rows_at` with `widths`, and their totals from `totals_at`, as wide.
    Returns the four columns (each its rows' entries) and the four totals."""
    names = [("KYUYO", "KYUYO"), (second, second), (f"KYUYO_{second}", f"KYUYO+{table}_{second}"), ("GENSEN", "GENSEN")]
    columns, totals, at, total_at = [], [], 0, totals_at
    for (ident, cap), width in zip(names, widths):
        columns.append(rec.array(f"{table}_{ident}", f"{table}_{cap}", [o + at for o in rows_at], width, "S9",
                                 digits=1))
        at += width
    for (ident, cap), width in zip(names, widths):
        totals.append(rec.field(f"{table}_{ident}_TOTAL", f"計{table}_{cap}", total_at, width, "S9"))
        total_at += width
    return columns, totals


# The depreciation schedule's totals of all entries, in the record's order.
DEPRECIATION_TOTALS = ["HUTU", "WARI", "GOKEI", "KEIHI", "ZANDAKA"]


def depreciation_totals_fields(rec, at, widths):
    """The five totals of the depreciation schedule from `at` with `widths`, as form_table.depreciation
    takes them (the column's name to its entry)."""
    totals = {}
    for name, width in zip(DEPRECIATION_TOTALS, widths):
        totals[name] = rec.field(f"G_{name}_TOTAL", f"計G_{name}", at, width, "S9")
        at += width
    return totals

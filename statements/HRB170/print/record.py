"""A farm print record as the generators declare it: each field once, named by what it prints,
with its caption (the name the layout and the golden texts show), offset, width and kind; a
column of a table whose rows stand at irregular offsets is one array of fields, a table whose
rows stand a fixed stride apart one field with its count and stride.  The record's header is
written from the declarations, in the order they were made.

    rec = Record("HRB170B", "SCREEN", 1803, ["...what the page holds..."])
    kubun = rec.array("NS_KUBUN", "区分", [22, 101, 180], 8, "X")    # elements kubun[0] ...
    total = rec.field("ZS_GAK_TOTAL", "雑収入計", 237, 8, "S9")
    rec.write("print_hrb170b.h")

Kinds: X text, 9 unsigned digits, S9 signed digits, T five digits with a tenth (an area), R four
with three decimals (a rate), Q the whole units of a quantity.  An entry (what form_table.place
takes) is (identifier, caption, offset, width, kind)."""

SCALE = {"T": 1, "R": 3}


class Record:
    def __init__(self, form, group, size, comment):
        self.form, self.group, self.size, self.comment = form, group, size, comment
        self.decl, self.names, self.fillers, self.entries, self.spans = [], [], [], [], []

    @staticmethod
    def _ctor(kind, off, width, extra=""):
        if kind == "X":
            return "X", f"{off}, {width}{extra}"
        sign = "true" if kind == "S9" else "false"
        return "Zoned", f"{off}, {width}, {SCALE.get(kind, 0)}, {sign}{extra}"

    def field(self, ident, cap, off, width, kind):
        t, args = self._ctor(kind, off, width)
        self.decl.append(f'  static constexpr files::{t} {ident}{{"{cap}", {args}}};')
        self.names.append(ident)
        self.spans.append((off, width))
        e = (ident, cap, off, width, kind)
        self.entries.append(e)
        return e

    def array(self, ident, cap, offsets, width, kind, first=1, digits=2, rows=None, list_rows=True):
        """Elements at irregular offsets, captioned with their row number (first, first + 1, ...,
        or the numbers `rows`, which the record then lists as IDENT_ROWS unless `list_rows` is
        false) in `digits` places;
        `width` one for all, or each element's."""
        widths = width if isinstance(width, list) else [width] * len(offsets)
        t, _ = self._ctor(kind, 0, widths[0])
        numbers = rows or [first + i for i in range(len(offsets))]
        assert len(numbers) == len(offsets), (ident, numbers, offsets)
        if rows and list_rows:
            self.decl.append(f"  static constexpr int {ident}_ROWS[] = {{" + ", ".join(str(n) for n in rows) + "};")
        self.decl.append(f"  static constexpr files::{t} {ident}[] = {{")
        elems = []
        for i, (off, width) in enumerate(zip(offsets, widths)):
            c = f"{cap}{numbers[i]:0{digits}d}"
            self.decl.append(f'      {{"{c}", {self._ctor(kind, off, width)[1]}}},')
            self.names.append(f"{ident}[{i}]")
            self.spans.append((off, width))
            e = (f"{ident}[{i}]", c, off, width, kind)
            self.entries.append(e)
            elems.append(e)
        self.decl.append("  };")
        return elems

    def rows(self, ident, cap, off, width, kind, count, stride):
        """A field of `count` rows `stride` bytes apart: one entry, placed once with a repeat."""
        t, args = self._ctor(kind, off, width, f", {count}, {stride}")
        self.decl.append(f'  static constexpr files::{t} {ident}{{"{cap}", {args}}};')
        self.names.append(ident)
        self.spans += [(off + r * stride, width) for r in range(count)]
        e = (ident, cap, off, width, kind)
        self.entries.append(e)
        return e

    def comment_line(self, text):
        self.decl.append(f"  // {text}")

    def blank(self):
        self.decl.append("")

    def filler(self, off, width):
        self.fillers.append((off, width))
        self.spans.append((off, width))

    def check(self):
        """The fields and fillers tile the record without a gap or an overlap."""
        at = 0
        for off, width in sorted(self.spans):
            assert off == at, (self.form, off, at)
            at = off + width
        assert at == self.size, (self.form, at, self.size)

    def write(self, path, generator, filler_note="Boxes nothing is ever moved into: blank."):
        self.check()
        h = [f"// Print record of {self.comment[0]}"] + [f"// {c}" for c in self.comment[1:]] + \
            [f"// Written by print/{generator}.", "#pragma once", "", '#include "common/records/layout_support.h"', "",
             "namespace hrb::hrb170 {", "",
             f"struct {self.form} : files::Layout<{self.form}, {self.size}> {{",
             f'  static constexpr std::string_view kId = "{self.form}";',
             f'  static constexpr std::string_view kForm = "{self.form}";',
             f'  static constexpr std::string_view kGroup = "{self.group}";', ""] + self.decl + \
            ["", "  static constexpr files::FieldInfo kFields[] = {"]
        line = "     "
        for n in self.names:
            if len(line) + len(n) + 2 > 110:
                h.append(line)
                line = "     "
            line += f" {n},"
        h.append(line)
        h.append("  };")
        if self.fillers:
            h.append(f"  // {filler_note}")
            h.append("  static constexpr files::FieldInfo kFiller[] = {" +
                     ", ".join(f"records::filler({o}, {w})" for o, w in self.fillers) + "};")
        h += ["};", f"static_assert(records::fits<{self.form}>());", "", "}  // namespace hrb::hrb170"]
        with open(path, "w", encoding="utf-8") as fh:
            fh.write("\n".join(h) + "\n")

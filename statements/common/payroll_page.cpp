/*
 * Runs a payroll page from its list of columns: one cell walk, each_cell, serves binding, display,
 * totals, the width check and storing, so they agree on which control belongs to which record
 * field. bind fills the Enter walk and attaches the handlers that lead to enter. The totals are
 * summed from the controls, while pay sums the record and so sees an edit only after store. store
 * does not check widths, so fits has to succeed before it.
 */
#include "statements/common/payroll_page.h"

#include <algorithm>
#include <set>

#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/common/amount_fields.h"
#include "statements/common/amounts.h"
#include "statements/common/digit_words.h"
#include "statements/common/grid_table.h"

namespace hrb::statements {
namespace {

using Kind = PayrollColumn::Kind;

bool is_number(const PayrollColumn& c) { return c.kind != Kind::Text; }
// Digits before the decimal point: a field of 9 digits with scale 2 leaves 7.
int digits(const PayrollColumn& c) { return c.field.digits - c.field.scale; }
// The field a column's control of row `row` shows and stores: the row's element of the record's
// table; a count has one field of its own.
files::FieldInfo field_of(const PayrollColumn& c, int row) { return c.field.at(c.kind == Kind::Count ? 1 : row); }

// A count ignores the row and uses element 0. Other columns shift by their offset, so record row 3
// with offset -1 is control row 2.
WalkField control_of(const PayrollColumn& c, int row) {
  if (c.kind == Kind::Count) return {std::string(c.control), 0};
  form::RowControl f = form::row_control(c.control, row + c.offset);
  return {std::move(f.name), f.element};
}
form::Control& control(form::Program& p, const WalkField& f) { return p.control(f.name, f.element); }

// Visits blocks, then rows, then columns; bind adds fields to the walk in this order, which makes
// it the Enter order too. f must receive the setting's own column, not a copy, because bind keeps
// its address and last_pay compares addresses.
template <class F>
void each_cell(const PayrollSetting& s, F f) {
  for (const PayrollBlock& b : s.blocks)
    for (int row = b.first; row < b.first + b.rows; ++row)
      for (const PayrollColumn& c : b.cols) f(b, row, c);
}

void show_value(form::Control& c, std::int64_t v) { c.set_value(Decimal(static_cast<long long>(v))); }

// What a number names when it does not fit: an amount, or the column's own caption ("日数").
std::string_view what_of(const PayrollColumn& c) {
  return c.kind == Kind::Pay || c.kind == Kind::Withholding ? std::string_view("金額") : c.caption;
}

// A field's number as the totals count it (statements::counted): nothing when its record field
// cannot hold it.
std::int64_t counted(const PayrollColumn& c, const form::Control& field) { return statements::counted(c.field, field.value()); }

}  // namespace

void PayrollTable::bind(form::Program& p) {
  each_cell(s_, [this, &p](const PayrollBlock&, int row, const PayrollColumn& c) {
    const WalkField f = control_of(c, row);
    walk_.field(f.name, f.element);
    p.stores_into(f.name, f.element, field_of(c, row));
  });
  std::set<std::string> bound;
  each_cell(s_, [this, &p, &bound](const PayrollBlock&, int row, const PayrollColumn& c) {
    const std::string name = control_of(c, row).name;   // an array's name once for all its rows
    if (!bound.insert(name).second) return;
    // The handlers keep this address, so the setting's column arrays must outlive the page. Where
    // columns share a control name, the first one met serves every element.
    const PayrollColumn* col = &c;
    p.on(name + "-RETURN", std::function<void(int)>([this, &p, col, name](int element) {
      enter(p, *col, {name, element});
    }));
    // Matched on the control as the setting writes it, '#' included, not on a row's expanded name.
    const bool totals = std::ranges::find(s_.edit_totals, c.control) != s_.edit_totals.end();
    const bool hinted = !s_.hint.empty() && c.hint != HintOnEdit::Leave;
    if (hinted || totals)
      p.on(name + "-EDIT", std::function<void(int)>([this, &p, col, hinted, totals](int) {
        if (hinted) p.control(s_.hint).set_visible(col->hint == HintOnEdit::Show);
        if (totals) keisan(p);
      }));
  });
}

const PayrollColumn* PayrollTable::last_pay(const PayrollColumn& of) const {
  for (const PayrollBlock& b : s_.blocks) {
    // The column's block is found by address, so `of` must be an element of the setting's own
    // arrays.
    if (&of < b.cols.data() || &of >= b.cols.data() + b.cols.size()) continue;
    const PayrollColumn* last = nullptr;
    for (const PayrollColumn& c : b.cols)
      if (c.kind == Kind::Pay) last = &c;
    return last;
  }
  return nullptr;
}

void PayrollTable::enter(form::Program& p, const PayrollColumn& c, const WalkField& f) {
  form::Control& field = control(p, f);
  if (c.kind == Kind::Text && !c.words.empty()) {
    if (auto word = word_of_digit(field.text(c.field.len), c.words)) field.set_text(sj(*word));
  }
  // A refused number returns here, before any total is recomputed and before the walk moves on.
  if (is_number(c) && !accept_amount(p, field, digits(c), what_of(c))) return;
  if (s_.totals == EnterTotals::Every) {
    // An amount, or a number the page totals (the farm labour's days).
    if (c.kind == Kind::Pay || c.kind == Kind::Withholding || !c.total.empty()) keisan(p);
  } else {
    // The column's own total; the last pay column of a row brings each row's pay up to date.
    if (!c.total.empty()) show_total(p, c.total);
    // Compared by address, since the block's other pay columns are of the same kind; an Enter in
    // an earlier pay column leaves the row's pay as shown.
    if (c.kind == Kind::Pay && &c == last_pay(c)) show_pay(p);
  }
  const std::vector<WalkField>& fields = walk_.fields();
  if (!s_.back_to_first && !fields.empty() && f == fields.back()) {
    // The last row's first field again.
    const PayrollBlock& last = s_.blocks.back();
    // For a last block with first 3 and rows 1 this is row 3 + 1 - 1 = 3.
    control(p, control_of(last.cols.front(), last.first + last.rows - 1)).set_focus();
    return;
  }
  walk_.advance(p, f);
}

// A zero number is not written, so its control keeps what it held. keisan comes last because it
// reads the controls filled here.
void PayrollTable::show(form::Program& p, const char* rec) {
  each_cell(s_, [&](const PayrollBlock&, int row, const PayrollColumn& c) {
    form::Control& field = control(p, control_of(c, row));
    if (c.kind == Kind::Text)
      field.set_text(files::text_of(rec, field_of(c, row)));
    else if (const Decimal v = files::number_of(rec, field_of(c, row)); !v.is_zero())
      show_value(field, v.to_int());
  });
  keisan(p);
}

void PayrollTable::keisan(form::Program& p) {
  // A set, so that a total named by columns of several blocks is computed once.
  std::set<std::string_view> totals;
  each_cell(s_, [&](const PayrollBlock&, int, const PayrollColumn& c) {
    if (!c.total.empty()) totals.insert(c.total);
  });
  for (std::string_view total : totals) show_total(p, total);
  show_pay(p);
}

void PayrollTable::show_total(form::Program& p, std::string_view total) {
  std::int64_t sum = 0;
  // Goes over all blocks, so columns that name the same total add into one sum. A value too wide
  // for its record field adds nothing.
  each_cell(s_, [&](const PayrollBlock&, int row, const PayrollColumn& c) {
    if (c.total == total) sum += counted(c, control(p, control_of(c, row)));
  });
  p.control(total).set_value(sum);
}

void PayrollTable::show_pay(form::Program& p) {
  std::int64_t all = 0;
  for (const PayrollBlock& b : s_.blocks) {
    // A block without a row pay control is left out of the grand total as well.
    if (b.row_pay.empty()) continue;
    for (int row = b.first; row < b.first + b.rows; ++row) {
      std::int64_t pay = 0;
      for (const PayrollColumn& c : b.cols)
        if (c.kind == Kind::Pay) pay += counted(c, control(p, control_of(c, row)));
      // A throwaway column lets control_of work out the row's control name. Its offset is 0, so
      // record row 3 is shown in control row 3 even when the pay columns are shifted.
      const PayrollColumn shown{Kind::Pay, b.row_pay, {}};
      control(p, control_of(shown, row)).set_value(pay);
      all += pay;
    }
  }
  if (!s_.pay_total.name.empty()) p.control(s_.pay_total.name, s_.pay_total.element).set_value(all);
}

bool PayrollTable::fits(form::Program& p) {
  bool ok = true;
  each_cell(s_, [&](const PayrollBlock&, int row, const PayrollColumn& c) {
    // each_cell cannot be stopped, so once a number has failed the remaining cells are skipped
    // here and only the first misfit is reported.
    if (!ok || !is_number(c)) return;
    form::Control& field = control(p, control_of(c, row));
    if (fits_field(amount(field), digits(c))) return;
    // The row named is the record's row: the single row of a block with first 3 is reported as 3.
    p.message_box(sj(std::to_string(row) + "行目の" + std::string(c.caption) + "が桁数を超えています"));
    field.set_focus();
    ok = false;
  });
  return ok;
}

void PayrollTable::store(form::Program& p, char* rec) {
  each_cell(s_, [&](const PayrollBlock&, int row, const PayrollColumn& c) {
    form::Control& field = control(p, control_of(c, row));
    if (c.kind == Kind::Text)
      files::set_text(rec, field_of(c, row), field.text(c.field.len));
    else
      files::set_number(rec, field_of(c, row), Decimal(static_cast<long long>(amount(field))));
  });
}

std::int64_t PayrollTable::pay(const char* rec) const {
  std::int64_t sum = 0;
  each_cell(s_, [&](const PayrollBlock&, int row, const PayrollColumn& c) {
    // Withholding stays out: 100000 and 20000 in two pay columns with 5000 withheld give 120000.
    if (c.kind == Kind::Pay) sum += files::number_of(rec, field_of(c, row)).to_int();
  });
  return sum;
}

}  // namespace hrb::statements

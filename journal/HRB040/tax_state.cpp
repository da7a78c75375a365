// The tax of the line being typed: the counter account's tax class for the line's side and date,
// the tax worked out from the rate master and shown on the line's second row, F3 stepping the tax
// kind, F4 the inclusive mode, and the keys once the line is posted.
#include "journal/HRB040/screen.h"

#include <cstdint>

#include "common/calendar.h"
#include "common/records/szr.h"
#include "journal/common/entry_dates.h"
#include "journal/common/tax.h"

namespace hrb::cashbook {

using namespace form;

// The counter account of the line as its code cells name it: the main account, or its
// sub-account when it keeps sub-accounts.
std::optional<DKM::Rec> HRB040::line_counter() {
  const int r = 2 * cur_line_ - 1;
  DKM::Rec a;
  if (cell_int(r, kCode) <= 0 || !read_external(a, cell_int(r, kCode), 0)) return std::nullopt;
  if (a.get_int(DKM::KM_HJKB) != 0 &&
      (cell_int(r + 1, kCode) <= 0 || !read_external(a, cell_int(r, kCode), cell_int(r + 1, kCode))))
    return std::nullopt;
  return a;
}

// The tax class of the counter account for the line's side and date (KAMOKUREAD-R/-S), worked
// out again only for another counter account or side, or a date in another of the account's
// regimes (journal::class_again): a class chosen with F2 or F3, or the one a posted line was
// posted with, stands through a date moved inside the regime.  A date before the account's first
// regime leaves the class as it was.
// False also when an account it needs could not be read (account_read_ then says why): the class
// stays unknown, and no tax is worked out from it.
bool HRB040::line_tax_class(bool receipt) {
  account_read_ = files::status::kOk;
  if (take_up_tax())
    if (const std::optional<BookLine>& line = lines_[static_cast<std::size_t>(cur_line_)]; line && line->counter)
      line_tax_class_ = static_cast<int>(line->counter->get_int(DMT::MT_ZKBN));
  if (journal::read_failed(account_read_)) return false;
  const int r = 2 * cur_line_ - 1;
  const std::optional<DKM::Rec> a = line_counter();
  if (!a) return false;
  const std::int64_t date = journal::western_date(calendar::date_digits(cell_int(r, kDate)), journal::date_rule(jm_));
  // A receipt takes the counter account's credit-side class, a payment its debit-side class.
  const std::optional<int> cls =
      journal::class_again(class_from_, line_tax_class_, a->get_int(DKM::KM_KMCD), *a, !receipt, date);
  if (cls && *cls == 0) return false;
  if (cls) line_tax_class_ = *cls;
  return true;
}

// ZRMSREAD: the tax of `amount` by the line's class, shown on the line; the tax amount.  A read
// of the rate master that fails is told, and leaves the line's tax not worked out (Pending, 0):
// the line is not posted without it, and its next RETURN reads the rate again.
std::int64_t HRB040::zrmsread(std::int64_t amount) {
  Control& g = grid("TABLE2");
  const int r = 2 * cur_line_ - 1;
  tax_.entry = tax_inclusive_;
  const files::Got<SZR::Rec> read = journal::read_rate(zr_, line_tax_class_);
  if (read.failed()) {
    tell_once(journal::rate_read_failure(read.status()));
    clear_cell(r, kMark);
    clear_cell(r + 1, kMark);
    tax_.state = LineTax::State::Pending;
    return 0;
  }
  if (!read) {
    button("PF2").set_caption(fit(sj("F2"), 8));
    button("PF2").set_enabled(false);
    clear_cell(r, kMark);
    clear_cell(r + 1, kMark);
    tax_.state = LineTax::State::NoTaxFields;
    return 0;
  }
  const SZR::Rec& z = *read;
  button("PF2").set_enabled(true);
  // The class's name under the description.
  g.set_cell(r + 1, kDesc, fit(z.get(SZR::ZR_NAME), 20));
  const int cls = line_tax_class_;
  const auto keys = [&](const char* f3, bool f3_on) {
    button("PF2").set_caption(fit(sj("F2"), 8));
    button("PF2").set_enabled(false);
    button("PF3").set_caption(fit(sj(f3), 8));
    button("PF3").set_enabled(f3_on);
    button("PF4").set_caption(fit(sj("F4"), 8));
    button("PF4").set_enabled(false);
  };
  if (journal::transaction_digit(cls) == 9) {
    for (int c : {kMark, kRate}) {
      clear_cell(r, c);
      clear_cell(r + 1, c);
    }
    keys("F3", false);
    tax_.state = LineTax::State::NoTaxFields;
    return 0;
  }
  const int kind = journal::kind_digit(cls);
  g.set_cell(r, kMark, z.get(SZR::ZR_MARK));
  g.set_cell(r + 1, kMark, sj(tax_inclusive_ == TaxEntry::Included ? "込" : "抜"));
  if (kind == 0 || kind >= 7) {
    if (kind == 7) { keys("免税", true); tax_.kind = LineTax::Kind::Exempt; }
    else if (kind == 8) { keys("非課税", true); tax_.kind = LineTax::Kind::NonTaxable; }
    else if (kind == 9) { keys("不課税", true); tax_.kind = LineTax::Kind::OutOfScope; }
    else keys("F3", false);
    tax_.state = LineTax::State::FromRateMaster;
    clear_cell(r, kRate);
    clear_cell(r + 1, kRate);
    return 0;
  }
  tax_.state = LineTax::State::FromRateMaster;
  const std::int64_t rate = z.get_int(SZR::ZR_ZEIRITU);
  std::int64_t tax = journal::round_tax_upward(
      journal::tax_hundredths(amount, rate, tax_inclusive_ == TaxEntry::Included), static_cast<int>(jm_.get_int(DJM::JM_HASU)));
  if (jm_.get_int(DJM::JM_KEIRIKB) == 2) tax = 0;
  if (journal::kind_has_rate(cls)) g.set_cell(r + 1, kRate, journal::rate_digit_text(cls)); else clear_cell(r + 1, kRate);
  button("PF2").set_caption(fit(sj("税率"), 8));
  button("PF3").set_caption(fit(sj("課税"), 8));
  button("PF4").set_caption(fit(sj(tax_inclusive_ == TaxEntry::Included ? "税込" : "税抜"), 8));
  button("PF3").set_enabled(true);
  button("PF4").set_enabled(true);
  tax_.kind = LineTax::Kind::Taxable;
  return tax;
}

// Whether the line's tax, as ZRMSREAD last worked it out, is a tax amount: a taxed class's,
// from the rate master, where the books carry a tax amount.
bool HRB040::shows_tax_amount() const {
  return tax_.state == LineTax::State::FromRateMaster && tax_.kind == LineTax::Kind::Taxable &&
         journal::kind_digit(line_tax_class_) >= 1 && journal::kind_digit(line_tax_class_) <= 6 &&
         jm_.get_int(DJM::JM_KEIRIKB) != 2;
}

// A line whose tax is worked out for the first time since the window showed it: a posted line
// shows the tax it was posted with, worked out from its counter posting's amount, account, side,
// class and entry mode, and the class it was posted with, for its counter account, side and the
// regime of its date; a new line shows neither.  Whether the line was taken up now (false: it
// had been).
bool HRB040::take_up_tax() {
  if (tax_line_ == cur_line_) return false;
  tax_line_ = cur_line_;
  tax_shown_ = false;
  posted_tax_ = 0;
  tax_from_.forget();
  class_from_.forget();
  const std::optional<BookLine>& line = lines_[static_cast<std::size_t>(cur_line_)];
  if (!line || !line->counter) return true;
  const DMT::Rec& c = *line->counter;
  posted_tax_ = c.get_int(DMT::MT_TAX_AMOUNT);
  tax_from_.stored({.amount = line->main.get_int(DMT::MT_AMOUNT),
                    .account = c.get_int(DMT::MT_KMCD),
                    .credit = c.get_int(DMT::MT_KIND) == 1,
                    .tax_class = static_cast<int>(c.get_int(DMT::MT_ZKBN)),
                    .entry = static_cast<TaxEntry>(c.get_int(DMT::MT_SNKB))});
  DKM::Rec a;
  if (read_account(a, c.get_int(DMT::MT_KMCD)))
    class_from_.stored(journal::class_basis(c.get_int(DMT::MT_KMCD), a, c.get_int(DMT::MT_KIND) == 0,
                                            journal::western_date(line->main.get_int(DMT::MT_SWDT), journal::date_rule(jm_))));
  // A counter account that could not be read leaves the line's class basis unknown: the line is
  // taken up again when its tax is next worked out (account_read_ says why to the caller).
  else if (journal::read_failed(account_read_))
    tax_line_.reset();
  return true;
}

// The line's tax of `amount` in column `col` by its class (ZRMSREAD, which shows the class and
// sets the keys): worked out from the rate master, unless the tax the line shows (as posted, or
// typed over) was worked out from the same amount, counter account, side, class and entry mode;
// that tax then stands.
std::int64_t HRB040::line_tax(std::int64_t amount, int col) {
  take_up_tax();
  const std::int64_t worked_out = zrmsread(amount);
  // Not worked out (the rate could not be read): nothing is taken as the basis of the tax shown.
  if (!tax_.worked_out()) return 0;
  const std::optional<DKM::Rec> counter = line_counter();
  const journal::TaxBasis now{.amount = amount,
                              .account = counter ? counter->get_int(DKM::KM_KMCD) : 0,
                              .credit = col == receipt_col(),
                              .tax_class = line_tax_class_,
                              .entry = tax_.entry};
  if (tax_from_.again(now) || !shows_tax_amount()) return worked_out;
  return tax_shown_ ? cell_int(2 * cur_line_, col) : posted_tax_;
}

// ZEICLK-R / -S: the tax of the amount just typed in column `col`.
void HRB040::zeiclk(int col) {
  const int r = 2 * cur_line_ - 1;
  line_tax_amount_ = 0;
  const std::int64_t amount = cell_int(r, col);
  taxed_amount_ = amount;
  taxed_row_ = r;
  taxed_col_ = col;
  left_taxed_ = false;
  // A counter account that could not be read for the line's class (told): no tax is worked out,
  // and the line waits on its amount, not posted without its tax; its next RETURN reads again.
  if (!line_tax_class(col == receipt_col()) && tell_read_failure()) {
    tax_.state = LineTax::State::Pending;
    clear_cell(r + 1, col);
    return;
  }
  const std::int64_t tax = line_tax(amount, col);
  Control& g = grid("TABLE2");
  if (!tax_.worked_out()) {
    clear_cell(r + 1, col);
    return;
  }
  g.set_cell_value(r + 1, col, Decimal(static_cast<long long>(tax)));
  clear_cell(r + 1, col == kAmount7 ? kAmount8 : kAmount7);
  line_tax_amount_ = tax;
  tax_shown_ = true;
}

// ZEIHENKOU: the tax again after the class or the inclusive mode changed.  A cursor on the tax
// under the amount goes back to the amount once the line shows no tax to type over.
void HRB040::zeihenkou() {
  const int r = 2 * cur_line_ - 1;
  int col = kAmount7;
  std::int64_t amount = cell_int(r, kAmount7);
  if (amount == 0) {
    col = kAmount8;
    amount = cell_int(r, kAmount8);
  }
  if (amount == 0) return;
  const std::int64_t tax = line_tax(amount, col);
  if (tax != 0) {
    grid("TABLE2").set_cell_value(r + 1, col, Decimal(static_cast<long long>(tax)));
    clear_cell(r + 1, col == kAmount7 ? kAmount8 : kAmount7);
    line_tax_amount_ = tax;
  }
  if (cur_row_ == r + 1 && !tax_cell(cur_row_, cur_col_)) {
    cur_row_ = r;
    select_cursor();
  }
}

void HRB040::pf4_click() {
  tax_inclusive_ = tax_inclusive_ == TaxEntry::Included && jm_.get_int(DJM::JM_KEIRIKB) == 1 ? TaxEntry::Excluded
                                                                                              : TaxEntry::Included;
  zeihenkou();
  focus_grid();
  select_cursor();
}

void HRB040::reset_tax_keys() {
  tax_.restart();
  tax_inclusive_ = static_cast<TaxEntry>(jm_.get_int(DJM::JM_SNKB));
  button("PF2").set_caption(fit(sj("F2"), 8));
  button("PF3").set_caption(fit(sj("削除"), 8));
  button("PF4").set_caption(fit(sj("F4"), 8));
  button("PF2").set_enabled(false);
  button("PF3").set_enabled(true);
  button("PF4").set_enabled(false);
}

// F3 on a taxed line: 課税 → 免税 → 非課税 → 不課税 → 課税.
void HRB040::step_tax_kind() {
  static constexpr int kLast[] = {70, 80, 90, 20};
  static constexpr const char* kCaption[] = {"免税", "非課税", "不課税", "課税"};
  const LineTax::Kind was = tax_.kind;
  const int k = static_cast<int>(was);
  line_tax_class_ = line_tax_class_ / 100 * 100 + kLast[k];
  button("PF3").set_caption(fit(sj(kCaption[k]), 8));
  zeihenkou();                      // works the kind out from the new class; the step decides
  tax_.kind = LineTax::next(was);
  focus_grid();
}

}  // namespace hrb::cashbook

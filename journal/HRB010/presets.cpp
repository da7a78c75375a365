// The fixed-entry presets: items of the line that keep their value from one new entry to the
// next, shown on cyan and locked.  Their on/off digits live in HRB010-KOTEI-EXTERNAL-WORK; the
// values a fixed field shows are those of LAST-NEW-LINE.
#include "hrb010.h"
#include "kotei.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {

namespace {

using KO = HRB010_KOTEI_EXTERNAL_WORK;
constexpr form::Color kFixed = form::Color::rgb(0, 255, 255);

// The eight items: field, and the entry of FIELD-BACKCOLORS with its designed colour.
struct Item {
  const char* field;
  int colour;
};
constexpr Item kItems[9] = {{nullptr, 0},  {"I-DATE", 0}, {"I-KAR1", 1}, {"I-KAR2", 2}, {"I-KINGK", 3},
                            {"I-KAS1", 6}, {"I-KAS2", 7}, {"I-TKNO", 8}, {"I-TEKI", 9}};

}  // namespace

int HRB010::kotei_on(int item) const { return static_cast<int>(shared::record<KO>().get_int(KO::KOTEI_ON.at(item))); }
int HRB010::kotei_saved(int item) const {
  return static_cast<int>(shared::record<KO>().get_int(KO::KOTEI_SAVED.at(item)));
}
void HRB010::set_kotei_on(int item, int v) { shared::record<KO>().set(KO::KOTEI_ON.at(item), v); }
void HRB010::set_kotei_saved(int item, int v) { shared::record<KO>().set(KO::KOTEI_SAVED.at(item), v); }

void HRB010::copy_to_line(int item, Line& to, const Line& from) {
  switch (item) {
    case 1: to.date = from.date; break;
    case 2: to.kar1 = from.kar1; break;
    case 3: to.kar2 = from.kar2; break;
    case 4: to.amount = from.amount; break;
    case 5: to.kas1 = from.kas1; break;
    case 6: to.kas2 = from.kas2; break;
    case 7: to.tkno = from.tkno; break;
    case 8: to.teki = from.teki; break;
    default: break;
  }
}

// SET-KOTEI.  An account check that refuses a fixed account releases it and asks for the presets
// to be applied again while they are being applied; that request is served once the running
// application ends, which then starts afresh.
void HRB010::set_kotei() {
  if (in_set_kotei_) {
    kotei_again_ = true;
    return;
  }
  in_set_kotei_ = true;
  do {
    kotei_again_ = false;
    set_kotei_once();
  } while (kotei_again_);
  in_set_kotei_ = false;
}

void HRB010::set_kotei_once() {
  int count = 0;
  for (int item = 1; item <= 8; ++item) {
    form::Control& f = field(kItems[item].field);
    if (kotei_on(item) == 0) {
      f.set_back_color(field_backcolors_[static_cast<std::size_t>(kItems[item].colour)]);
      f.set_enabled(true);
      blank(kItems[item].field);
      if (item == 4) {
        blank("I-KINGKZR");
        blank("I-KINGKZS");
      }
      continue;
    }
    f.set_back_color(kFixed);
    f.set_enabled(false);
    ++count;
    const Line& v = last_new_line_;
    switch (item) {
      case 1: set_num("I-DATE", v.date); break;
      case 2: set_num("I-KAR1", v.kar1); break;
      case 3: set_num("I-KAR2", v.kar2); break;
      case 4: set_num("I-KINGK", v.amount); break;
      case 5: set_num("I-KAS1", v.kas1); break;
      case 6: set_num("I-KAS2", v.kas2); break;
      case 7: set_num("I-TKNO", v.tkno); break;
      case 8: f.set_text(v.teki); break;
      default: break;
    }
    if (item == 1) i_date_check();
  }
  if (kotei_on(2) == 0 || kotei_on(5) == 0) {
    for (const char* n : {"I-KAR1ZR", "I-KAR1ZS", "I-KAR2ZR", "I-KAR2ZS", "I-KAS1ZR", "I-KAS1ZS", "I-KAS2ZR", "I-KAS2ZS",
                          "I-ZEIKBZR", "I-ZEIKBZS", "I-ZEIRKAR", "I-ZEIRKAS", "I-TEKIZR", "I-TEKIZS"})
      blank(n);
  } else {
    if (num("I-KAR1") != 0) {
      i_kar1_check();
      if (num("I-KAR2") != 0) i_kar2_check();
    }
    if (num("I-KAS1") != 0) {
      i_kas1_check();
      if (num("I-KAS2") != 0) i_kas2_check();
    }
  }
  form::Control& cancel = button("CAN-KOTEI");
  cancel.set_enabled(count > 0);
  cancel.set_visible(count > 0);
  if (input_mode_ == mode_delete_)
    for (int item = 1; item <= 8; ++item) field(kItems[item].field).set_enabled(false);
  shared::record<KO>().set(KO::KOTEI_COUNT, count);
  if (count < 8) {
    focus_field_ = cur_field_;
    t_setfocus();
  } else {
    // Everything fixed: the date is always left open.
    set_kotei_on(1, 0);
    set_kotei_saved(1, 0);
    kotei_again_ = true;
  }
}

// CANCEL-KOTEI: a check refused the value of position `p`; when it is a fixed preset item it is
// released and the presets are applied again.
void HRB010::cancel_kotei(Pos p) {
  const int item = row_of(p).preset;
  if (item < 1 || item > 8 || kotei_on(item) == 0) return;
  set_kotei_on(item, 0);
  set_kotei_saved(item, 0);
  set_kotei();
}

// PF6 現金入金 / PF7 現金出金: the cash account fixed as the debit or the credit account (with its
// sub-account 000 unless the cash account has sub-accounts); pressed again while it is fixed, every
// preset is released.
void HRB010::cash_preset(bool debit) {
  const int m = side(debit).f->main_item, s = side(debit).f->sub_item;
  const bool on = kotei_on(m) == 1 && kotei_on(s) == 1;
  // A cash account that cannot be read (told) fixes nothing: the presets stay as they are.
  CashAccount cash;
  if (!on && !cash_account(cash)) return;
  for (int item = 1; item <= 8; ++item) {
    set_kotei_on(item, 0);
    set_kotei_saved(item, 0);
  }
  int& main = debit ? last_new_line_.kar1 : last_new_line_.kas1;
  int& sub = debit ? last_new_line_.kar2 : last_new_line_.kas2;
  if (on) {
    main = 0;
    sub = 0;
  } else {
    set_kotei_on(m, 1);
    set_kotei_saved(m, 1);
    const int with_sub = cash.sub_switch == 1 ? 0 : 1;
    set_kotei_on(s, with_sub);
    set_kotei_saved(s, with_sub);
    main = cash.code;
    sub = 0;
  }
  set_kotei();
}

}  // namespace hrb

// The completion of an entry (KAKUNIN) and the posting update (UPDATE-DATA): the line is checked
// again, confirmed when the confirmation mode is on, and stored as its two, four or six postings
// (both sides of the line and of each tax line), every posting added to (or, for a change or a
// deletion, every stored posting subtracted from) the period totals of its account.
#include <cstdio>
#include <optional>

#include "common/records/dfs.h"
#include "common/records/rb070_interface.h"
#include "hrb010.h"
#include "journal/common/posting.h"
#include "kotei.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {

HRB010::Line HRB010::read_line() const {
  Line l = last_line_;
  l.date = date8("I-DATE");
  l.kar1 = code3("I-KAR1");
  l.kar2 = code3("I-KAR2");
  l.amount = amount11("I-KINGK");
  l.kas1 = code3("I-KAS1");
  l.kas2 = code3("I-KAS2");
  l.teki = control("I-TEKI").text(40);
  return l;
}

void HRB010::add_count(const char* counter) {
  std::int64_t n = num(counter) % 1000000000;
  set_num(counter, n + 1);
}

// The debit posting of the line (side 0, line 00, posting 0) tells whether a slip is stored;
// only a missing key counts as not stored.
bool HRB010::slip_exists() {
  DMT::Rec r;
  r.initialize();
  r.set(DMT::MT_KIND, 0);
  r.set(DMT::MT_SWNO, Decimal(static_cast<long long>(num("I-SWNO") % 100000)));
  r.set(DMT::MT_LNNO, 0);
  r.set(DMT::MT_LNSUB, 0);
  return mt_.read(r) != "23";
}

void HRB010::kakunin() {
  form::Control& b = button("B-KAKUNIN");
  form::Control& k = field("I-KAKUNIN");
  b.set_enabled(false);
  k.set_enabled(false);
  focus_field_ = cur_field_;
  auto finish = [&] {
    t_setfocus();
    b.set_enabled(true);
    k.set_enabled(true);
  };
  for (void (HRB010::*check)() : {&HRB010::i_date_check, &HRB010::i_kar1_check, &HRB010::i_kar2_check,
                                  &HRB010::i_kingk_check, &HRB010::i_kingkzr_check, &HRB010::i_kingkzs_check,
                                  &HRB010::i_kas1_check, &HRB010::i_kas2_check}) {
    (this->*check)();
    if (check_result_ == 0) {
      finish();
      return;
    }
  }
  if (kotei_on(4) != 0) {
    calc_zeikin_r();
    calc_zeikin_s();
  }
  using form::box::IdYes;
  using form::box::YesNo;
  const std::string ask = sj("よろしいですか？");
  if (input_mode_ == mode_new_) {
    // Slip number 0 means no slip: once 99999 is in use no new slip can be numbered.
    if (next_slip_ > kLastSlip) {
      message_box(sj("仕訳番号が99999に達したため、新しい仕訳は入力出来ません。"));
      focus_field_ = 10;
      finish();
      return;
    }
    if (kakunin_sw_ == 1 && message_box(ask, sj("新規入力 確認"), YesNo) != IdYes) {
      focus_field_ = 10;
      finish();
      return;
    }
    Line l = read_line();
    last_line_ = l;
    l.tkno = last_new_line_.tkno;
    last_new_line_ = l;
    if (!update_data()) {
      focus_field_ = 10;
      finish();
      return;
    }
    if (screen().closing()) return;
    add_htbl();
    clear_i_field();
    set_swno();
    set_kotei();
    add_count("NEW-KENSU");
    focus_field_ = 10;
  } else if (input_mode_ == mode_change_) {
    if (num("I-SWNO") == 0) {
      message_box(sj("仕訳に０は入力出来ません。"));
      focus_field_ = 5;
      finish();
      return;
    }
    if (!slip_exists()) {
      message_box(sj("入力された仕訳は修正出来ません。"));
      focus_field_ = 5;
      finish();
      return;
    }
    if (kakunin_sw_ == 1 && message_box(ask, sj("修正入力 確認"), YesNo) != IdYes) {
      focus_field_ = 5;
      finish();
      return;
    }
    last_line_ = read_line();
    update_data();
    if (screen().closing()) return;
    add_htbl();
    clear_i_field();
    add_count("RWT-KENSU");
    focus_field_ = 5;
  } else if (input_mode_ == mode_delete_) {
    if (!slip_exists()) {
      message_box(sj("入力された仕訳は削除出来ません。"));
      finish();
      return;
    }
    if (kakunin_sw_ == 1 && message_box(ask, sj("削除入力 確認"), YesNo) != IdYes) {
      focus_field_ = 5;
      finish();
      return;
    }
    update_data();
    if (screen().closing()) return;
    add_htbl();
    clear_i_field();
    add_count("DEL-KENSU");
    focus_field_ = 5;
  }
  finish();
}

// ---- UPDATE-DATA

void HRB010::posting_failure(std::string_view what, std::string_view status) {
  message_box(sj(std::string(what)) + " " + sj("ｺｰﾄﾞ=") + std::string(status) + "\r\r" + sj("変換登録を中止します。"));
  close_myself();
}

// The report of a total that could not be changed: a missing account is told and the posting
// goes on; a failed rewrite is kept to be told once the entry has been taken back.
std::function<void(const journal::TotalsProblem&)> HRB010::totals_report(bool add, files::FileStatus* rewrite) {
  const journal::TotalsOp op = add ? journal::TotalsOp::Add : journal::TotalsOp::Subtract;
  return [this, op, rewrite](const journal::TotalsProblem& pr) {
    if (pr.kind == journal::TotalsProblem::RewriteFailed) *rewrite = pr.status;
    else message_box(journal::missing_account_message(pr, op));
  };
}

void HRB010::write_fusen() {
  const std::string memo = journal::blank_fullwidth_spaces(text::fit(line_memo_, 40));
  if (text::is_blank(memo)) return;
  DFS::Rec f;
  f.initialize();
  f.set(DFS::FS_SLIP_NO, Decimal(static_cast<long long>(num("I-SWNO") % 100000)));
  f.set(DFS::FS_MEMO, memo);
  fs_.write(f);
}

// The slip's sticky note deleted; the note as it was stored comes back (for a change that fails).
std::optional<DFS::Rec> HRB010::delete_fusen() {
  DFS::Rec f;
  f.initialize();
  f.set(DFS::FS_SLIP_NO, Decimal(static_cast<long long>(num("I-SWNO") % 100000)));
  const files::FileStatus st = fs_.read(f);
  if (st == "23") return std::nullopt;
  fs_.remove(f);
  if (st != "00") return std::nullopt;
  return f;
}

// False only when a new slip could not be numbered (the slip numbers are used up).
bool HRB010::update_data() {
  const journal::Description desc = journal::split_description(control("I-TEKI").text(80));

  // The main accounts of the two tax lines, from their external codes.
  auto main_of = [this](const char* field_name) {
    DKM::Rec a;
    return read_external(a, code3(field_name), 0) ? a.get(DKM::KM_SYCD).to_int() : std::int64_t{0};
  };
  const std::int64_t kar1zr = main_of("I-KAR1ZR"), kas1zr = main_of("I-KAS1ZR");
  const std::int64_t kar1zs = main_of("I-KAR1ZS"), kas1zs = main_of("I-KAS1ZS");
  const int next_year = journal::next_year_mark(line_date_, jm_);

  // What this entry writes and removes, so that a failure part way takes the entry back whole:
  // a new entry leaves no half entry behind, a failed change leaves the entry it was replacing.
  journal::AccountTotals totals(km_file_, jm_);
  journal::EntryPostings entry(mt_, totals);
  std::optional<DFS::Rec> old_note;
  files::FileStatus rewrite;
  auto fail = [&](std::string_view what, files::FileStatus status) {
    entry.undo();
    if (old_note) fs_.write(*old_note);
    posting_failure(what, status.str());
  };
  // A posting that could not be written or deleted, or whose totals could not be rewritten.
  auto failed = [&](const journal::Posted& r) {
    if (r.write != "00") fail("元帳データ書込エラー。", r.write);
    else if (!r.totals) fail("科目マスタ書込エラー。", rewrite);
    return !r.ok();
  };
  auto written = [&](const DMT::Rec& p) { return !failed(entry.post(p, totals_report(true, &rewrite))); };

  if (input_mode_ == mode_new_) {
    if (!set_swno()) {
      message_box(sj("仕訳番号が99999に達したため、新しい仕訳は入力出来ません。"));
      return false;
    }
  } else {
    // A change or deletion of a slip whose debit posting has gone meanwhile changes nothing.
    if (!slip_exists()) return true;
    for (auto [kind, lnsub] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}) {
      DMT::Rec key;
      key.initialize();
      key.set(DMT::MT_KIND, kind);
      key.set(DMT::MT_SWNO, Decimal(static_cast<long long>(num("I-SWNO") % 100000)));
      key.set(DMT::MT_LNNO, 0);
      key.set(DMT::MT_LNSUB, lnsub);
      if (failed(entry.unpost(key, totals_report(false, &rewrite)))) return true;
    }
    old_note = delete_fusen();
  }

  if (input_mode_ == mode_new_ || input_mode_ == mode_change_) {
    const std::int64_t swno = num("I-SWNO") % 100000;
    const std::int64_t amount = amount11("I-KINGK"), tax_r = amount11("I-KINGKZR"), tax_s = amount11("I-KINGKZS");
    const std::int64_t debit = debit_main_ * 1000LL + code3("I-KAR2"), credit = credit_main_ * 1000LL + code3("I-KAS2");
    const int fsflg = check("CK-FUSEN").checked() ? 1 : 0;
    const bool inclusive_books = jm_.get(DJM::JM_KEIRIKB) == 2;
    auto kind_taxed = [](int z) {
      const int k = z / 10 % 10;
      return k == 1 || k == 2;
    };
    // The tax entry kind of a line's own posting's side and of its counter side.
    auto entry_kind = [&](std::int64_t tax, int zkbn) {
      if (inclusive_books) return kind_taxed(zkbn) ? 1 : 0;
      return tax != 0 ? line_zeimode_ : 0;
    };
    auto posting = [&](int kind, int lnsub, std::int64_t kmcd, std::int64_t tkmc, std::int64_t amt, std::int64_t tax,
                       int zkbn, bool with_desc, int snkb, int tsnk) {
      DMT::Rec r;
      r.initialize();
      r.set(DMT::MT_KMCD, Decimal(static_cast<long long>(kmcd)));
      r.set(DMT::MT_SWDT, Decimal(static_cast<long long>(line_date_)));
      r.set(DMT::MT_KIND, kind);
      r.set(DMT::MT_SWNO, Decimal(static_cast<long long>(swno)));
      r.set(DMT::MT_LNNO, 0);
      r.set(DMT::MT_LNSUB, lnsub);
      r.set(DMT::MT_SEQN, 0);
      r.set(DMT::MT_TKMC, Decimal(static_cast<long long>(tkmc)));
      r.set(DMT::MT_AMOUNT, Decimal(static_cast<long long>(amt)));
      r.set(DMT::MT_TAX_AMOUNT, Decimal(static_cast<long long>(tax)));
      r.set(DMT::MT_SNKB, snkb);
      r.set(DMT::MT_TSNK, tsnk);
      r.set(DMT::MT_ZKBN, zkbn);
      r.set(DMT::MT_DESC1, with_desc ? desc.first : std::string());
      r.set(DMT::MT_DESC2, with_desc ? desc.second : std::string());
      r.set(DMT::MT_DTYPE, 0);
      r.set(DMT::MT_SKPKB, 0);
      r.set(DMT::MT_FSFLG, fsflg);
      r.set(DMT::MT_YKFLG, next_year);
      r.set(DMT::MT_FDLN, 0);
      return r;
    };
    const std::int64_t zr_debit = kar1zr * 1000 + code3("I-KAR2ZR"), zr_credit = kas1zr * 1000 + code3("I-KAS2ZR");
    const std::int64_t zs_debit = kar1zs * 1000 + code3("I-KAR2ZS"), zs_credit = kas1zs * 1000 + code3("I-KAS2ZS");
    const int lz = line_zeimode_;
    if (!written(posting(0, 0, debit, credit, amount, tax_r, zkbn_r_, true, entry_kind(tax_r, zkbn_r_),
                               entry_kind(tax_s, zkbn_s_))))
      return true;
    if (!written(posting(1, 0, credit, debit, amount, tax_s, zkbn_s_, true, entry_kind(tax_s, zkbn_s_),
                               entry_kind(tax_r, zkbn_r_))))
      return true;
    if (tax_r != 0) {
      if (!written(posting(0, 1, zr_debit, zr_credit, tax_r, 0, zkbn_r_, false, lz, lz))) return true;
      if (!written(posting(1, 1, zr_credit, zr_debit, tax_r, 0, zkbn_r_, false, lz, lz))) return true;
    }
    if (tax_s != 0) {
      if (!written(posting(0, 2, zs_debit, zs_credit, tax_s, 0, zkbn_s_, false, lz, lz))) return true;
      if (!written(posting(1, 2, zs_credit, zs_debit, tax_s, 0, zkbn_s_, false, lz, lz))) return true;
    }
    write_fusen();
  }
  save_mark_ = 0;
  shared::record<RB070_INTERFACE>().set(RB070_INTERFACE::IF_UPD_KB, 1);
  return true;
}

}  // namespace hrb

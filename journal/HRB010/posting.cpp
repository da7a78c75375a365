// The completion of an entry (KAKUNIN) and the posting update (UPDATE-DATA): the line is checked
// again, confirmed when the confirmation mode is on, and stored as its two, four or six postings
// (both sides of the line and of each tax line), every posting added to (or, for a change or a
// deletion, every stored posting subtracted from) the period totals of its account.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/records/dfs.h"
#include "common/changed_since_loaded.h"
#include "common/failure_text.h"
#include "common/unreadable.h"
#include "common/records/rb070_interface.h"
#include "hrb010.h"
#include "journal/common/entry_line.h"
#include "journal/common/posting.h"
#include "journal/common/slips.h"
#include "journal/common/tax.h"
#include "kotei.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {

HRB010::Line HRB010::read_line() const {
  Line l = last_line_;
  l.date = date8("I-DATE");
  l.kar1 = code3("I-KAR1");
  l.kar2 = code3("I-KAR2");
  l.amount = amount_digits(num("I-KINGK"));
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
// nothing when it could not be read (told: whether it is stored is not known).
std::optional<bool> HRB010::slip_exists() {
  DMT::Rec r;
  r.initialize();
  r.set(DMT::MT_KIND, 0);
  r.set(DMT::MT_SWNO, num("I-SWNO") % 100000);
  r.set(DMT::MT_LNNO, 0);
  r.set(DMT::MT_LNSUB, 0);
  const files::Got<DMT::Rec> debit = mt_.get(r);
  if (debit.failed()) {
    tell_once(journal::read_failure_text("元帳データ", debit.status()));
    return std::nullopt;
  }
  return debit.read();
}

// The entry on the screen, loaded for 修正 or 削除, no longer there: another program deleted it after
// it was loaded, told so (common::ask_to_load_again) and loaded again when asked.  False for a
// number the screen did not load.
bool HRB010::deleted_since_loaded() {
  const std::int64_t slip = num("I-SWNO") % 100000;
  if (slip == 0 || slip != shown_slip_) return false;
  if (common::ask_to_load_again(*this)) display_data();
  return true;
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
  // Each side's tax for the line as it now stands, whatever fields were left without Enter: a tax
  // shown for another amount, account, class or entry mode, or none yet (the credit account typed
  // after the amount), is worked out; one worked out, typed over or posted for this basis stands.
  // A line entered without tax (税入力無し) gets none here, unless its amount is a preset's.
  if (input_mode_ != mode_delete_ && (line_zeimode_ != 0 || kotei_on(4) != 0)) {
    calc_zeikin_r();
    calc_zeikin_s();
  }
  // A tax a failed read left unknown (told): the line stays as typed, not posted without it.
  if (input_mode_ != mode_delete_ && (debit_.tax_unknown() || credit_.tax_unknown())) {
    finish();
    return;
  }
  using form::box::IdYes;
  using form::box::YesNo;
  const std::string ask = sj("よろしいですか？");
  if (input_mode_ == mode_new_) {
    // Slip number 0 means no slip: once 99999 is in use no new slip can be numbered.
    if (next_slip_ > journal::kLastSlip) {
      message_box(journal::slip_numbers_used_up());
      focus_field_ = Pos::Date;
      finish();
      return;
    }
    if (kakunin_sw_ == 1 && message_box(ask, sj("新規入力 確認"), YesNo) != IdYes) {
      focus_field_ = Pos::Date;
      finish();
      return;
    }
    Line l = read_line();
    last_line_ = l;
    l.tkno = last_new_line_.tkno;
    last_new_line_ = l;
    if (!update_data()) {
      focus_field_ = Pos::Date;
      finish();
      return;
    }
    if (screen().closing()) return;
    add_htbl();
    clear_i_field();
    set_swno(NumberAt::AfterStored);
    set_kotei();
    add_count("NEW-KENSU");
    focus_field_ = Pos::Date;
  } else if (input_mode_ == mode_change_) {
    if (num("I-SWNO") == 0) {
      message_box(sj("仕訳に０は入力出来ません。"));
      focus_field_ = Pos::Swno;
      finish();
      return;
    }
    const std::optional<bool> exists = slip_exists();
    if (!exists || !*exists) {
      if (exists && !deleted_since_loaded()) message_box(sj("入力された仕訳は修正出来ません。"));
      focus_field_ = Pos::Swno;
      finish();
      return;
    }
    if (kakunin_sw_ == 1 && message_box(ask, sj("修正入力 確認"), YesNo) != IdYes) {
      focus_field_ = Pos::Swno;
      finish();
      return;
    }
    last_line_ = read_line();
    if (!update_data()) {
      focus_field_ = Pos::Swno;
      finish();
      return;
    }
    if (screen().closing()) return;
    add_htbl();
    clear_i_field();
    add_count("RWT-KENSU");
    focus_field_ = Pos::Swno;
  } else if (input_mode_ == mode_delete_) {
    const std::optional<bool> exists = slip_exists();
    if (!exists || !*exists) {
      if (exists && !deleted_since_loaded()) message_box(sj("入力された仕訳は削除出来ません。"));
      finish();
      return;
    }
    if (kakunin_sw_ == 1 && message_box(ask, sj("削除入力 確認"), YesNo) != IdYes) {
      focus_field_ = Pos::Swno;
      finish();
      return;
    }
    if (!update_data()) {
      focus_field_ = Pos::Swno;
      finish();
      return;
    }
    if (screen().closing()) return;
    add_htbl();
    clear_i_field();
    add_count("DEL-KENSU");
    focus_field_ = Pos::Swno;
  }
  finish();
}

// ---- UPDATE-DATA

namespace {
constexpr std::string_view kStopped = "変換登録を中止します。";

// A call of the file `what` (UTF-8, as label_of names it) that failed, as the screen tells it:
// "<what>書込エラー。", or "<what>読込エラー。" for a read, by the call the file layer noted (a read the
// disk failed in a write told as that read, of the file it failed), its code, the line of its
// kind where the code alone does not say it, the closing line.
std::string write_failure_text(std::string_view what, files::FileStatus st, bool reading = false,
                               const std::filesystem::path& file = {}) {
  return common::call_failure_text({.what = what,
                                    .file = file.filename().string(),
                                    .status = st,
                                    .step = reading ? files::FailedCall::Kind::Read : files::FailedCall::Kind::Write,
                                    .stopped = kStopped});
}
}  // namespace

// The entry's failure told as every writer tells it (journal::entry_failure_text): a file
// another program holds as in use (the entry can be made again), any other failure by the file it
// names and its code.  The entry was taken back whole; the line stays on the screen to be
// posted again (false) where the failure is no fault of what the entry wrote: a file or folder
// that may not be written (made read-only under the screen), a full disk, an account the entry
// needs that could not be read; as after a failed commit.  So does an entry refused before
// anything was written because an account's total would pass its 11 digits: the line stays to be
// corrected.  Any other failure closes the screen (true).  Before, a full disk and a read that
// failed closed it, and the typed line was lost.
bool HRB010::posting_failure(const journal::EntryPostings::Failure& f) {
  message_box(journal::entry_failure_text(f, {}, kStopped));
  if (f.status == files::status::kNoPermission || f.status == files::status::kNoSpace || f.read ||
      f.what == journal::EntryPostings::Failure::TooWide)
    return false;
  close_myself();
  return true;
}

// The postings of the line: both sides of the line and the pair of each tax line with an amount.
// The main accounts of the tax lines are read by their external codes: a read that fails (not
// "not found") comes back in `failed` (the account master's, a read), and the postings are none.
std::vector<DMT::Rec> HRB010::line_postings(journal::EntryPostings::Failure& failed) {
  const bool inclusive_books = jm_.get(DJM::JM_KEIRIKB) == 2;
  auto side = [&](const Side& sd, const char* sub_field) {
    journal::EntrySide s;
    s.account = {sd.main, code3(sub_field)};
    s.tax_amount = amount_digits(num(sd.f->tax_amount));
    s.tax_class = sd.zkbn;
    s.entry_kind = journal::entry_kind(s.tax_amount, sd.zkbn, line_zeimode_, inclusive_books);
    if (s.tax_amount != 0) {
      // The main accounts of the tax line, from their external codes; none (000) for a code the
      // master does not hold, which the totals tell as a missing account.  Read without a box:
      // one in the middle of the entry would commit its unit's locks away.
      auto account_of = [&](const char* main_field, const char* sub) {
        DKM::Rec k;
        k.initialize();
        k.set(DKM::KM_GBCD, code3(main_field));
        k.set(DKM::KM_HJCD, 0);
        const files::Got<DKM::Rec> a = km_file_.get(k, 1);
        const files::FileStatus st = a.status();
        if (a.failed() && failed.ok()) {
          failed.what = journal::EntryPostings::Failure::Totals;
          failed.read = true;
          failed.status = st;
          failed.file = km_file_.host_path();
        }
        return journal::Account{a ? a->get_int(DKM::KM_SYCD) : 0, code3(sub)};
      };
      s.tax_debit = account_of(sd.f->tax_kar1, sd.f->tax_kar2);
      s.tax_credit = account_of(sd.f->tax_kas1, sd.f->tax_kas2);
    }
    return s;
  };
  journal::EntryLine line;
  line.slip = num(kSlipNo.control) % 100000;
  line.date = line_date_;
  line.note = check("CK-FUSEN").checked() ? 1 : 0;
  line.amount = amount_digits(num(kAmount.control));
  line.description = journal::split_description(control(kDescription.control).text(80));
  line.tax_entry = line_zeimode_;
  line.debit = side(debit_, "I-KAR2");
  line.credit = side(credit_, "I-KAS2");
  line.rule = journal::kSingleLineRule;
  if (!failed.ok()) return {};
  return journal::line_postings(line, jm_);
}

// False when nothing was posted and the line stays to be posted again: a new slip could not be
// numbered (the slip numbers are used up), a file or folder may not be written, or the entry's
// commit failed.
bool HRB010::update_data() {
  // The entry's unit first, so that the next slip number is read under the journal's lock.
  if (const journal::EntryPostings::Failure b = journal::EntryPostings::begin_entry(mt_, km_file_, fs_, stamps_);
      !b.ok()) {
    return posting_failure(b);
  }
  if (input_mode_ == mode_new_) {
    if (!set_swno()) {
      if (next_slip_ > journal::kLastSlip) message_box(journal::slip_numbers_used_up());
      return false;
    }
  } else if (num("I-SWNO") % 100000 != shown_slip_) {
    // A change or deletion acts on the entry on the screen only: another number in the field is
    // loaded instead, and nothing is stored.
    display_data();
    return false;
  }
  // A change or deletion stores over the postings the entry was loaded from, and only while the
  // journal holds them as they were loaded (write_entry compares them under the entry's locks):
  // an entry another program changed or deleted meanwhile is told, never taken as changed.
  const files::Loaded nothing_loaded;
  const files::Loaded& over = input_mode_ == mode_new_ ? nothing_loaded : shown_;
  journal::EntryPostings::Failure unread;
  const std::vector<DMT::Rec> write = input_mode_ == mode_delete_ ? std::vector<DMT::Rec>{} : line_postings(unread);
  // An account the postings need that cannot be read stops the entry before anything is written.
  if (!unread.ok()) return posting_failure(unread);

  // The entry is written whole or not at all: a new entry leaves no half entry behind, a failed
  // change leaves the entry it was replacing.
  // An account that cannot take its total is told once the entry is committed: a box in the middle
  // of it would commit the postings before it apart from the rest.
  journal::AccountTotals totals(km_file_, jm_);
  journal::EntryPostings entry(mt_, totals);
  std::vector<std::string> told;
  const journal::EntryPostings::Failure f =
      entry.write_entry(over, write, [&told](const journal::TotalsProblem& pr, journal::TotalsOp op) {
        told.push_back(journal::missing_account_message(pr, op));
      });
  if (f.changed()) {
    if (common::ask_to_load_again(*this)) {
      const std::int64_t slip = shown_slip_;
      set_num("I-SWNO", slip);
      display_data();
    }
    return false;
  }
  if (!f.ok()) {
    for (const std::string& t : told) message_box(t);
    return posting_failure(f);
  }
  const std::int64_t slip = num("I-SWNO") % 100000;
  if (input_mode_ != mode_new_) (void)journal::delete_fusen(fs_, slip);
  if (input_mode_ != mode_delete_)
    files::ignore(journal::write_fusen(fs_, slip, line_memo_), "the note goes with the entry as far as it can be stored");
  // Posted once committed; a commit that fails leaves the line on the screen, its slip number free.
  if (const journal::EntryPostings::Failure c = journal::EntryPostings::commit_entry(*this); !c.ok()) {
    // Named by the file whose call failed: the journal, the notes, the list or the management file.
    message_box(write_failure_text(c.file.empty() ? common::label_of("DMT ") : common::file_label(c.file.string()), c.status,
                                   false, c.file));
    return false;
  }
  for (const std::string& t : told) message_box(t);
  shared::record<RB070_INTERFACE>().set(RB070_INTERFACE::IF_UPD_KB, 1);
  return true;
}

}  // namespace hrb

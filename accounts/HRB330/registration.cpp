// Registration of the screen into the account master (KOSIN): the sub-accounts removed whose
// postings the user agreed to convert first, their postings moved to their main account and
// their records deleted; then every row's record rewritten, the records of new sub-accounts
// written (with the move of their main account's journal postings when the user asked for it),
// then the records of the other removed sub-accounts deleted, all of it committed at once; what
// a row met is told after the commit (a box between the writes would commit those before it
// apart, and let the files' locks go).
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/changed_since_loaded.h"
#include "common/stores_over.h"
#include "common/whole_change.h"
#include "hrb330.h"
#include "runtime/text/text.h"
#include "texts.h"

namespace hrb::accounts {

namespace {

namespace txt = hrb330::texts;

// Whether a sub code is "0" followed by one of the company's department codes.
bool department_code(const DJM::Rec& jm, int sub_code) {
  if (sub_code == 0) return false;
  for (int i = 1; i <= 9; ++i) {
    const Decimal d = jm.get(DJM::JM_BUMONCD.at(i));
    if (!d.is_zero() && d == Decimal(sub_code)) return true;
  }
  return false;
}

constexpr int kDepartmentsFrom = 500;   // department flags only on main numbers above this

}  // namespace

bool HRB330::kosin() {
  // Both files locked before anything is registered: a file another program holds is told once,
  // and the screen stays as it is to register again.  The registration is one change: the first
  // read or write a file fails stops it with nothing of it registered, told with its code, and
  // the screen stays too.
  common::WholeChange change({&km_, &mt_});
  if (!change.lock() || !loaded_stand(change)) return told_failed(change);
  std::vector<std::string> told;
  std::vector<DKM::Rec> registered;   // what the screen takes as loaded once the whole registration is stored
  std::vector<std::pair<int, std::string>> loaded;   // the rows of sub-accounts written, and their keys
  auto tell = [&](std::string_view text) { told.push_back(sj(text)); };
  const auto stops = [&](files::FileStatus st, const files::KeyedFile& f) { return change.stops(st, f); };
  // A row's balance that did not decode and that no figure was typed for stays as `stored` has it.
  const auto keep_unread = [](const Entry& e, const DKM::Rec& stored, DKM::Rec& rec) {
    for (int side : {0, 1})
      if (e.unread[side]) form::copy_fields(std::span(kAccountCells).subspan(2 + side, 1), stored.data(), rec.data());
  };
  const int count = km_count_;
  // ---- the conversions first: a row made again under a converted sub-account's code is then a
  // new account, as the screen made it
  std::vector<std::string> removed;   // the keys of the accounts it removes
  if (!convert_removed(change, told, removed)) return told_failed(change);
  // ---- pass 1: every row, in grid order
  for (int n = 1; n <= count; ++n) {
    const int main_code = code_at(n, 1), sub_code = code_at(n, kSubCodeCells[0].col);
    Entry& e = entry(n);
    if (sub_code == 0) {
      // The kind of a main or ordinary account follows from the row below it; the last row of
      // a table that could not hold every account keeps the kind it was loaded with.
      if (!(truncated_ && n == count)) e.kmsw = n < count && code_at(n + 1, 2) != 0 ? 1 : 0;
    }
    const files::FileStatus main_read = km_read(main_code, 0);
    if (stops(main_read, km_)) return told_failed(change);
    const int main_department = main_read == files::status::kOk ? km_rec_.get_int(DKM::KM_BUSW) : 0;
    const files::FileStatus st = km_read(main_code, sub_code);
    if (stops(st, km_)) return told_failed(change);
    if (st == files::status::kNotFound) {
      if (sub_code == 0) {
        tell(txt::kCannotRead);
        continue;
      }
      // A sub-account created on the screen: its main account's record is the pattern.
      const files::FileStatus pattern = km_read(main_code, 0);
      if (stops(pattern, km_)) return told_failed(change);
      if (pattern != files::status::kOk) {
        tell(txt::kCannotWrite);
        continue;
      }
      const DKM::Rec main_rec = km_rec_;
      const int department = km_rec_.get_int(DKM::KM_BUSW);
      const int internal = km_rec_.get_int(DKM::KM_SYCD);
      files::set_number(km_rec_.data(), kSubCodeCells[0].field, Decimal(sub_code));
      km_rec_.set(DKM::KM_HJKB, 2);
      km_rec_.set(DKM::KM_BUSW,
                  internal > kDepartmentsFrom && department == 1 && department_code(jm_rec_, sub_code) ? 1 : 0);
      form::take_cells(*this, kAccountCells, km_rec_, n);
      keep_unread(e, main_rec, km_rec_);
      if (e.mt_kosin_sw != 1) {
        for (int p = 1; p <= 20; ++p) {
          km_rec_.set(DKM::KM_TTKR.at(p), 0);
          km_rec_.set(DKM::KM_TTKS.at(p), 0);
        }
        for (int j = 1; j <= 2; ++j) {
          km_rec_.set(DKM::KM_ZSKR.at(j), 0);
          km_rec_.set(DKM::KM_ZSKS.at(j), 0);
          for (int i = 1; i <= 14; ++i) {
            km_rec_.set(DKM::KM_ZZKR(j, i), 0);
            km_rec_.set(DKM::KM_ZZKS(j, i), 0);
          }
        }
      }
      const files::FileStatus written = km_.write(km_rec_);
      if (stops(written, km_)) return told_failed(change);
      if (!written.ok()) {   // another program made the account meanwhile
        tell(txt::kCannotWrite);
        continue;
      }
      if (e.mt_kosin_sw == 1 && !move_postings(internal * 1000, internal * 1000 + sub_code, change, told))
        return told_failed(change);
      // What the screen takes as loaded once the whole registration is stored.
      loaded.push_back({n, std::string(km_rec_.view().substr(0, 6))});
      registered.push_back(km_rec_);
      continue;
    }
    if (st != files::status::kOk) continue;

    const DKM::Rec stored = km_rec_;
    form::take_cells(*this, kAccountCells, km_rec_, n);
    keep_unread(e, stored, km_rec_);
    km_rec_.set(DKM::KM_HJKB, e.kmsw);
    if (e.kmsw == 0) {
      km_rec_.set(DKM::KM_BUSW, 0);
    } else if (e.kmsw == 1) {
      // A main account is kept by department when its first departmental sub-account row says so.
      km_rec_.set(DKM::KM_BUSW, 0);
      const int internal = km_rec_.get_int(DKM::KM_SYCD);
      for (int m = n + 1; m <= count && entry(m).kmsw >= 2; ++m) {
        if (!department_code(jm_rec_, code_at(m, 2))) continue;
        if (internal > kDepartmentsFrom && main_department == 1) km_rec_.set(DKM::KM_BUSW, 1);
        break;
      }
    }
    // Over the account as the screen loaded it only: another program's change of its names, its
    // balances or its kind since stores nothing (its totals, which entries post, go on as they stand).
    if (!common::stores_over(change, km_, loaded_as(stored), &stored, &km_rec_)) return told_failed(change);
    const files::FileStatus rewritten = km_.rewrite(km_rec_);
    if (stops(rewritten, km_)) return told_failed(change);
    if (!rewritten.ok()) tell(txt::kCannotUpdate);
    registered.push_back(km_rec_);
  }

  // ---- pass 2: sub-accounts no longer on the grid
  std::set<std::pair<int, int>> on_grid;
  for (int n = 1; n <= count; ++n) on_grid.insert({code_at(n, 1), code_at(n, 2)});
  DKM::Rec from;
  from.set(DKM::KM_GBCD, 0);
  from.set(DKM::KM_HJCD, 0);
  files::FileStatus at = km_.start(from, files::Rel::GE, 1);
  if (stops(at, km_)) return told_failed(change);
  while (at.ok()) {
    const files::Got<DKM::Rec> got = km_.next<DKM::Rec>();
    at = got.status();
    if (!got) break;
    const DKM::Rec& r = *got;
    const int sub_code = r.get_int(DKM::KM_HJCD);
    if (sub_code == 0) continue;
    if (on_grid.count({r.get_int(DKM::KM_GBCD), sub_code})) continue;
    // Only an account that the screen showed and the user removed: accounts that did not fit
    // the table were never on the screen.
    if (!loaded_.count(std::string(r.view().substr(0, 6)))) continue;
    if (!common::stores_over(change, km_, loaded_as(r), &r, static_cast<const DKM::Rec*>(nullptr))) return told_failed(change);
    const files::FileStatus st_removed = km_.remove(r);
    if (stops(st_removed, km_)) return told_failed(change);
    if (!st_removed.ok()) tell(txt::kCannotDelete);
    removed.emplace_back(r.view().substr(0, 6));
  }
  if (stops(at, km_)) return told_failed(change);

  // Registered once committed; a commit that fails stores nothing of it, and the screen stays as
  // it is to register again.
  if (!change.commit()) return told_failed(change);
  converting_.clear();
  for (const auto& [n, key] : loaded) entry(n).loaded_key = key;
  // What it registered is what the screen goes on showing: the accounts as it stored them, those
  // it removed gone.
  for (const std::string& key : removed) loaded_.erase(key);
  for (const DKM::Rec& r : registered) loaded_.insert_or_assign(std::string(r.view().substr(0, 6)), r);
  for (const std::string& t : told) message_box(t);
  return true;
}

// A registration stopped (a file another program holds, a read or a write that failed, the
// commit), told once: the journal's failure as the journal's, any other as the account master's.
// Another program's change of the accounts since the screen loaded them is told with the offer
// to load them again (いいえ keeps the screen as it is).
bool HRB330::told_failed(const common::WholeChange& change) {
  if (change.changed()) {
    if (common::ask_to_load_again(*this) && !km_disp()) close_myself();
    return false;
  }
  const std::string_view own = change.file() == mt_.host_path() ? txt::kPostingNotUpdated : txt::kCannotUpdate;
  message_box(change.text(sj(own)));
  return false;
}

// The account of `r`'s key as the screen loaded it; none when it loaded none under that key.
const DKM::Rec* HRB330::loaded_as(const DKM::Rec& r) const {
  const auto at = loaded_.find(std::string(r.view().substr(0, 6)));
  return at == loaded_.end() ? nullptr : &at->second;
}

// Under the registration's locks, the accounts the account master holds are those the screen
// loaded: one another program registered since (up to the last the table holds, when it could not
// hold them all) or removed since stops the registration as changed since loaded, before anything
// is written (a grid that lacks a sub-account would store its main account as an ordinary one).
// False with the change stopped, that or a read that failed.
bool HRB330::loaded_stand(common::WholeChange& change) {
  DKM::Rec from;
  from.set(DKM::KM_KMCD, 0);
  files::FileStatus st = km_.start(from, files::Rel::GE);
  std::size_t found = 0;
  const std::string last = loaded_.empty() ? std::string() : loaded_.rbegin()->first;
  while (st.ok()) {
    const files::Got<DKM::Rec> got = km_.next<DKM::Rec>();
    st = got.status();
    if (!got) break;
    const std::string key(got->view().substr(0, 6));
    if (truncated_ && key > last) break;
    if (!loaded_.count(key)) return !change.stops(files::status::kChangedSinceLoaded, km_);
    ++found;
  }
  if (!st.ok() && st != files::status::kAtEnd && st != files::status::kNotFound && change.stops(st, km_)) return false;
  if (found != loaded_.size()) return !change.stops(files::status::kChangedSinceLoaded, km_);
  return true;
}

// The postings of account `from` become account `to`'s: the account and the counter account of
// every posting that names `from` (a main account's code is its internal number followed by 000).
// A company without a journal has none to move.  False when a read or a rewrite of the journal
// failed (the change stopped).
bool HRB330::move_postings(int from, int to, common::WholeChange& change, std::vector<std::string>& told) {
  if (!mt_.is_open()) return true;
  DMT::Rec first;
  first.set(DMT::MT_KEY, "000000000");
  files::FileStatus st = mt_.start(first, files::Rel::GE);
  const Decimal from_account(from), to_account(to);
  while (st.ok()) {
    files::Got<DMT::Rec> got = mt_.next<DMT::Rec>();
    st = got.status();
    if (!got) break;
    DMT::Rec& p = *got;
    bool changed = false;
    if (p.get(DMT::MT_KMCD) == from_account) {
      p.set(DMT::MT_KMCD, to_account);
      changed = true;
    }
    if (p.get(DMT::MT_TKMC) == from_account) {
      p.set(DMT::MT_TKMC, to_account);
      changed = true;
    }
    if (!changed) continue;
    const files::FileStatus rewritten = mt_.rewrite(p);
    if (change.stops(rewritten, mt_)) return false;
    if (!rewritten.ok()) told.push_back(sj(txt::kPostingNotUpdated));
  }
  return !change.stops(st, mt_);
}

// The sub-accounts removed whose postings the user agreed to convert: their postings become their
// main account's, and their records go, in the registration's change, so that the journal and the
// account master's totals agree whatever of the registration goes in (the main account's totals
// already hold the sub-account's).  A record another program removed meanwhile is gone already.
// False when a call of either file failed (the change stopped).
bool HRB330::convert_removed(common::WholeChange& change, std::vector<std::string>& told, std::vector<std::string>& removed) {
  for (const auto& [internal, sub_code] : converting_) {
    if (!move_postings(internal * 1000 + sub_code, internal * 1000, change, told)) return false;
    DKM::Rec key;
    key.set(DKM::KM_SYCD, internal);
    key.set(DKM::KM_HJCD, sub_code);
    const files::Got<DKM::Rec> got = km_.get(key);
    if (change.stops(got.status(), km_)) return false;
    if (!got) continue;
    if (!common::stores_over(change, km_, loaded_as(*got), &*got, static_cast<const DKM::Rec*>(nullptr))) return false;
    const files::FileStatus st = km_.remove(*got);
    if (change.stops(st, km_)) return false;
    if (!st.ok()) told.push_back(sj(txt::kCannotDelete));
    removed.emplace_back(got->view().substr(0, 6));
  }
  return true;
}

}  // namespace hrb::accounts

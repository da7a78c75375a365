#include "year_update.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <vector>

#include "asset_carry.h"
#include "books/common/period_sums.h"
#include "common/failure_text.h"
#include "common/era.h"
#include "common/records/dfs.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/sls.h"
#include "common/unreadable.h"
#include "whole/whole.h"
#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/kill_point.h"
#include "runtime/text/text.h"
#include "store/companies/change_stamps.h"
#include "store/companies/new_company.h"
#include "store/companies/registration.h"

namespace hrb::company {

namespace st = files::status;

namespace {

constexpr std::int64_t kElevenDigits = 99999999999;

void hook(std::string_view step) { files::kill_point(files::Kill::YearStep, step); }

constexpr const char* kStopped = "年度更新を中止します。";

// A file of the company another program holds past the wait (`path`, as the screens name files or
// a host path), told as every writer tells it; nothing was moved.
std::string held_elsewhere(const std::string& path) { return common::in_use_retry_text(common::file_label(path), kStopped); }

// A file the update read, wrote, copied or moved that failed with `st` (`path` as the screens name
// files): told in the words of its kind, its code, and the update's closing line (nothing moved),
// or `after` instead of it (UTF-8).
std::string file_failed(std::string_view what, const std::string& path, files::FileStatus st, bool reading = false,
                        std::string_view after = kStopped) {
  return common::disk_failure_text(what, path, st, reading, after);
}
std::string file_failed(const std::string& path, const Cause& cause) {
  return file_failed(common::file_label(path), path, cause.status, cause.reading);
}

// Another program committed to the company while the new year was built from it; nothing was moved.
std::string changed_meanwhile() {
  return common::another_program_text("年度更新中に他のプログラムが事業所のデータを更新しました。", kStopped);
}

// Another program changed the figures the lines were made from after the screen read them (or
// while the update waited for the company); nothing was moved.
std::string figures_changed() {
  return sj("当期損益を計算した後に、他のプログラムが事業所のデータを更新しました。") + "\r\r" + sj(kStopped);
}

// A file of the company whose journal the start could not roll back is neither copied nor
// replaced: the new year would be made from a change half done.
std::string journals_kept(const std::vector<files::KeptJournal>& kept) {
  return common::kept_journals_refusal("年度更新", kept);
}

std::string code6(std::int64_t v) {
  std::string s = std::to_string(v);
  return std::string(s.size() < 6 ? 6 - s.size() : 0, '0') + s;
}

bool leap(std::int64_t western) { return (western % 4 == 0 && western % 100 != 0) || western % 400 == 0; }

std::int64_t with_year(std::int64_t date, std::int64_t year) {
  year %= 10000;
  if (year < 0) year += 10000;
  return year * 10000 + date % 10000;
}

// A February end (day 28 or 29) follows the year; day 99, the closing-adjustment day, stays.
std::int64_t february_rule(std::int64_t date, std::int64_t western_year) {
  const std::int64_t mm = date / 100 % 100, dd = date % 100;
  if (mm != 2 || dd < 28 || dd == 99) return date;
  return date / 100 * 100 + (leap(western_year) ? 29 : 28);
}

// The new-year run over the staged files, failing with the message it shows.
class Run {
 public:
  Run(common::FileIds& ids, const YearRequest& q, YearCommit& yc) : ids_(ids), q_(q), yc_(yc), km_(DKM::decl()) {}
  ~Run() { files::ignore(km_.close(), "closed before the commit; here only after a failure"); }

  bool open_accounts() {
    const files::FileStatus s = km_.open(yc_.work_path("DKM "), files::OpenMode::IO);
    return s.ok() || fail_on(s, "DKM ", "科目マスタ異常（ＳＴＡＲＴ）", true);
  }

  // The figures the lines are made from, read from the staged copy: the company as the update
  // holds it, after any wait for another program.
  LineFigures figures() { return line_figures(km_); }

  // The comparison years move back by one: group 2 takes group 1, group 1 the closing year.
  bool move_years() {
    return each_account([](DKM::Rec& r) {
      r.set(DKM::KM_ZSKR.at(2), r.get_int(DKM::KM_ZSKR.at(1)));
      r.set(DKM::KM_ZSKS.at(2), r.get_int(DKM::KM_ZSKS.at(1)));
      for (int p = 1; p <= 14; ++p) {
        r.set(DKM::KM_ZZKR(2, p), r.get_int(DKM::KM_ZZKR(1, p)));
        r.set(DKM::KM_ZZKS(2, p), r.get_int(DKM::KM_ZZKS(1, p)));
      }
      r.set(DKM::KM_ZSKR.at(1), r.get_int(DKM::KM_KSZR));
      r.set(DKM::KM_ZSKS.at(1), r.get_int(DKM::KM_KSZS));
      for (int p = 1; p <= 14; ++p) {
        r.set(DKM::KM_ZZKR(1, p), r.get_int(DKM::KM_TTKR.at(p)));
        r.set(DKM::KM_ZZKS(1, p), r.get_int(DKM::KM_TTKS.at(p)));
      }
      return true;
    });
  }

  // The appropriation into period 14: each side of each line onto its account and, for a
  // sub-account, onto its main account on the same side, as the journal's totals roll up.
  bool book_lines() {
    for (const AppropriationLine& l : q_.lines) {
      if (l.dr_main > 0 && !book(l.dr_main, l.dr_sub, l.amount, true)) return false;
      if (l.cr_main > 0 && !book(l.cr_main, l.cr_sub, l.amount, false)) return false;
    }
    return true;
  }

  // Balance-sheet accounts open with their closing balance on their own side (a negative one on
  // the other side), profit-and-loss accounts at zero, an individual's sub-accounts of the
  // owner's drawings and borrowings at zero; periods 15-20 become periods 1-6.
  bool carry_forward(bool individual) {
    std::string over;
    const bool done = each_account([&](DKM::Rec& r) {
      const std::int64_t main = r.get_int(DKM::KM_SYCD), sub = r.get_int(DKM::KM_HJCD);
      std::int64_t dr = 0, cr = 0;
      if (main < 500) {
        const books::PeriodSums s = books::period_sums(r, 1, 14);
        const bool own_debit = r.get_int(DKM::KM_TSSW) == 0;
        const std::int64_t b = own_debit ? s.forward_dr + s.dr - s.forward_cr - s.cr : s.forward_cr + s.cr - s.forward_dr - s.dr;
        if (b > kElevenDigits || b < -kElevenDigits) {
          over = code6(r.get_int(DKM::KM_KMCD));
          return false;
        }
        ((b >= 0) == own_debit ? dr : cr) = b < 0 ? -b : b;
        if (individual && (main == 412 || main == 413) && sub > 0) dr = cr = 0;
      }
      r.set(DKM::KM_KSZR, dr);
      r.set(DKM::KM_KSZS, cr);
      for (int p = 1; p <= 20; ++p) {
        const bool moved = p <= 6;
        r.set(DKM::KM_TTKR.at(p), moved ? r.get_int(DKM::KM_TTKR.at(p + 14)) : 0);
        r.set(DKM::KM_TTKS.at(p), moved ? r.get_int(DKM::KM_TTKS.at(p + 14)) : 0);
      }
      return true;
    });
    if (!over.empty()) return fail(sj("繰越残高が１１桁を超えます。科目コード：") + over);
    return done;
  }

  // The carried accounts committed: the work file's close.
  bool close_accounts() {
    const files::FileStatus s = km_.close();
    return s.ok() || fail_on(s, "DKM ", "科目マスタ異常（ＲＥＷＲＩＴＥ）", false);
  }

  // The postings dated after the closing year (not its closing-adjustment day) become the new
  // journal, slips numbered 1, 2 ... in the order of their old numbers, each with its sticky note.
  // The last slip number, or nothing after a failure.
  std::optional<std::int64_t> carry_journal(std::int64_t old_end, std::int64_t old_closing, const DJM::Rec& rolled,
                                            const RolledMaster& how, const std::array<EraRow, 6>& eras) {
    files::KeyedFile mt(DMT::decl()), fs(DFS::decl()), nmt(DMT::decl()), nfs(DFS::decl());
    std::vector<DMT::Rec> carried;
    const files::FileStatus om = mt.open(yc_.final_path("DMT "), files::OpenMode::Input);
    if (om.ok()) {
      DMT::Rec p;
      p.set(DMT::MT_SWDT, old_end + 1);
      files::FileStatus s = mt.start(p, files::Rel::GE, 5, false, DMT::MT_SWDT.digits);
      while (s == st::kOk) {
        const files::Got<DMT::Rec> got = mt.next<DMT::Rec>();
        if (!(s = got.status()).ok()) break;
        const std::int64_t d = got->get_int(DMT::MT_SWDT);
        if (d > old_end && d != old_closing) carried.push_back(*got);
      }
      files::ignore(mt.close(), "opened for reading");
      if (s != st::kAtEnd && s != st::kMissing && s != st::kNotFound)
        return failed(file_failed(common::label_of("DMT "), yc_.final_path("DMT "), s, true));
    } else if (om != st::kMissing) {
      return failed(file_failed(common::label_of("DMT "), yc_.final_path("DMT "), om, true));
    }
    std::stable_sort(carried.begin(), carried.end(), [](const DMT::Rec& a, const DMT::Rec& b) {
      const std::int64_t sa = a.get_int(DMT::MT_SWNO), sb = b.get_int(DMT::MT_SWNO);
      if (sa != sb) return sa < sb;
      return a.view().substr(DMT::MT_KIND.off, 9) < b.view().substr(DMT::MT_KIND.off, 9);
    });
    const bool notes = fs.open(yc_.final_path("DFS "), files::OpenMode::Input).ok();
    // A work file of the new journal that fails (made, written or committed) is told by its kind:
    // the disk full, a write error, another program's lock as the file in use.
    auto not_written = [&](files::FileStatus s, std::string_view fid) {
      if (notes) files::ignore(fs.close(), "opened for reading");
      return failed(files::unusable(s) ? file_failed(common::label_of(fid), yc_.work_path(fid), s) : sj("元帳データ書込エラー"));
    };
    if (const files::FileStatus s = nmt.open(yc_.work_path("DMT "), files::OpenMode::Output); !s.ok()) return not_written(s, "DMT ");
    if (const files::FileStatus s = nfs.open(yc_.work_path("DFS "), files::OpenMode::Output); !s.ok()) return not_written(s, "DFS ");
    std::int64_t slip = 0, previous = -1;
    for (DMT::Rec& p : carried) {
      const std::int64_t old = p.get_int(DMT::MT_SWNO);
      if (old != previous) {
        ++slip;
        previous = old;
        if (slip == 1) hook("journal");
      }
      p.set(DMT::MT_YKFLG, 0);
      p.set(DMT::MT_SWNO, slip % 100000);
      p.set(DMT::MT_SWDT, roll_posting_date(p.get_int(DMT::MT_SWDT), rolled, how, eras));
      if (const files::FileStatus s = nmt.write(p); !s.ok()) return not_written(s, "DMT ");
      if (notes && p.get_int(DMT::MT_KIND) == 0) {
        DFS::Rec key;
        key.set(DFS::FS_SLIP_NO, old);
        files::Got<DFS::Rec> f = fs.get(key);
        // A note that could not be read stops the new year: the new journal would go on without it.
        if (f.failed()) {
          files::ignore(fs.close(), "opened for reading");
          return failed(file_failed(common::label_of("DFS "), yc_.final_path("DFS "), f.status(), true));
        }
        if (f) {
          f->set(DFS::FS_SLIP_NO, slip % 100000);
          files::ignore(nfs.write(*f), "a slip's note is written once, for its first debit posting");
        }
      }
    }
    if (notes) files::ignore(fs.close(), "opened for reading");
    if (const files::FileStatus s = nmt.close(); !s.ok()) return failed(file_failed(common::label_of("DMT "), yc_.work_path("DMT "), s));
    if (const files::FileStatus s = nfs.close(); !s.ok()) return failed(file_failed(common::label_of("DFS "), yc_.work_path("DFS "), s));
    return slip % 100000;
  }

  const std::string& message() const { return message_; }
  bool fail(std::string m) {
    message_ = std::move(m);
    return false;
  }
  // A step on the work file of `fid` that failed with `st`: a failure of the file in the words of
  // its kind (file_failed), else (the answer about a record) the screen's own text `own`.
  bool fail_on(files::FileStatus st, std::string_view fid, const char* own, bool reading) {
    if (files::unusable(st)) return fail(file_failed(common::label_of(fid), yc_.work_path(fid), st, reading));
    return fail(sj(own));
  }

 private:
  std::optional<std::int64_t> failed(std::string m) {
    fail(std::move(m));
    return std::nullopt;
  }

  template <class F>
  bool each_account(F&& change) {
    DKM::Rec r;
    r.set(DKM::KM_KMCD, 0);
    if (const files::FileStatus s = km_.start(r, files::Rel::GE); s != st::kOk) return fail_on(s, "DKM ", "科目マスタ異常（ＳＴＡＲＴ）", true);
    for (;;) {
      files::Got<DKM::Rec> got = km_.next<DKM::Rec>();
      if (got.status() == st::kAtEnd) return true;
      if (!got) return fail_on(got.status(), "DKM ", "科目マスタ異常（ＳＴＡＲＴ）", true);
      r = *got;
      if (!change(r)) return false;
      if (const files::FileStatus w = km_.rewrite(r); !w.ok()) return fail_on(w, "DKM ", "科目マスタ異常（ＲＥＷＲＩＴＥ）", false);
    }
  }

  // Period 14 of `r` raised by `amount` and rewritten: "00", "24" when the total would pass
  // eleven digits (nothing rewritten), or the rewrite's status.
  files::FileStatus add_period14(DKM::Rec& r, std::int64_t amount, bool debit) {
    const files::Packed f = debit ? DKM::KM_TTKR.at(14) : DKM::KM_TTKS.at(14);
    const std::int64_t v = r.get_int(f) + amount;
    if (v > kElevenDigits || v < -kElevenDigits) return st::kBoundary;
    r.set(f, v);
    return km_.rewrite(r);
  }

  bool book(std::int64_t external, std::int64_t sub, std::int64_t amount, bool debit) {
    const std::string side = debit ? "借方" : "貸方";
    const std::string read_error = "科目マスタ更新ＲＥＡＤエラー" + side, first = "科目マスタ更新エラー" + side + "（１）",
                      second = "科目マスタ更新エラー" + side + "（２）";
    DKM::Rec key;
    key.set(DKM::KM_GBCD, external % 1000);
    key.set(DKM::KM_HJCD, sub % 1000);
    files::Got<DKM::Rec> r = km_.get(key, 1);
    if (!r) return fail_on(r.status(), "DKM ", read_error.c_str(), true);
    if (const files::FileStatus s = add_period14(*r, amount, debit); !s.ok()) return fail_on(s, "DKM ", first.c_str(), false);
    if (r->get_int(DKM::KM_HJCD) == 0) return true;
    DKM::Rec main_key;
    main_key.set(DKM::KM_KMCD, r->get_int(DKM::KM_SYCD) * 1000);
    files::Got<DKM::Rec> m = km_.get(main_key);
    if (!m) return fail_on(m.status(), "DKM ", second.c_str(), true);
    if (const files::FileStatus s = add_period14(*m, amount, debit); !s.ok()) return fail_on(s, "DKM ", second.c_str(), false);
    return true;
  }

  common::FileIds& ids_;
  const YearRequest& q_;
  YearCommit& yc_;
  files::KeyedFile km_;
  std::string message_;
};

}  // namespace

// ---------------------------------------------------------------- the company master

RolledMaster roll_master(DJM::Rec& jm, int calendar, const std::array<EraRow, 6>& rows, std::int64_t today) {
  RolledMaster how;
  jm.set(DJM::JM_HZDT, 0);
  jm.set(DJM::JM_STDT, today);
  ChangeStamps::stamp(jm);   // the new year is no saved set's; its last slip number is the carry's
  jm.set(DJM::JM_KESSANKI, (jm.get_int(DJM::JM_KESSANKI) + 1) % 100);
  std::int64_t start = jm.get_int(DJM::JM_KYMD);
  std::int64_t year = (start / 10000 + 1) % 10000;
  const std::int64_t mmdd = start % 10000, month = mmdd / 100;
  const int kind = static_cast<int>(jm.get_int(DJM::JM_RKBN));
  std::int64_t offset = jm.get_int(DJM::JM_NENDIF);
  std::string era(jm.get(DJM::JM_NENGOUNM));
  // An era year of the era before the newest that would begin on or after the newest's first day
  // moves into the newest era.
  if (kind == 1 && era == rows[1].name) {
    const std::int64_t compare = ((year + offset + 1) % 10000) * 10000 + mmdd;
    if (compare >= 20190501) {
      year = std::llabs(year + offset - rows[0].offset) % 10000;
      era = rows[0].name;
      offset = rows[0].offset;
      how.era_changed = true;
    }
  }
  if (calendar != kind) {
    how.calendar_changed = true;
    std::int64_t western = calendar == 1 ? year : (year + offset) % 10000;
    const EraRow* row = nullptr;
    for (const EraRow& r : rows)
      if (r.offset < western && !r.name.empty() && r.name != "    ") {
        row = &r;
        break;
      }
    if (row && western == 2019 && month < 5) row = &rows[1];
    if (row) {
      era = row->name;
      offset = row->offset;
    }
    if (calendar == 1) {
      if (row) year = std::llabs(western - row->offset) % 10000;
    } else {
      year = western;
    }
    jm.set(DJM::JM_RKBN, calendar);
  }
  jm.set(DJM::JM_KYMD, year * 10000 + mmdd);
  jm.set(DJM::JM_NENGOUNM, era);
  jm.set(DJM::JM_NENDIF, offset);
  // The period dates: one year on, then converted as the start date was.
  const bool era_years = jm.get_int(DJM::JM_RKBN) == 1;
  for (int i = 1; i <= 20; ++i) {
    std::int64_t d = jm.get_int(DJM::JM_SYMD.at(i));
    if (d == 0) continue;
    std::int64_t y = d / 10000 + 1;
    if (how.calendar_changed) y = era_years ? y - offset : y + offset;
    if (how.era_changed) y = y + rows[1].offset - rows[0].offset;
    d = with_year(d, y);
    jm.set(DJM::JM_SYMD.at(i), february_rule(d, era_years ? d / 10000 + offset : d / 10000));
  }
  return how;
}

std::int64_t roll_posting_date(std::int64_t date, const DJM::Rec& rolled, const RolledMaster& how,
                               const std::array<EraRow, 6>& rows) {
  std::int64_t y = date / 10000;
  const std::int64_t offset = rolled.get_int(DJM::JM_NENDIF);
  if (how.calendar_changed) y = rolled.get_int(DJM::JM_RKBN) == 1 ? y - offset : y + offset;
  if (how.era_changed) y = y + rows[1].offset - rows[0].offset;
  return with_year(date, y);
}

// ---------------------------------------------------------------- the list

files::Got<bool> registered_like(common::FileIds& ids, const DJM::Rec& jm, std::int64_t start, int except) {
  files::KeyedFile ls(SLS::decl());
  if (const files::FileStatus o = ls.open(ids.fget_prc("SLS "), files::OpenMode::Input); !o.ok())
    return {o == st::kMissing ? files::FileStatus(st::kOk) : o, false};
  files::FileStatus s = ls.start(blank_entry(0), files::Rel::GE, 7);
  bool found = false;
  // No entry at all: nothing to read on from.
  if (s == st::kNotFound) {
    files::ignore(ls.close(), "opened for reading");
    return {st::kOk, false};
  }
  while (s.ok() && !found) {
    const files::Got<SLS::Rec> e = ls.next<SLS::Rec>();
    if (e.none()) break;
    if (!(s = e.status()).ok() || e->get_int(SLS::LS_DELKB) != 0) break;
    found = e->get_int(SLS::LS_FLNO) != except && e->get_int(SLS::LS_JCOD) == jm.get_int(DJM::JM_JCOD) &&
            e->get_int(SLS::LS_KSYMD) == start && e->get(SLS::LS_NAME) == jm.get(DJM::JM_NAME);
  }
  files::ignore(ls.close(), "opened for reading");
  return {s, found};
}

std::string held_back(common::FileIds& ids, int number) {
  const std::vector<files::KeptJournal> kept = kept_journals(ids, number);
  return kept.empty() ? std::string() : journals_kept(kept);
}

// ---------------------------------------------------------------- the run

YearUpdate::YearUpdate(common::FileIds& ids, std::function<void(std::string_view)> progress)
    : ids_(ids), progress_(std::move(progress)) {}

YearOutcome YearUpdate::run(const YearRequest& q) {
  YearOutcome out;
  auto show = [this](const char* utf8) {
    if (progress_) progress_(sj(utf8));
  };
  const int number = ids_.company_file_no();
  if (number <= 0) {
    out.message = sj("事業所が選択されていません！");
    return out;
  }
  YearCommit yc(ids_, number);
  // The company's lock first, waited for (and asked about) as every commit of the company waits
  // for the programs that have it open or name it: the kept year's number is chosen under it.
  // Taken the other way round, the number held above the company would make its lock a single try
  // (two companies are taken in the order of their numbers).
  if (const YearCommit::Result r = yc.lock(); r != YearCommit::Result::Ok) {
    out.message = r == YearCommit::Result::InUse         ? held_elsewhere(yc.path())
                  : r == YearCommit::Result::JournalKept ? journals_kept(yc.kept())
                                                         : file_failed(yc.path(), yc.cause());
    return out;
  }
  NewCompany copy(ids_);
  if (q.keep) {
    show("年度更新前データ複写中");
    const NewCompany::Result r = copy.choose();
    if (r == NewCompany::Result::Full) {
      out.message = sj("事業所登録数が上限に達しました。");
      return out;
    }
    if (r == NewCompany::Result::ListInUse) {
      out.message = held_elsewhere(copy.path());
      return out;
    }
    if (r != NewCompany::Result::Ok) {
      out.message = r == NewCompany::Result::ListUnusable
                        ? file_failed(common::label_of("SLS "), copy.path(), copy.cause().status, true)
                        : file_failed(copy.path(), copy.cause());
      return out;
    }
  }
  if (const YearCommit::Result r = yc.stage({"DMT ", "DFS ", "DKS "}); r != YearCommit::Result::Ok) {
    out.message = r == YearCommit::Result::InUse         ? held_elsewhere(yc.path())
                  : r == YearCommit::Result::JournalKept ? journals_kept(yc.kept())
                                                         : file_failed(yc.path(), yc.cause());
    return out;
  }
  hook("staged");
  // The company judged as the copy found it, under the copy's hold: what is not whole would be
  // carried into the new year, or kept as the closing year's copy.
  {
    const recovery::NotWhole w = recovery::not_whole(ids_);
    if (!w.whole()) {
      out.not_whole = w.failed.ok();
      out.message = recovery::not_whole_text(w, "年度更新");
      return out;
    }
  }
  // The company stays as the copy found it: the copy's locks stay held through the commits of the
  // work files (the closing of one; nothing commits in between), so that other programs' entries
  // wait, and each step asks again; a company no longer as copied (a file made meanwhile) stops
  // the update here, with nothing moved.
  const files::NoAutoCommit whole;
  auto as_copied = [&] {
    const YearCommit::Result r = yc.as_copied();
    if (r == YearCommit::Result::Ok) return true;
    out.message = r == YearCommit::Result::Changed ? changed_meanwhile()
                  : r == YearCommit::Result::InUse ? held_elsewhere(yc.path())
                                                   : file_failed(yc.path(), yc.cause());
    return false;
  };

  // The closing year's master as it stands (the copy's list entry) and the one rolled on.
  files::KeyedFile jmf(DJM::decl());
  DJM::Rec old_jm;
  files::FileStatus jm_read = jmf.open(yc.work_path("DJM "), files::OpenMode::IO);
  if (jm_read.ok()) {
    DJM::Rec key;
    key.set(DJM::JM_KEY, 1);
    const files::Got<DJM::Rec> got = jmf.get(key);
    jm_read = got.status();
    if (got) old_jm = *got;
  }
  if (!jm_read.ok()) {
    files::ignore(jmf.close(), "the update stops here");
    out.message = files::unusable(jm_read) ? file_failed(common::label_of("DJM "), yc.work_path("DJM "), jm_read, true)
                                           : sj("事業所マスタ読込エラー！");
    return out;
  }
  Run run(ids_, q, yc);
  if (!run.open_accounts()) return out.message = run.message(), out;
  // What the lines were made from, read again under the hold: a profit or an owner's balance
  // another program changed since is never booked (the opening balances would not balance).
  {
    const LineFigures now = run.figures();
    if (!now.failed.ok()) {
      files::ignore(jmf.close(), "the update stops here");
      out.message = file_failed(common::label_of("DKM "), yc.work_path("DKM "), now.failed, true);
      return out;
    }
    if (!now.same_as(q.shown)) {
      files::ignore(jmf.close(), "the update stops here");
      out.stale = true;
      out.message = figures_changed();
      return out;
    }
  }
  show("各年度の移動中");
  if (!run.move_years()) return out.message = run.message(), out;
  show("利益処分の更新中");
  if (!run.book_lines()) return out.message = run.message(), out;
  show("科目マスタ繰越中");
  if (!run.carry_forward(old_jm.get_int(DJM::JM_HOUJINKBN) == 2) || !run.close_accounts())
    return out.message = run.message(), out;
  if (!as_copied()) return out;
  hook("accounts");

  show("事業所マスタの更新準備中");
  // The era table the dates roll by: one that cannot be read stops the update, never rolls an era
  // company's dates by a blank table.
  const files::Got<common::EraTable> table = common::read_era_table(ids_);
  if (!table) {
    files::ignore(jmf.close(), "the update stops here");
    out.message = file_failed(common::label_of("SCMS"), ids_.fget_prc("SCMS"), table.status(), true);
    return out;
  }
  std::array<EraRow, 6> eras;
  for (int i = 1; i <= 6; ++i) eras[i - 1] = {table->entry(i).name, table->entry(i).offset};
  DJM::Rec jm = old_jm;
  const RolledMaster how = roll_master(jm, q.calendar, eras, q.today);

  show("年度越えデータ翌期繰越中");
  const std::optional<std::int64_t> slips = run.carry_journal(
      old_jm.get_int(DJM::JM_SYMD.at(13)), old_jm.get_int(DJM::JM_SYMD.at(14)), jm, how, eras);
  if (!slips) {
    files::ignore(jmf.close(), "the update stops here");
    return out.message = run.message(), out;
  }
  if (!as_copied()) return out;
  show("事業所マスタの更新中");
  jm.set(DJM::JM_SWNO, *slips);
  const files::FileStatus rewritten = jmf.rewrite(jm);
  const files::FileStatus closed = jmf.close();
  if (const files::FileStatus s = rewritten.ok() ? closed : rewritten; !s.ok()) {
    out.message = files::unusable(s) ? file_failed(common::label_of("DJM "), yc.work_path("DJM "), s) : sj("事業所マスタ更新エラー！");
    return out;
  }
  if (!as_copied()) return out;
  hook("master");
  show("固定資産マスタ更新処理中");
  const AssetCarry assets = carry_assets(ids_, yc.final_path("DKS "), yc.work_path("DKS "), jm, q.renumber);
  if (!assets.ok) return out.message = assets.message, out;
  if (!as_copied()) return out;
  show("乳用牛マスタの更新中");
  if (std::string m = carry_cattle(yc.work_path("DGKS"), assets.keys); !m.empty()) return out.message = m, out;

  SLS::Rec entry = blank_entry(number);
  {
    // The company's entry, refreshed from the new year's master; a company the list does not
    // hold stops the update (nothing moved), and so does an entry that cannot be read, as the
    // entry written from it would lose what the list kept.
    files::KeyedFile ls(SLS::decl());
    files::FileStatus s = ls.open(ids_.fget_prc("SLS "), files::OpenMode::Input);
    bool listed = false;
    if (s.ok()) {
      const files::Got<SLS::Rec> got = ls.get(entry);
      if (got) entry = *got;
      listed = bool(got);
      s = got.none() ? files::FileStatus(st::kOk) : got.status();
      files::ignore(ls.close(), "opened for reading");
    } else if (s == st::kMissing) {
      s = st::kOk;
    }
    if (!s.ok()) {
      out.message = file_failed(common::label_of("SLS "), ids_.fget_prc("SLS "), s, true);
      return out;
    }
    if (!listed) {
      out.message = sj("登録リストファイル読込エラー");
      return out;
    }
  }
  copy_master_fields(entry, jm);
  entry.set(SLS::LS_SAISYUBI, q.today);
  entry.set(SLS::LS_DELKB, 0);
  SLS::Rec kept = blank_entry(0);
  copy_master_fields(kept, old_jm);
  kept.set(SLS::LS_SAISYUBI, q.today);
  hook("commit");
  const YearCommit::Result r = yc.commit(entry, q.keep ? &copy : nullptr, kept);
  // Nothing was moved for these.
  if (r == YearCommit::Result::ListInUse || r == YearCommit::Result::InUse) {
    out.message = held_elsewhere(yc.path());
    return out;
  }
  if (r == YearCommit::Result::JournalKept) {
    out.message = journals_kept(yc.kept());
    return out;
  }
  if (r == YearCommit::Result::Changed) {
    out.message = changed_meanwhile();
    return out;
  }
  switch (r) {
    case YearCommit::Result::Ok: out.ok = true; return out;
    case YearCommit::Result::DoneRestAtStart:
      // The new year is in; what of its commit failed twice is left to the next start.
      out.ok = true;
      out.half_done = true;
      out.message = common::rest_at_next_start_text("年度更新は完了しました。", common::file_label(yc.path()), yc.path(),
                                                    yc.cause().status);
      return out;
    default:
      // Nothing was moved: the marker was never written whole.
      out.message = file_failed(yc.path(), yc.cause());
      return out;
  }
}

}  // namespace hrb::company

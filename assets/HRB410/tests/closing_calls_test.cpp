// The closing journal on files that fail a call as it opens and posts (an I/O error at each open,
// read or lock the card, the journal's opening and its F2 make of the company master, the
// account master or the register; a full disk or an I/O error at each open, write or sync of the
// slip's commit, in turn): either the slip goes in as it does with nothing failing, dated the
// period-14 date, named by its marker and its number in the company master and the list entry,
// or nothing of it goes in and the failure is told.  Never a slip built from what a read left
// unknown (a blank date, a blank account, a register summed in part), never one without its
// number, and never "処理は正常に終了しました" over a slip that is not there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dks.h"
#include "common/records/dksj.h"
#include "common/records/dmt.h"
#include "common/records/sls.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using hrb::testing::FailCalls;

constexpr const char* kDone = "処理は正常に終了しました";

struct Posted {
  std::vector<std::string> postings;   // the journal, posting by posting
  std::optional<std::int64_t> marker_date;
  std::int64_t master_slip = 0, list_slip = 0;   // JM-SWNO, LS-SWNO
  std::vector<std::string> told;       // every box, in its order
  bool operator==(const Posted&) const = default;
};

std::optional<std::int64_t> marker_date() {
  DKSJ::Rec key;
  key.initialize();
  key.set(DKSJ::KJ_KEY, 1);
  const std::optional<DKSJ::Rec> m = testing::read_by_key(DKSJ::decl(), fixture::path_of("DKSJ"), key);
  if (!m) return std::nullopt;
  return m->get_int(DKSJ::KJ_SWDT);
}

// The company with forty assets of 201 in its register, in one installation whose data folder is
// put back as it was made before each run.
class Company {
 public:
  // `saved`: the company's save mark (0: changed since the last save, so that the slip is not
  // the first change after it).
  explicit Company(int saved = 1) {
    fixture::make_company({.save_mark = saved});
    // Enough assets for the register to take several pages: a read that fails on one of them would
    // leave the sums short.
    std::vector<DKS::Rec> assets;
    for (int n = 1; n <= 40; ++n) assets.push_back(fixture::asset(201, n, 100'000 * n));
    fixture::write_file(DKS::decl(), "DKS", assets);
    data_ = h.folder_bytes("DATA");
    h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
  }
  // Every screen closed, the newest first, and the data folder as it was made.
  void put_back() {
    while (!h.rt().screens().empty()) h.frame_close(h.rt().screens().back()->name());
    h.put_folder_bytes("DATA", data_);
  }

  // The closing journal opened (from the card's F7, or by itself as a program started for it
  // opens it) and its F2 answered Yes; every box answered by its default button.  `arm` arms the
  // calls that fail (or are counted) before the opening, or with `at_f2` before F2 alone; they
  // are let be before the files are read.
  enum class Arm { AtOpening, AtF2 };
  Posted post(bool from_card, Arm when = Arm::AtOpening, const std::function<void()>& arm = [] {}) {
    const std::size_t boxes = h.boxes().size();
    if (when == Arm::AtOpening) arm();
    if (from_card) {
      if (h.open("HRB410.DLL", "HRB410") >= 0 && h.is_open("HRB410")) h.key("F7");
    } else {
      h.open("HRB410.DLL", "HRB410K1");
    }
    h.wait(0);
    if (when == Arm::AtF2) arm();
    if (h.is_open("HRB410K1")) h.key("F2");
    FailCalls::off();
    Posted p;
    for (const DMT::Rec& r : fixture::postings())
      p.postings.push_back(fixture::describe(r) + " " + std::to_string(r.get_int(DMT::MT_SWDT)));
    p.marker_date = marker_date();
    p.master_slip = fixture::company_master().get_int(DJM::JM_SWNO);
    p.list_slip = fixture::list_entry()->get_int(SLS::LS_SWNO);
    for (std::size_t i = boxes; i < h.boxes().size(); ++i) p.told.push_back(to_utf8(h.boxes()[i]->text));
    return p;
  }

  testing::Harness h;

 private:
  std::map<std::string, std::string> data_;
};

// The slip as it goes in with nothing failing: the question, the word that it is done, and every
// posting and the marker dated the period-14 date of the company master.
void expect_posted(const Posted& p, std::int64_t date) {
  ASSERT_EQ(p.told, std::vector<std::string>({"減価償却決算仕訳を作成します", kDone}));
  ASSERT_FALSE(p.postings.empty());
  for (const std::string& posting : p.postings) EXPECT_THAT(posting, ::testing::EndsWith(" " + std::to_string(date)));
  EXPECT_EQ(p.marker_date, date);
}

// F2's calls of `kinds` on files whose path holds `path` counted on the company as made, then
// failed with `err` one position at a time, each run on the company as made: a run that does not
// go as with nothing failing has posted nothing of the slip nor its marker, kept both slip
// numbers as they were and not said done, and `check` judges what it told.  At least one run is
// told.
void sweep_f2(Company& company, const char* path, unsigned kinds, int err, const std::function<void(const Posted&)>& check) {
  company.put_back();
  const std::pair<std::int64_t, std::int64_t> slips{fixture::company_master().get_int(DJM::JM_SWNO),
                                                    fixture::list_entry()->get_int(SLS::LS_SWNO)};
  const auto post = [&](int fail_at) {
    return company.post(false, Company::Arm::AtF2, [&] {
      if (fail_at == 0) FailCalls::count(kinds, path);
      else FailCalls::fail(kinds, path, fail_at, err);
    });
  };
  const Posted good = post(0);
  const int positions = FailCalls::counted();
  expect_posted(good, fixture::company_master().get_int(DJM::JM_SYMD.at(14)));
  ASSERT_EQ(good.master_slip, 1);
  ASSERT_EQ(good.list_slip, 1);
  ASSERT_GT(positions, 0);
  int told = 0;
  for (int n = 1; n <= positions; ++n) {
    SCOPED_TRACE("call " + std::to_string(n) + " of " + std::to_string(positions));
    company.put_back();
    const Posted p = post(n);
    if (p == good) continue;
    ++told;
    EXPECT_THAT(p.postings, ::testing::IsEmpty());
    EXPECT_EQ(p.marker_date, std::nullopt);
    EXPECT_EQ(std::pair(p.master_slip, p.list_slip), slips);
    EXPECT_THAT(p.told, ::testing::Not(::testing::Contains(kDone)));
    ASSERT_FALSE(p.told.empty());
    check(p);
  }
  EXPECT_GT(told, 0);
}

// What a box tells of a failed open, read or lock of the file messages name `label` (null: a
// file they have no name for, a commit's super-journal), an I/O error: every box with a code holds
// the call, its code (95, never "91" for the blank path of a control file not read) and its file
// (the file named, never another in its place); a read is never told as a write (a lock is told
// as the step it was taken for: the slip's writes, or a read).
void expect_told_as_the_call(const std::vector<std::string>& told, const char* label, bool reading) {
  for (const std::string& box : told) {
    if (box.find("ｺｰﾄﾞ=") == std::string::npos) continue;
    SCOPED_TRACE(box);
    EXPECT_THAT(box, ::testing::HasSubstr("ｺｰﾄﾞ=95"));
    if (label) {
      EXPECT_THAT(box, ::testing::HasSubstr(label));
    }
    if (reading) {
      for (const char* written : {"書込", "書き込", "作成に失敗", "作成できません"}) {
        EXPECT_THAT(box, ::testing::Not(::testing::HasSubstr(written)));
      }
    }
  }
}

// The card opened, its F7, and F2 with one open, read or lock of a file failing (an I/O error) at
// each position: the slip goes in as with nothing failing, or nothing of it does and the failure
// is told as the call it was.  The control file is read for the path of each company file (the
// asset table, the register, the marker) as the screens open; the marker and the list are called
// at F2 and its commit.  (Before, a control file read the disk failed was told as the file whose
// path it would have given, with the blank name's "91": "固定資産テーブルを開けません。 ｺｰﾄﾞ=91";
// a read or a lock at F2 as the slip's write, "減価償却決算仕訳の作成に失敗しました。…ｺｰﾄﾞ=95",
// naming the marker for a read of the journal.)
TEST(ClosingJournalCalls, AFailedCallNeverPostsWhatItLeftUnknown) {
  struct Case {
    const char* file;
    const char* told;   // how the file is named where the box names it (a read or an open told)
  };
  // A failure not named by its file: the slip's own text, or its commit's, each with its code.
  const char* const kFailure = "ｺｰﾄﾞ=9[0-9]";
  const Case cases[] = {{"D0001JM.DAT", "事業所マスタ"},         {"D0001KM.DAT", "科目マスタ"},
                        {"D0001KS.DAT", "固定資産マスタ"},       {"S0000CMK.DAT", "コントロールファイル"},
                        {"D0001KT.DAT", "固定資産テーブル"},     {"D0001MT.DAT", "元帳データ"},
                        {"D0001KSJ.DAT", "減価償却決算仕訳"},    {"S0000LS.DAT", "登録リストファイル"}};
  Company company;
  for (const Case& c : cases) {
    for (const unsigned kind : {testing::kOpen, testing::kRead, testing::kLock}) {
      SCOPED_TRACE(std::string(c.file) + (kind == testing::kOpen ? " open" : kind == testing::kRead ? " read" : " lock"));
      company.put_back();
      const Posted good = company.post(true, Company::Arm::AtOpening, [&] { FailCalls::count(kind, c.file); });
      const int positions = FailCalls::counted();
      // The file of each call ("open /x/D0001KS.DAT-journal"): the file's own or its journal's is
      // named by its label.
      const std::vector<std::string> calls = FailCalls::calls();
      expect_posted(good, fixture::company_master().get_int(DJM::JM_SYMD.at(14)));
      if (positions == 0) continue;   // a file this kind of call is not made on
      int told = 0;
      for (int n = 1; n <= positions; ++n) {
        SCOPED_TRACE("call " + std::to_string(n) + " of " + std::to_string(positions));
        company.put_back();
        const Posted p = company.post(true, Company::Arm::AtOpening, [&] { FailCalls::fail(kind, c.file, n, EIO); });
        EXPECT_THAT(fixture::totals_mismatches(), ::testing::IsEmpty());
        if (p == good) continue;
        ++told;
        EXPECT_THAT(p.postings, ::testing::IsEmpty());
        EXPECT_EQ(p.marker_date, std::nullopt);
        EXPECT_THAT(p.told, ::testing::Not(::testing::Contains(kDone)));
        ASSERT_FALSE(p.told.empty());
        EXPECT_THAT(p.told.back(), ::testing::ContainsRegex(std::string("^") + c.told + "|" + kFailure));
        const std::string& call = calls.at(static_cast<std::size_t>(n - 1));
        const bool its_own = call.ends_with(c.file) || call.ends_with(std::string(c.file) + "-journal");
        expect_told_as_the_call(p.told, its_own ? c.told : nullptr, kind == testing::kRead);
      }
      EXPECT_GT(told, 0);
    }
  }
}

// The slip's commit failing one call (a full disk or an I/O error at an open, a write or a sync
// of the company master or of the list, in turn), on a company saved and on one changed since:
// the slip goes in with its number in the company master and the list entry, told done, or
// nothing of it goes in, the numbers stay, and the failure is told.  Before, a full disk for one
// page went through as done with both numbers 0, and a failed open of the list's journal stored
// the master's number alone.
TEST(ClosingJournalCalls, TheSlipsNumberGoesInWithItOrNothingDoes) {
  struct Case {
    const char* path;
    int err;
  };
  const Case cases[] = {{"D0001JM.DAT", ENOSPC}, {"S0000LS.DAT", EIO}};
  for (const int saved : {1, 0}) {
    Company company(saved);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.path) + (saved ? ", saved" : ", changed since the save"));
      sweep_f2(company, c.path, testing::kOpen | testing::kWrite | testing::kSync, c.err,
               [](const Posted& p) { EXPECT_THAT(p.told.back(), ::testing::ContainsRegex("ｺｰﾄﾞ=[39][0-9]")); });
    }
  }
}

// F2 with one read or lock of the closing slip's marker failing (an I/O error), or one write of
// the journal on a full disk, at each position: the slip goes in as with nothing failing, or
// nothing of it does and one failure is told by its kind: never as a damaged file, never through
// a second box of another file's write, a full disk as full.  (Before, a marker read the disk
// failed was taken as no marker and written over; the box after it committed the batch the
// failure had ended and told "D0001MT.DAT書込エラー。 ｺｰﾄﾞ=92"; a full disk at the commit was told by
// its code alone.)
TEST(ClosingJournalCalls, AMarkerReadOrAFullDiskIsToldOnceByItsKind) {
  struct Case {
    const char* path;
    unsigned kinds;
    int err;
  };
  const Case cases[] = {{"D0001KSJ.DAT", testing::kRead | testing::kLock, EIO},
                        {"D0001MT.DAT", testing::kWrite, ENOSPC}};
  Company company;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    sweep_f2(company, c.path, c.kinds, c.err, [&](const Posted& p) {
      ASSERT_EQ(p.told.size(), 2u) << "the question, then one failure";
      EXPECT_THAT(p.told.back(), ::testing::ContainsRegex("ｺｰﾄﾞ=9[0-9]"));
      EXPECT_THAT(p.told.back(), ::testing::Not(::testing::HasSubstr("ｺｰﾄﾞ=92")));
      if (c.err == ENOSPC) {
        EXPECT_THAT(p.told.back(), ::testing::HasSubstr("ディスク容量不足"));
      }
    });
  }
}

// Opened by itself, as a program started for it opens it, with no card to hand it the year: the
// slip is dated the company master's period-14 date all the same (before, 0).
TEST(ClosingJournalCalls, OpenedByItselfItPostsOnTheCompanysYear) {
  Company company;
  expect_posted(company.post(false), fixture::company_master().get_int(DJM::JM_SYMD.at(14)));
}

}  // namespace
}  // namespace hrb

// The rate-change conversions, driven as a user would: a company never converted for 2014 gets the
// catch-up, its older postings one generation down and regime 3; a second run changes nothing; a
// company that cannot be converted is refused before any write; a failure part way leaves every
// file as it was; the 8 % conversion installs its system files whole or not at all.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/snr.h"
#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "runtime/text/text.h"
#include "tax/common/rate_change.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"
#include "testing/company/tests/held_company.h"

namespace hrb {
namespace {

namespace fs = std::filesystem;
using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The company's three files as bytes, to compare before and after.
std::string books() {
  std::string s;
  for (const DKM::Rec& a : fixture::accounts()) s += a.view();
  for (const DMT::Rec& p : fixture::postings()) s += p.view();
  return s + std::string(fixture::company_master().view());
}

void set_regimes(int main, int sub, std::int64_t ymd2, int debit2, int credit2, std::int64_t ymd3 = 0) {
  DKM::Rec a = *fixture::account(main, sub);
  a.set(DKM::KM_YMD1, 19890401);
  a.set(DKM::KM_RZK1, 0);
  a.set(DKM::KM_SZK1, 0);
  a.set(DKM::KM_YMD2, ymd2);
  a.set(DKM::KM_RZK2, debit2);
  a.set(DKM::KM_SZK2, credit2);
  a.set(DKM::KM_YMD3, ymd3);
  a.set(DKM::KM_RZK3, 0);
  a.set(DKM::KM_SZK3, 0);
  fixture::put_account(a);
}

DMT::Rec taxed(int slip, std::int64_t date, int cls) {
  DMT::Rec p = fixture::posting(0, slip, 0, 0, 101000, 501000, 1000, date);
  p.set(DMT::MT_ZKBN, cls);
  return p;
}

void change_master(const std::function<void(DJM::Rec&)>& f) {
  files::KeyedFile jm(DJM::decl());
  ASSERT_TRUE(jm.open(common::FileIds().path("DJM "), files::OpenMode::IO).ok());
  DJM::Rec r;
  r.set(DJM::JM_KEY, 1);
  ASSERT_TRUE(jm.read(r).ok());
  f(r);
  ASSERT_TRUE(jm.rewrite(r).ok());
  ASSERT_TRUE(jm.close().ok());
}

struct RateChange : ::testing::Test {
  testing::Harness h;
  void SetUp() override {
    fixture::make_company();
    // Every account converted for 2014 already, but for two; neither has regime 3.
    for (const DKM::Rec& a : fixture::accounts())
      set_regimes(static_cast<int>(a.get_int(DKM::KM_SYCD)), static_cast<int>(a.get_int(DKM::KM_HJCD)), 20140401, 0, 0);
    set_regimes(501, 0, 19970401, 2100, 3200);
    set_regimes(734, 0, 19970401, 1999, 2000);
    fixture::put_postings({taxed(1, 20140331, 2300), taxed(2, 20140401, 2300), taxed(3, 20140331, 1300),
                           taxed(4, 20130101, 3100)});
    change_master([](DJM::Rec& r) {
      r.set(DJM::JM_ZEIRITU, 8);
      r.set(DJM::JM_SYGS, 3);
    });
  }
  void open(std::string_view screen = "HRB820") {
    ASSERT_GE(h.open(std::string(screen) + ".DLL", screen), 0);
  }
  // A run that converts the company whole.
  void converts_whole() {
    open();
    h.answer(IdYes);
    h.answer(IdOK);
    h.key("F2");
    EXPECT_EQ(zkbn(1), 1300);
    EXPECT_EQ(fixture::company_master().get_int(DJM::JM_ZEIRITU), 10);
  }
  int zkbn(int slip) {
    for (const DMT::Rec& p : fixture::postings())
      if (p.get_int(DMT::MT_SWNO) == slip) return static_cast<int>(p.get_int(DMT::MT_ZKBN));
    return -1;
  }
};

TEST(RateChangeRules, ClassStepsKeepClassesBelow2000AndRefuseFiveDigits) {
  struct {
    int cls, up2, down;
  } cases[] = {{100, 100, 100}, {1999, 1999, 1999}, {2000, 4000, 1000}, {2100, 4100, 1100}, {3100, 5100, 2100},
               {7999, 9999, 6999}};
  for (auto c : cases) {
    EXPECT_EQ(tax::generation_up(c.cls, 2), c.up2) << c.cls;
    EXPECT_EQ(tax::generation_down(c.cls), c.down) << c.cls;
  }
  EXPECT_EQ(tax::generation_up(8000, 2), std::nullopt);
  EXPECT_EQ(tax::eight_to_five(2100), 1100);
  EXPECT_EQ(tax::eight_to_five(3100), 3100);
  EXPECT_TRUE(tax::class_field_ok("2100"));
  EXPECT_TRUE(tax::class_field_ok("    "));
  EXPECT_FALSE(tax::class_field_ok("21A0"));
}

TEST_F(RateChange, ACompanyNeverConvertedFor2014IsCaughtUpAndASecondRunChangesNothing) {
  const auto totals = fixture::totals_mismatches();   // the test's postings carry no totals
  open();
  EXPECT_EQ(h.shows("GSYMD"), "24年 1月 1日");
  EXPECT_EQ(h.shows("GEYMD"), "24年12月31日");
  EXPECT_EQ(h.shows("JGYOKB"), "一　般");
  // F2 asks first, naming the company and advising a save, and tells the counts after.
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F2");
  const auto boxes = h.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(to_utf8(boxes[0]->text), "「山田商店」を消費税10％対応にします。\n実行の前に事業所保存をお勧めします。よろしいですか？");
  EXPECT_EQ(h.last_box_text(), "消費税10％対応が終了しました（科目 " + std::to_string(fixture::accounts().size()) + " 件、仕訳 2 件）");   // slips 1 and 4
  EXPECT_FALSE(h.is_open("HRB820"));

  const DKM::Rec a = *fixture::account(501, 0);
  EXPECT_EQ(a.get_int(DKM::KM_YMD1), 19970401);
  EXPECT_EQ(a.get_int(DKM::KM_RZK1), 1100);
  EXPECT_EQ(a.get_int(DKM::KM_SZK1), 2200);
  EXPECT_EQ(a.get_int(DKM::KM_YMD2), 20140401);
  EXPECT_EQ(a.get_int(DKM::KM_RZK2), 2100);
  EXPECT_EQ(a.get_int(DKM::KM_YMD3), 20191001);
  EXPECT_EQ(a.get_int(DKM::KM_RZK3), 4100);
  EXPECT_EQ(a.get_int(DKM::KM_SZK3), 5200);
  const DKM::Rec b = *fixture::account(734, 0);
  EXPECT_EQ(b.get_int(DKM::KM_RZK3), 1999);
  EXPECT_EQ(b.get_int(DKM::KM_SZK3), 4000);
  const DKM::Rec c = *fixture::account(101, 0);   // converted for 2014 already: regime 3 only
  EXPECT_EQ(c.get_int(DKM::KM_YMD1), 19890401);
  EXPECT_EQ(c.get_int(DKM::KM_YMD3), 20191001);
  EXPECT_EQ(zkbn(1), 1300);
  EXPECT_EQ(zkbn(2), 2300);
  EXPECT_EQ(zkbn(3), 1300);
  EXPECT_EQ(zkbn(4), 2100);
  const DJM::Rec m = fixture::company_master();
  EXPECT_EQ(m.get_int(DJM::JM_ZEIRITU), 10);
  EXPECT_EQ(m.get_int(DJM::JM_SYGS2), 3);
  EXPECT_EQ(m.get_int(DJM::JM_SYGSDT), 20191001);
  EXPECT_EQ(fixture::totals_mismatches(), totals);   // no amount or total is touched

  // Run again: nothing is left to convert, which is said, and nothing is written.
  const std::string after = books();
  open();
  h.answer(IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "この事業所は既に消費税10％対応済みです");
  EXPECT_FALSE(h.is_open("HRB820"));
  EXPECT_EQ(books(), after);
}

TEST_F(RateChange, ACompanyThatCannotBeConvertedIsRefusedBeforeAnyWrite) {
  struct Case {
    const char* name;
    std::function<void()> make, undo;
    const char* box;
    bool at_opening;
  } cases[] = {
      {"a class of 8500", [] { set_regimes(101, 0, 20140401, 8500, 0); }, [] { set_regimes(101, 0, 20140401, 0, 0); },
       "科目 101000 の税区分 8500 は変換できません！", false},
      {"an era-year company without its difference",
       [] { change_master([](DJM::Rec& r) { r.set(DJM::JM_RKBN, 1); r.set(DJM::JM_NENDIF, 0); }); },
       [] { change_master([](DJM::Rec& r) { r.set(DJM::JM_RKBN, 2); }); }, "和暦の事業所に対西暦偏差がありません！", false},
      {"business type 0", [] { change_master([](DJM::Rec& r) { r.set(DJM::JM_BUSINESS_TYPE, 0); }); },
       [] { change_master([](DJM::Rec& r) { r.set(DJM::JM_BUSINESS_TYPE, 1); }); }, "業種が選択されていません！", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    const std::string before = books();
    h.answer(IdOK);
    open();
    if (!c.at_opening) h.key("F2");
    EXPECT_FALSE(h.is_open("HRB820"));
    EXPECT_EQ(h.last_box_text(), c.box);
    EXPECT_EQ(books(), before);
    c.undo();
  }
  // No company current: said as none chosen, as every screen that opens the company master says it.
  fixture::no_company();
  h.answer(IdOK);
  open();
  EXPECT_FALSE(h.is_open("HRB820"));
  EXPECT_EQ(h.last_box_text(), "事業所が選択されていません！");
}

// A rewrite or a read that fails part way, or the unit's commit: the message, and every file as it was,
// also once the screen has closed (nothing of the unit is left to a later commit).
TEST_F(RateChange, AFailurePartWayLeavesEveryFileAsItWas) {
  struct Case {
    const char* fid;
    files::Op op;
    int nth;
    const char* status;
    const char* message;
  };
  // An account to be rewritten that cannot be read is told as the read it was, not as an update.
  for (const Case& c : {Case{"DMT ", files::Op::Rewrite, 2, "90", "元帳データが更新出来ませんでした！"},
                        Case{"DMT ", files::Op::Commit, 1, "94", "更新内容を書き込めませんでした！（元帳データ） ｺｰﾄﾞ=94"},
                        Case{"DKM ", files::Op::Read, 2, "95", "科目マスタ読込エラー。 ｺｰﾄﾞ=95"}}) {
    SCOPED_TRACE(c.message);
    const std::string before = books();
    open();
    // Set while the question is up: the box's own commit of what the screen read comes first.
    h.answer(IdYes, [&] { files::inject_fault(common::FileIds().path(c.fid), c.op, c.nth, files::FileStatus(c.status)); });
    h.answer(IdOK);
    h.key("F2");
    EXPECT_EQ(h.last_box_text().rfind(c.message, 0), 0u) << h.last_box_text();
    EXPECT_FALSE(h.is_open("HRB820"));
    files::clear_faults();
    EXPECT_EQ(files::commit_all(), files::status::kOk);
    EXPECT_EQ(books(), before);
  }
  converts_whole();   // a run after them
}

// Another program holding the company past the wait: as a save holds it, when the conversion
// takes its files' locks, or holding the account master in a long commit of its own, when the
// conversion reads its plan.  Told once as the file in use, with the line that the conversion
// can be run again, and every file as it was; once the other program is done the run converts.
// (Before, "ファイルが他のプログラムで使用中です！ ｺｰﾄﾞ=93", naming no file, and
// "科目マスタが異常です！" for an account master that is whole.)
TEST_F(RateChange, AFileHeldByAnotherProgramIsToldOnceAsInUseAndTheRunConvertsAfter) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<files::testing::ChildHolding>()> hold;
    const char* file;   // as the message names it
    bool asked;         // the run's question came first: the plan was read
  } cases[] = {
      {"the company, as a save holds it", [] { return std::make_unique<fixture::HeldCompany>(); }, "事業所マスタ", true},
      {"the account master, in a commit",
       [] { return std::make_unique<files::testing::FileHolder>(files::map_name(common::FileIds().path("DKM ")).path, true); },
       "科目マスタ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = books();
    open();
    {
      const std::unique_ptr<files::testing::ChildHolding> other = c.hold();
      ASSERT_TRUE(other->holds());
      files::set_busy_wait(100);
      const std::size_t boxes = h.boxes().size();
      if (c.asked) h.answer(IdYes);
      h.answer(IdOK);
      h.key("F2");
      files::set_busy_wait(0);
      EXPECT_EQ(h.boxes().size(), boxes + (c.asked ? 2 : 1));   // the question, then the one that tells it
      EXPECT_EQ(h.last_box_text(), std::string(c.file) + "は他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r" +
                                       "他のプログラムの処理が終わってから、もう一度行ってください。");
      EXPECT_FALSE(h.is_open("HRB820"));
    }
    EXPECT_EQ(books(), before);
  }
  converts_whole();
}

TEST_F(RateChange, AnEraYearCompanyComparesWesternDates) {
  change_master([](DJM::Rec& r) {
    r.set(DJM::JM_RKBN, 1);
    r.set(DJM::JM_NENDIF, 1988);
    r.set(DJM::JM_KYMD, 60101);   // its year shown as stored, the era year
  });
  fixture::put_postings({taxed(5, 260331, 2300), taxed(6, 260401, 2300)});   // 平成26年3月31日, 4月1日
  open();
  EXPECT_EQ(h.shows("GSYMD"), "6年 1月 1日");
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F2");
  EXPECT_EQ(zkbn(5), 1300);
  EXPECT_EQ(zkbn(6), 2300);
}

// F2's question answered No changes nothing and leaves the screen open; F12 leaves it without a
// question, nothing changed either.
TEST_F(RateChange, NoIsNoChangeAndF12LeavesWithoutAQuestion) {
  const std::string before = books();
  open();
  h.answer(IdNo);
  h.key("F2");
  EXPECT_EQ(h.boxes().size(), 1u);
  EXPECT_TRUE(h.is_open("HRB820"));
  EXPECT_EQ(books(), before);
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB820"));
  EXPECT_EQ(h.boxes().size(), 1u);
  EXPECT_EQ(books(), before);
}

TEST_F(RateChange, TheEightPercentConversionInstallsItsFilesWholeAndConvertsOnce) {
  const fs::path model3 = h.path("DATA/S0000NR3.DAT"), model1 = h.path("DATA/S0000NR1.DAT");
  // A damaged copy of model 3: models 1 and 2 are replaced, 3 and 4 stay as they were.
  {
    std::ofstream(h.path("DATA/S0000WK3.DAT"), std::ios::trunc) << "damaged";
  }
  const std::string old3 = slurp(model3);
  std::filesystem::remove(model1);   // model 1 is made again from its copy
  h.answer(IdOK);
  open("HRB810");
  EXPECT_EQ(h.last_box_text(), "ＶＵＰ用科目モデル３が異常です！");
  EXPECT_FALSE(h.is_open("HRB810"));
  EXPECT_EQ(slurp(model3), old3);
  const auto m1 = testing::read_all<SNR::Rec>(SNR::decl("SNR1"), common::FileIds().path("SNR1"));
  ASSERT_FALSE(m1.empty());
  EXPECT_EQ(m1[0].get_int(SNR::NR_YMD3), 0);           // a model made anew has no third regime
  EXPECT_FALSE(fs::exists(h.path("DATA/S0000NR1.DAT.NEW")));
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_ZEIRITU), 8);   // the company untouched
}

// A write refused while a model is written anew from its copy: told by the model's name and the
// code, the model as it was and no half-written copy left beside it; the screen closes.
TEST_F(RateChange, AModelWhoseNewCopyCannotBeWrittenStaysAsItWas) {
  const fs::path model2 = h.path("DATA/S0000NR2.DAT");
  const std::string old2 = slurp(model2);
  files::inject_fault(files::HostPath{fs::path(model2.string() + ".NEW")}, files::Op::Write, 3, files::FileStatus("94"));
  h.answer(IdOK);
  open("HRB810");
  files::clear_faults();
  EXPECT_EQ(h.last_box_text().rfind("科目モデル", 0), 0u) << h.last_box_text();
  EXPECT_NE(h.last_box_text().find("ｺｰﾄﾞ=94"), std::string::npos) << h.last_box_text();
  EXPECT_FALSE(h.is_open("HRB810"));
  EXPECT_EQ(slurp(model2), old2);
  EXPECT_FALSE(fs::exists(model2.string() + ".NEW"));
}

// An empty journal has nothing to convert: the accounts and the company are converted, no posting.
// A file that does not open is told by its name, and nothing is written.
TEST_F(RateChange, AnEmptyJournalConvertsTheRestAndAFileThatDoesNotOpenIsNamed) {
  fixture::write_file(DMT::decl(), "DMT ", std::vector<DMT::Rec>{});
  const std::string before = books();
  files::inject_fault(common::FileIds().path("DKM "), files::Op::Open, 1, files::FileStatus("35"));
  h.answer(IdOK);
  open();
  files::clear_faults();
  EXPECT_EQ(h.last_box_text(), "科目マスタが開けません！ ｺｰﾄﾞ=35");
  EXPECT_FALSE(h.is_open("HRB820"));
  EXPECT_EQ(books(), before);
  open();
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "消費税10％対応が終了しました（科目 " + std::to_string(fixture::accounts().size()) + " 件、仕訳 0 件）");
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_ZEIRITU), 10);
}

TEST_F(RateChange, TheEightPercentConversionTakesTheModelsRegimesAndKeepsTheirThirdRegime) {
  change_master([](DJM::Rec& r) { r.set(DJM::JM_ZEIRITU, 5); });
  const auto model_before = testing::read_all<SNR::Rec>(SNR::decl("SNR1"), common::FileIds().path("SNR1"));
  open("HRB810");
  const auto model_after = testing::read_all<SNR::Rec>(SNR::decl("SNR1"), common::FileIds().path("SNR1"));
  ASSERT_EQ(model_after.size(), model_before.size());
  for (std::size_t i = 0; i < model_after.size(); ++i) EXPECT_EQ(model_after[i].view(), model_before[i].view());
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text().rfind("消費税８％対応が終了しました（科目 ", 0), 0u) << h.last_box_text();
  EXPECT_NE(h.last_box_text().find("仕訳 1 件"), std::string::npos);   // slip 1, of the 8 % generation before 2014-04-01
  EXPECT_FALSE(h.is_open("HRB810"));
  const DKM::Rec a = *fixture::account(501, 0);
  for (const SNR::Rec& m : model_before) {
    if (m.get_int(SNR::NR_KMCD) == 501000) {
      EXPECT_EQ(a.view().substr(13, 32), m.view().substr(13, 32));
    }
  }
  EXPECT_EQ(zkbn(1), 1300);   // 8 % generation before 2014-04-01 back to 5 %
  EXPECT_EQ(zkbn(2), 2300);
  EXPECT_EQ(zkbn(4), 3100);   // reduced 8 % stays
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_ZEIRITU), 8);
  // Run again: nothing is left to convert, which is said, and nothing is written.
  const std::string after = books();
  h.answer(IdOK);
  open("HRB810");
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "この事業所は既に消費税８％対応済みです");
  EXPECT_FALSE(h.is_open("HRB810"));
  EXPECT_EQ(books(), after);
}

// The 8 % conversion opened with each read of account model 3 failing on the disk in turn, the
// model's accounts holding a third regime: the model is installed with its third regimes kept, or
// the failure is told by the model's name and code and the model left as it was.  (Before, a
// model that could not be read whole was taken for none and written anew from its copy, every
// third regime in it gone.)
TEST_F(RateChange, AModelThatCannotBeReadWholeIsToldAndKeepsItsThirdRegimes) {
  const std::string path = common::FileIds().path("SNR3");
  std::vector<SNR::Rec> model = testing::read_all<SNR::Rec>(SNR::decl("SNR3"), path);
  ASSERT_FALSE(model.empty());
  for (SNR::Rec& m : model) {
    m.set(SNR::NR_YMD3, 20191001);
    m.set(SNR::NR_RZK3, 4320);
    m.set(SNR::NR_SZK3, 4120);
  }
  fixture::write_records(SNR::decl("SNR3"), path, model);
  const fixture::KeptData company;
  fixture::ToldBoxes told(h);
  int failures = 0;
  fixture::each_failing_call(
      [&](int nth) {
        company.put_back();
        told.texts.clear();
        if (nth == 0) hrb::testing::FailCalls::count(hrb::testing::kRead, "S0000NR3.DAT");
        else hrb::testing::FailCalls::fail(hrb::testing::kRead, "S0000NR3.DAT", nth, EIO);
        open("HRB810");
        h.wait(0);
      },
      [&](int) {
        const std::vector<SNR::Rec> after = testing::read_all<SNR::Rec>(SNR::decl("SNR3"), path);
        ASSERT_EQ(after.size(), model.size());
        for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].view(), model[i].view()) << i;
        if (!told.texts.empty()) {
          ++failures;
          EXPECT_FALSE(h.is_open("HRB810"));
          // A read the disk failed is told as that read, never as what the model holds.
          EXPECT_THAT(told.texts, ::testing::ElementsAre("科目モデル読込エラー。 ｺｰﾄﾞ=95"));
        }
        fixture::close_if_open(h, "HRB810");
      },
      "S0000NR3.DAT");
  EXPECT_GT(failures, 0);
}

// What the screen's count is told: the accounts changed as they are written, then (the 8 %
// conversion's count) the postings changed, from 1.
TEST_F(RateChange, TheCountGoesThroughTheAccountsThenThePostings) {
  change_master([](DJM::Rec& r) { r.set(DJM::JM_ZEIRITU, 5); });
  fixture::put_postings({taxed(7, 20140101, 2100)});
  common::FileIds ids;
  files::KeyedFile jm(DJM::decl()), km(DKM::decl()), mt(DMT::decl()), model(SNR::decl("SNR1"));
  ASSERT_TRUE(jm.open(ids.path("DJM "), files::OpenMode::IO).ok());
  ASSERT_TRUE(km.open(ids.path("DKM "), files::OpenMode::IO).ok());
  ASSERT_TRUE(mt.open(ids.path("DMT "), files::OpenMode::IO).ok());
  ASSERT_TRUE(model.open(ids.path("SNR1"), files::OpenMode::Input).ok());
  const tax::PlanResult p = tax::plan_eight_percent(jm, km, mt, model);
  ASSERT_TRUE(p.refusal.empty());
  ASSERT_FALSE(p.plan.accounts.empty());
  ASSERT_EQ(p.plan.postings.size(), 2u);   // slips 1 and 7, of the 8 % generation before 2014-04-01
  std::vector<int> accounts, postings;
  const tax::Applied a = tax::apply(p.plan, jm, km, mt, [&](int n) { accounts.push_back(n); },
                                    [&](int n) { postings.push_back(n); });
  ASSERT_TRUE(a.status.ok());
  ASSERT_EQ(accounts.size(), p.plan.accounts.size());
  for (std::size_t i = 0; i < accounts.size(); ++i) EXPECT_EQ(accounts[i], static_cast<int>(i + 1));
  EXPECT_EQ(postings, (std::vector<int>{1, 2}));
  for (files::KeyedFile* f : {&jm, &km, &mt, &model}) ASSERT_TRUE(f->close().ok());
}

TEST_F(RateChange, TheEightPercentConversionRefusesACompanyAtTen) {
  change_master([](DJM::Rec& r) { r.set(DJM::JM_ZEIRITU, 10); });
  const std::string before = books();
  open("HRB810");
  h.answer(IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "この事業所は既に消費税10％対応済みのため、消費税８％対応はできません！");
  EXPECT_EQ(books(), before);
}

}  // namespace
}  // namespace hrb

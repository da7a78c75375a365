// The company information screen: a new company through the whole sequence of sub-screens, the
// edit and save of an existing company, its checks and its period grid.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>

#include "common/file_ids.h"
#include "common/records/entrywork_common_area.h"
#include "company/common/work310.h"
#include "common/era.h"
#include "testing/company/company.h"
#include "testing/company/installation.h"
#include "testing/company/tests/leaving.h"
#include "runtime/files/file.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"

namespace hrb::company {
namespace {

using namespace hrb::fixture;
using form::box::IdCancel;
using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

void open_hub(hrb::testing::Harness& h, int entry_mode) {
  shared::record<ENTRYWORK_COMMON_AREA>().set(ENTRYWORK_COMMON_AREA::ENTRY_MODE, entry_mode);
  ASSERT_GT(h.open("HRB310.DLL", "HRB310"), 0);
  h.wait(150);                     // the end of the opening (TIMER2)
}

// The particulars of a new company, up to the fiscal start date (not confirmed); the name typed
// as the bytes `name` (CP932).
// `calendar`: REKIKBN, 2 western years, 1 the era's (the era offered first, 令和).
void fill_particulars(hrb::testing::Harness& h, const std::string& name = sj("山田商店"), const char* calendar = "2") {
  h.type("GJCOD", "123");
  h.key("Enter");
  h.rt().type_text(name);
  h.key("Enter");                  // the short name follows the name
  h.type("GKNAM", "ﾔﾏﾀﾞｼｮｳﾃﾝ");
  h.type("GDNAM", "山田太郎");
  h.type("GKESANKI", "1");
  h.type("REKIKBN", calendar);
  h.key("Enter");                  // western calendar: on to the fiscal start
  if (std::string_view(calendar) == "1") h.key("Enter");   // the era offered, then the fiscal start
}

TEST(CompanyInformation, NewExemptCompanyThroughTheSequence) {
  hrb::testing::Harness h;
  small_installation();
  open_hub(h, 1);
  EXPECT_FALSE(h.control("PF8").enabled());
  EXPECT_EQ(h.shows("NENGOUNM"), "令和");
  // Typed with control bytes, a lead byte before a blank and a lone lead byte at the end: only
  // the whole characters are kept, in the name and in the short name taken from it.
  fill_particulars(h, sj("山田") + std::string("\x01\x07\x1B\t\0", 5) + "\x82 " + sj("商店") + "\x82");
  EXPECT_EQ(h.shows("GRNAM"), "山田 商店");
  h.answer(IdYes);                 // 内容を確認してください
  h.type("GKYMD", "20240101");
  h.key("Enter");
  EXPECT_EQ(h.boxes().back()->title, sj("入力内容の確認"));
  ASSERT_EQ(h.active().name(), "HRB310A");
  EXPECT_TRUE(h.control("MENZEI").checked());           // a new company starts exempt
  h.type("KAZEIHOUSIKI", "1");
  h.key("Enter");                  // exempt: saved at once, on to the business type
  ASSERT_EQ(h.active().name(), "HRB310B");
  h.type("GYOSYUKBN", "2");
  h.key("F9");
  ASSERT_EQ(h.active().name(), "HRB310C");
  h.answer(IdYes);                 // 事業所を作成しますか？
  h.answer(IdNo);                  // 開始残高を入力しますか？
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "事業所の作成を完了しました、開始残高を入力しますか？");
  h.wait(150);
  EXPECT_FALSE(h.is_open("HRB310"));

  EXPECT_EQ(current_company(), 1);
  DJM::Rec m = master(1);
  EXPECT_EQ(m.get(DJM::JM_JCOD), 123);
  EXPECT_EQ(to_utf8(text::rtrim(m.get(DJM::JM_RNAM))), "山田 商店");
  EXPECT_EQ(to_utf8(text::rtrim(m.get(DJM::JM_NAME))), "山田 商店");
  EXPECT_EQ(m.get(DJM::JM_KZKB), 1);
  EXPECT_EQ(m.get(DJM::JM_SYGSDT), 20191001);
  EXPECT_EQ(m.get(DJM::JM_BUSINESS_TYPE), 2);
  EXPECT_EQ(m.get(DJM::JM_HOUJINKBN), 1);
  EXPECT_EQ(m.get(DJM::JM_SYMD.at(12)), 20241231);
  EXPECT_EQ(m.get(DJM::JM_SYMD.at(14)), 20241299);
  EXPECT_EQ(m.get(DJM::JM_SYMD.at(20)), 20250630);
  EXPECT_EQ(m.get(DJM::JM_NENDIF), 2018);
}

TEST(CompanyInformation, NewTaxedCompanyPassesTheBusinessClasses) {
  hrb::testing::Harness h;
  small_installation();
  open_hub(h, 1);
  fill_particulars(h);
  h.answer(IdYes);
  h.type("GKYMD", "20240101");
  h.key("Enter");
  ASSERT_EQ(h.active().name(), "HRB310A");
  const std::pair<const char*, const char*> tax[] = {
      {"KAZEIHOUSIKI", "3"}, {"KEIRIHOUSIKI", "1"}, {"NYURYOKUHOUSIK", "2"}, {"HASUU", "1"}, {"ZEIKANINYURYOK", "1"}};
  for (auto [f, v] : tax) {
    h.type(f, v);
    h.key("Enter");
  }
  ASSERT_EQ(h.active().name(), "HRB310E");
  EXPECT_EQ(h.shows("GYOUSYU2HIZUKE"), "2019/10/01");
  h.type("GYOUSYU1", "5");
  h.key("Enter");
  h.key("Enter");                  // the change date as offered
  EXPECT_EQ(h.shows("GYOUSYU2"), "0");   // a new company's class after the change starts as the one before did
  h.type("5");
  h.key("Enter");                  // stored: on to the business type
  ASSERT_EQ(h.active().name(), "HRB310B");
  h.type("GYOSYUKBN", "4");
  h.key("Enter");
  h.type("2");
  h.key("Enter");
  ASSERT_EQ(h.active().name(), "HRB310C");
  h.answer(IdYes);
  h.answer(IdNo);
  h.key("Enter");
  DJM::Rec m = master(1);
  EXPECT_EQ(m.get(DJM::JM_KZKB), 3);
  EXPECT_EQ(m.get(DJM::JM_KEIRIKB), 1);
  EXPECT_EQ(m.get(DJM::JM_SNKB), 2);
  EXPECT_EQ(m.get(DJM::JM_HASU), 1);
  EXPECT_EQ(m.get(DJM::JM_KAINYUKB), 1);
  EXPECT_EQ(m.get(DJM::JM_SYGS), 5);
  EXPECT_EQ(m.get(DJM::JM_SYGS2), 5);
  EXPECT_EQ(m.get(DJM::JM_BUSINESS_TYPE), 4);
  EXPECT_EQ(m.get(DJM::JM_HOUJINKBN), 2);
}

TEST(CompanyInformation, AbandoningANewCompanyWritesNothing) {
  hrb::testing::Harness h;
  small_installation();
  open_hub(h, 1);
  fill_particulars(h);
  h.answer(IdYes);
  h.key("F12");
  EXPECT_EQ(h.last_box_text(), "事業所情報を中断しますか？");
  EXPECT_FALSE(h.is_open("HRB310"));
  EXPECT_EQ(current_company(), 0);
  EXPECT_EQ(list_entries()[0].get(SLS::LS_DELKB), 1);
}

// An existing company: company 0002, current.
void install_existing(hrb::testing::Harness&) {
  small_installation(2);
  write_list({registration(1, "", 0, true), registration(2, "旧名")});
  DJM::Rec m = master_record(200, "旧名");
  m.set(DJM::JM_STDT, 20230505);
  m.set(DJM::JM_PSWD, "secret");
  write_master(2, m);
}

TEST(CompanyInformation, ExistingCompanySavesMasterListAndEra) {
  hrb::testing::Harness h;
  install_existing(h);
  SLS::Rec before = list_entries()[1];
  before.set(SLS::LS_SAISYUBI, 20230101);
  write_list({registration(1, "", 0, true), before});
  open_hub(h, 0);
  EXPECT_EQ(h.shows("GNAME"), "旧名");
  EXPECT_EQ(h.shows("GYMD13"), "2024/12/31");
  EXPECT_EQ(h.control("TABLE1").rows(), 18);
  EXPECT_TRUE(h.control("RADIO1").checked());
  EXPECT_TRUE(h.control("PF8").enabled());
  EXPECT_FALSE(h.control("PF7").enabled());             // no departments
  EXPECT_EQ(h.shows("GYOUSYU"), "一般");
  EXPECT_EQ(h.shows("HOJINKBN"), "個人事業所");
  // Another program's entry and save meanwhile: their stamps stay in the master and the list.
  DJM::Rec meanwhile = master(2);
  meanwhile.set(DJM::JM_HZKB, 0);
  meanwhile.set(DJM::JM_SWNO, 77);
  meanwhile.set(DJM::JM_HZDT, 20240601);
  write_master(2, meanwhile);
  h.type("GNAME", "新しい名前");
  h.type("NENGOUNM", "新元");
  h.key("Enter");                                        // an unknown era: its offset by hand
  EXPECT_TRUE(h.control("NENDIF").enabled());
  h.type("NENDIF", "2040");
  h.key("Enter");
  h.answer(IdYes);
  h.key("F12");
  EXPECT_EQ(h.last_box_text(), "事業所情報を登録しますか？");
  EXPECT_FALSE(h.is_open("HRB310"));
  DJM::Rec m = master(2);
  EXPECT_EQ(to_utf8(text::rtrim(m.get(DJM::JM_NAME))), "新しい名前");
  EXPECT_EQ(m.get(DJM::JM_NENDIF), 2040);
  EXPECT_EQ(m.get(DJM::JM_SYMD.at(14)), 20241299);
  EXPECT_EQ(m.get_int(DJM::JM_HZKB), 0);
  EXPECT_EQ(m.get_int(DJM::JM_SWNO), 77);
  EXPECT_EQ(m.get_int(DJM::JM_HZDT), 20240601);
  SLS::Rec e = list_entries()[1];
  EXPECT_EQ(e.get_int(SLS::LS_HZKB), 0);
  EXPECT_EQ(e.get_int(SLS::LS_SWNO), 77);
  EXPECT_EQ(to_utf8(text::rtrim(e.get(SLS::LS_NAME))), "新しい名前");
  EXPECT_EQ(e.get(SLS::LS_JCOD), 200);
  EXPECT_EQ(e.get(SLS::LS_PSKB), 1);
  EXPECT_EQ(e.get(SLS::LS_SAISYUBI), 20230101);         // the last choice is not the screen's to change
  common::EraTable eras(management());
  EXPECT_EQ(eras.find(sj("新元")), 3);
  EXPECT_EQ(eras.entry(3).offset, 2040);
}

// Another program makes company 1 current while the screen stands open on company 2, the company
// this program names (its menus named it): the save puts company 2's particulars into company 2's
// list entry, and company 1's entry stays as it was.  (Before, the save took the entry's number
// from the control file as it saved: company 1's entry took company 2's name and code, without a
// word.)
TEST(CompanyInformation, TheSaveStampsTheListEntryOfTheCompanyItShowsWhateverIsCurrentNow) {
  hrb::testing::Harness h;
  install_existing(h);
  const SLS::Rec other = registration(1, "他社", 100);
  write_list({other, registration(2, "旧名")});
  common::name_company(common::current_company_number());
  open_hub(h, 0);
  set_current(1);
  h.type("GNAME", "新しい名前");
  h.key("Enter");
  h.answer(IdYes);
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB310"));
  EXPECT_EQ(to_utf8(text::rtrim(master(2).get(DJM::JM_NAME))), "新しい名前");
  const std::vector<SLS::Rec> list = list_entries();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].str(), other.str());
  EXPECT_EQ(to_utf8(text::rtrim(list[1].get(SLS::LS_NAME))), "新しい名前");
  EXPECT_EQ(list[1].get(SLS::LS_JCOD), 200);
}

// The control file failing to open as the save looks up the company's list entry: the entry is
// that of the company whose master the screen stores, by the master's own name, and takes its
// particulars with it.  (Before, the save found no entry under no number and passed it over,
// told done, the list keeping the old name.)
TEST(CompanyInformation, TheListEntryIsStampedWhenTheControlFileCannotBeReadAtTheSave) {
  hrb::testing::Harness h;
  install_existing(h);
  open_hub(h, 0);
  h.type("GNAME", "新しい名前");
  h.key("Enter");
  h.answer(IdYes);
  hrb::testing::FailCalls::fail(hrb::testing::kOpen, "S0000CMK", 1, EIO, 1000);
  h.key("F12");
  hrb::testing::FailCalls::off();
  EXPECT_FALSE(h.is_open("HRB310"));
  EXPECT_EQ(to_utf8(text::rtrim(master(2).get(DJM::JM_NAME))), "新しい名前");
  EXPECT_EQ(to_utf8(text::rtrim(list_entries()[1].get(SLS::LS_NAME))), "新しい名前");
}

// The fields of a company master that differ from `expected`, by name (an element of a repeated
// field with its number); "other bytes" when they differ outside every field.
std::vector<std::string> differing(const DJM::Rec& m, const DJM::Rec& expected) {
  std::vector<std::string> out;
  auto bytes = [](const DJM::Rec& r, const files::FieldInfo& f) { return std::string_view(r.data() + f.off, f.len); };
  for (const files::FieldInfo& f : DJM::kFields)
    for (int i = 1; i <= f.elements(); ++i)
      if (const files::FieldInfo e = f.element(i); bytes(m, e) != bytes(expected, e))
        out.push_back(std::string(f.name) + (f.occurs > 1 ? "(" + std::to_string(i) + ")" : ""));
  if (out.empty() && m != expected) out.push_back("other bytes");
  return out;
}

// What another program writes into the open company's master meanwhile (a save, the slip method,
// the tax-rate conversion, the company-master editor): none of it the screen's to put back.
void another_programs_change(DJM::Rec& m) {
  m.set(DJM::JM_HZKB, 0);
  m.set(DJM::JM_SWNO, 77);
  m.set(DJM::JM_HZDT, 20240601);
  m.set(DJM::JM_STDT, 20240602);
  m.set(DJM::JM_BUNRIKB, "1");
  m.set(DJM::JM_ZEIRITU, 8);
  m.set(DJM::JM_GASSANKB, 1);
  m.set(DJM::JM_JKBN, 2);
  m.set(DJM::JM_VRNO, "V2");
  m.set(DJM::JM_PSWD, "newpass");
  m.set(DJM::JM_BUSINESS_TYPE, 3);
  m.set(DJM::JM_HOUJINKBN, 1);
  m.set(DJM::JM_BUMONCD.at(1), 5);
}

// An existing company with departments 1 and 3 and the business classes set, open on the screen;
// another program changes its master meanwhile.  What it left is returned.
DJM::Rec open_while_another_program_writes(hrb::testing::Harness& h) {
  install_existing(h);
  DJM::Rec m = master(2);
  for (auto [n, name] : {std::pair{1, "営業"}, std::pair{3, "工場"}}) {
    m.set(DJM::JM_BUMONCD.at(n), n);
    m.set(DJM::JM_BUMONNM.at(n), sj(name));
  }
  m.set(DJM::JM_SYGS, 4);
  m.set(DJM::JM_SYGS2, 4);
  write_master(2, m);
  open_hub(h, 0);
  change_master(another_programs_change);
  return master(2);
}

// Every control of the screen and of the windows it opens edited and saved: the master as
// another program left it takes exactly those fields, and keeps everything else it holds.
TEST(CompanyInformation, AFullEditGoesOntoTheMasterAsAnotherProgramLeftIt) {
  hrb::testing::Harness h;
  DJM::Rec expected = open_while_another_program_writes(h);
  h.key("F8");
  ASSERT_EQ(h.active().name(), "HRB310A");
  for (auto [f, v] : {std::pair{"KAZEIHOUSIKI", "3"}, {"KEIRIHOUSIKI", "1"}, {"NYURYOKUHOUSIK", "2"}, {"HASUU", "3"},
                      {"ZEIKANINYURYOK", "2"}}) {
    h.type(f, v);
    h.key("Enter");
  }
  ASSERT_EQ(h.active().name(), "HRB310E");
  h.type("GYOUSYU1", "5");
  h.type("GYOUSYU2HIZUKE", "20200101");
  h.type("GYOUSYU2", "6");
  h.key("F9");
  ASSERT_EQ(h.active().name(), "HRB310");
  h.key("F7");
  ASSERT_EQ(h.active().name(), "HRB310D");
  h.control("BUMONTBL").set_cell(1, 1, sj("販売"));
  h.control("BUMONTBL").set_cell(3, 1, sj("製造"));
  h.key("F12");
  ASSERT_EQ(h.active().name(), "HRB310");
  const std::pair<const char*, const char*> typed[] = {
      {"GJCOD", "300"},     {"GNAME", "新しい名前"}, {"GRNAM", "新略称"},     {"GKNAM", "ｼﾝﾒｲ"},
      {"GADR1", "東京都"},  {"GADR2", "一丁目"},     {"GDNAM", "代表次郎"},   {"GKANSA", "監査三郎"},
      {"GKESANKI", "5"},    {"GSYOKYAKUKB", "1"},    {"GUSIKBN", "1"},        {"GMTDSPKBN", "1"},
      {"GKLINKKB", "1"}};
  for (auto [f, v] : typed) h.type(f, v);
  h.type("REKIKBN", "1");
  h.key("Enter");
  h.type("NENGOUNM", "新元");
  h.key("Enter");
  h.type("NENDIF", "2040");
  h.key("Enter");
  h.type("GKYMD", "00060401");
  h.answer(IdYes);
  h.key("Enter");                                        // the first of a month: saved
  EXPECT_EQ(h.last_box_text(), "事業所情報を登録しますか？");
  EXPECT_FALSE(h.is_open("HRB310"));

  expected.set(DJM::JM_JCOD, 300);
  for (auto [f, v] : {std::pair{DJM::JM_NAME, "新しい名前"}, {DJM::JM_RNAM, "新略称"}, {DJM::JM_KNAM, "ｼﾝﾒｲ"},
                      {DJM::JM_ADR1, "東京都"}, {DJM::JM_ADR2, "一丁目"}, {DJM::JM_DNAM, "代表次郎"},
                      {DJM::JM_KANSA, "監査三郎"}, {DJM::JM_NENGOUNM, "新元"}})
    expected.set(f, sj(v));
  const std::pair<files::Zoned, int> numbers[] = {
      {DJM::JM_KESSANKI, 5}, {DJM::JM_SYOKYAKUKB, 1}, {DJM::JM_USIKBN, 1}, {DJM::JM_MTDSPKBN, 1},
      {DJM::JM_KLINKKB, 1},  {DJM::JM_RKBN, 1},       {DJM::JM_NENDIF, 2040}, {DJM::JM_KYMD, 60401},
      {DJM::JM_KZKB, 3},     {DJM::JM_KEIRIKB, 1},    {DJM::JM_SNKB, 2},     {DJM::JM_HASU, 3},
      {DJM::JM_KAINYUKB, 2}, {DJM::JM_SYGS, 5},       {DJM::JM_SYGSDT, 20200101}, {DJM::JM_SYGS2, 6}};
  for (auto [f, v] : numbers) expected.set(f, v);
  // April to March of era years 6 and 7 (2047 no leap year), the adjustment, six months after.
  const int closes[] = {60430, 60531, 60630, 60731, 60831, 60930, 61031, 61130, 61231, 70131,
                        70228, 70331, 70331, 70399, 70430, 70531, 70630, 70731, 70831, 70930};
  for (int i = 1; i <= 20; ++i) expected.set(DJM::JM_SYMD.at(i), closes[i - 1]);
  expected.set(DJM::JM_BUMONNM.at(1), sj("販売"));
  expected.set(DJM::JM_BUMONNM.at(3), sj("製造"));
  EXPECT_THAT(differing(master(2), expected), IsEmpty());
}

// The windows the user did not open store nothing: the tax settings, business classes and
// department names another program changed stay with the rest of its change.
TEST(CompanyInformation, TheWindowsNotOpenedLeaveTheirFieldsToAnotherProgram) {
  hrb::testing::Harness h;
  install_existing(h);
  open_hub(h, 0);
  change_master([](DJM::Rec& m) {
    another_programs_change(m);
    m.set(DJM::JM_KZKB, 3);
    m.set(DJM::JM_KEIRIKB, 1);
    m.set(DJM::JM_SNKB, 2);
    m.set(DJM::JM_HASU, 1);
    m.set(DJM::JM_KAINYUKB, 1);
    m.set(DJM::JM_SYGS, 5);
    m.set(DJM::JM_SYGS2, 5);
    m.set(DJM::JM_SYGSDT, 20231001);
    m.set(DJM::JM_BUMONNM.at(1), sj("本店"));
  });
  DJM::Rec expected = master(2);
  h.type("GNAME", "新しい名前");
  h.answer(IdYes);
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB310"));
  expected.set(DJM::JM_NAME, sj("新しい名前"));
  EXPECT_THAT(differing(master(2), expected), IsEmpty());
}

// A window closed by its frame stores nothing: the fields another program changed while it was
// open stay in the master through the hub's save, and the hub is there to save.
TEST(CompanyInformation, AWindowClosedByItsFrameLeavesItsFieldsToAnotherProgram) {
  const struct {
    const char* key;
    const char* window;
    std::function<void(DJM::Rec&)> change;
  } cases[] = {
      {"F8", "HRB310A",
       [](DJM::Rec& m) {
         m.set(DJM::JM_KAINYUKB, 1);
         m.set(DJM::JM_SYGS, 5);
         m.set(DJM::JM_SYGS2, 6);
       }},
      {"F7", "HRB310D", [](DJM::Rec& m) { m.set(DJM::JM_BUMONNM.at(1), sj("本店")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    hrb::testing::Harness h;
    open_while_another_program_writes(h);
    h.key(c.key);
    ASSERT_EQ(h.active().name(), c.window);
    change_master(c.change);
    const DJM::Rec expected = master(2);
    h.frame_close(c.window);
    ASSERT_EQ(h.active().name(), "HRB310");
    EXPECT_TRUE(h.active().enabled());
    h.answer(IdYes);
    h.key("F12");
    EXPECT_FALSE(h.is_open("HRB310"));
    EXPECT_THAT(differing(master(2), expected), IsEmpty());
  }
}

TEST(CompanyInformation, AnsweringNoKeepsTheCompanyAsItWas) {
  hrb::testing::Harness h;
  install_existing(h);
  const DJM::Rec before = master(2);
  open_hub(h, 0);
  h.type("GNAME", "別名");
  h.answer(IdNo);
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB310"));
  EXPECT_EQ(master(2), before);
}

// The store of an existing company with a new era typed (the era table, the master and the
// list entry: one change), one operation failing in its turn: the management file, the master
// and the list stay as they were, all three, and the failure is told.  A failure of the file (a
// read or a write the disk failed, a full disk, damage, the commit) keeps the screen with what
// was typed, and the same key then stores it all; a record the file does not hold closes the
// screen as before.  Before, the era table was committed alone by the box that told the
// master's failure, a list the disk failed was passed over with the master stored, and every
// failure closed the screen.
TEST(CompanyInformation, AStoreThatFailsLeavesTheEraTableTheMasterAndTheListAsTheyWere) {
  const std::string master_failed = "事業所が更新出来ません！";
  const char* const kFull = "\rディスク容量不足で続行出来ません";   // a full disk said to be full
  struct Case {
    const char* file;
    files::Op op;
    files::FileStatus status;
    std::string told;
    bool closes = false;
  };
  const Case cases[] = {
      {"DATA\\D0002JM.DAT", files::Op::Rewrite, "95", master_failed + "（事業所マスタ） ｺｰﾄﾞ=95"},
      {"DATA\\D0002JM.DAT", files::Op::Read, "94", master_failed + "（事業所マスタ） ｺｰﾄﾞ=94" + kFull},
      {"DATA\\D0002JM.DAT", files::Op::Rewrite, "23", master_failed, true},
      {"DATA\\D0002JM.DAT", files::Op::Commit, "95", master_failed + "（事業所マスタ） ｺｰﾄﾞ=95"},
      {"DATA\\S0000CMS.DAT", files::Op::Rewrite, "95", "管理ファイル（ＣＭＳ）が更新出来ません！ ｺｰﾄﾞ=95"},
      {"DATA\\S0000LS.DAT", files::Op::Rewrite, "94", std::string("登録リストファイルの更新に失敗しました。 ｺｰﾄﾞ=94") + kFull},
      {"DATA\\S0000LS.DAT", files::Op::Read, "92",
       "登録リストファイル（S0000LS.DAT）が読めません（ｺｰﾄﾞ=92）。\rデータメニューの「① 事業所選択・削除」で、登録リストを「再作成」してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    hrb::testing::Harness h;
    install_existing(h);
    const SCMS::Rec eras_before = management();
    const DJM::Rec master_before = master(2);
    const std::vector<SLS::Rec> list_before = list_entries();
    open_hub(h, 0);
    h.type("GNAME", "新しい名前");
    h.type("NENGOUNM", "新元");
    h.key("Enter");
    h.type("NENDIF", "2040");
    h.key("Enter");
    files::inject_fault(c.file, c.op, 1, c.status);
    h.answer(IdYes);                                     // 事業所情報を登録しますか？
    h.answer(IdOK);
    h.key("F12");
    files::clear_faults();
    EXPECT_EQ(h.last_box_text(), c.told);
    EXPECT_EQ(management(), eras_before);
    EXPECT_EQ(master(2), master_before);
    EXPECT_EQ(list_entries(), list_before);
    ASSERT_EQ(h.is_open("HRB310"), !c.closes);
    if (c.closes) continue;
    EXPECT_EQ(h.shows("GNAME"), "新しい名前");
    h.answer(IdYes);
    h.key("F12");
    EXPECT_FALSE(h.is_open("HRB310"));
    EXPECT_EQ(to_utf8(text::rtrim(master(2).get(DJM::JM_NAME))), "新しい名前");
    EXPECT_EQ(to_utf8(text::rtrim(list_entries()[1].get(SLS::LS_NAME))), "新しい名前");
    EXPECT_EQ(common::EraTable(management()).find(sj("新元")), 3);
  }
}

// After the closing kind was confirmed with Enter and the save question cancelled, a click on
// the other closing button is the user's again: it lays out that closing and asks once more.
TEST(CompanyInformation, ClosingButtonsAnswerAfterACancelledSave) {
  hrb::testing::Harness h;
  install_existing(h);
  open_hub(h, 0);
  h.type("GKYMD", "20240421");
  h.key("Enter");                                        // within a month: on to the closing kind
  h.answer(IdCancel);
  h.type("SIMEKBN", "1");
  h.key("Enter");
  ASSERT_EQ(h.boxes().size(), 1u);
  EXPECT_EQ(h.last_box_text(), "事業所情報を登録しますか？");
  h.answer(IdCancel);
  EXPECT_TRUE(h.click("RADIO2"));
  EXPECT_EQ(h.shows("SIMEKBN"), "2");
  EXPECT_EQ(h.control("TABLE1").rows(), 18);             // closing on the 20th
  EXPECT_EQ(h.boxes().size(), 2u);
  EXPECT_TRUE(h.is_open("HRB310"));
}

TEST(CompanyInformation, Checks) {
  struct Case { const char* field; const char* value; std::vector<const char*> messages; const char* focus; };
  const Case cases[] = {
      {"GJCOD", "0", {"事業所コードが入力されていません！"}, "GJCOD"},
      {"GRNAM", nullptr, {"略称が入力されていません！"}, "GRNAM"},
      {"REKIKBN", "3", {"西暦／和暦を正しく指定して下さい！"}, "REKIKBN"},
      {"GUSIKBN", "2", {"乳用牛の有無が正しく設定されていません！"}, "GUSIKBN"},
  };
  for (const Case& c : cases) {
    hrb::testing::Harness h;
    install_existing(h);
    open_hub(h, 0);
    if (c.value) h.type(c.field, c.value);
    else h.control(c.field).set_text("");
    h.answer(IdYes);
    for (std::size_t i = 0; i < c.messages.size(); ++i) h.answer(IdOK);
    h.key("F12");
    EXPECT_EQ(h.last_box_text(), c.messages.back()) << c.field;
    EXPECT_TRUE(h.is_open("HRB310")) << c.field;
    EXPECT_EQ(h.active().focus()->name(), c.focus) << c.field;
  }
}

TEST(CompanyInformation, PeriodAndDepreciationErrorsShowBoth) {
  hrb::testing::Harness h;
  install_existing(h);
  open_hub(h, 0);
  h.control("GYMD13").set_value(20241300);
  h.type("GSYOKYAKUKB", "2");
  h.answer(IdYes);
  h.answer(IdOK);
  h.answer(IdOK);
  h.key("F12");
  auto boxes = h.boxes();
  ASSERT_GE(boxes.size(), 3u);
  EXPECT_EQ(to_utf8(boxes[boxes.size() - 2]->text), "会計期間を正しく入力して下さい！");
  EXPECT_EQ(h.last_box_text(), "固定資産償却方法が正しく設定されていません！");
  EXPECT_EQ(h.active().focus()->name(), "GSYOKYAKUKB");
}

TEST(CompanyInformation, ClosingOnDayNIsStored) {
  hrb::testing::Harness h;
  install_existing(h);
  open_hub(h, 0);
  h.type("GKYMD", "20240421");
  h.key("Enter");                                        // not the first: the closing kind next
  EXPECT_EQ(h.active().focus()->name(), "SIMEKBN");
  EXPECT_EQ(h.control("TABLE1").rows(), 19);
  EXPECT_EQ(h.shows("GSIME"), "20");
  h.type("SIMEKBN", "2");
  h.answer(IdYes);
  h.key("Enter");                                        // day-N closing, then the save question
  DJM::Rec m = master(2);
  EXPECT_EQ(m.get(DJM::JM_KYMD), 20240421);
  EXPECT_EQ(m.get(DJM::JM_SYMD.at(1)), 20240520);
  EXPECT_EQ(m.get(DJM::JM_SYMD.at(12)), 20250420);
  EXPECT_EQ(m.get(DJM::JM_SYMD.at(13)), 20250420);
  EXPECT_EQ(m.get(DJM::JM_SYMD.at(14)), 20250499);
  EXPECT_EQ(m.get(DJM::JM_SYMD.at(15)), 20250520);
}

// The fiscal start typed with slashes, its year four digits as the field shows it: the same date
// as its digits typed whole, with what follows that date (the save question at once for the
// first of a month, the closing kind first for another day), stored so; parts it has no places
// for are no date, kept as typed, and the focus stays.
TEST(CompanyInformation, TheFiscalStartTypedWithSlashes) {
  const struct {
    const char* typed;
    std::int64_t stored;      // 0: refused
  } cases[] = {{"2024/1/1", 20240101}, {"2024/4/21", 20240421}, {"2024//1", 0}, {"2024/1/1/1", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    hrb::testing::Harness h;
    install_existing(h);
    open_hub(h, 0);
    h.type("GKYMD", c.typed);
    h.answer(c.stored ? IdYes : IdOK);
    h.key("Enter");
    if (!c.stored) {
      EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
      EXPECT_EQ(h.shows("GKYMD"), c.typed);
      EXPECT_EQ(h.active().focus()->name(), "GKYMD");
      continue;
    }
    if (c.stored % 100 != 1) {
      ASSERT_EQ(h.active().focus()->name(), "SIMEKBN");
      h.type("SIMEKBN", "2");
      h.key("Enter");
    }
    EXPECT_EQ(master(2).get(DJM::JM_KYMD), c.stored);
  }
}

// A fiscal start typed and left by Enter, Tab, a click or not at all, then registered: the year
// end and the periods are those of the start the field shows, on the screen as soon as the field
// is left and at the save question, and in the master and the list after it.  (Before, a start
// left without Enter was stored with the periods of the one before it: "2019/6/1" with period 1
// ending 2024/01/31.)  A start within a month left so lays out the month-end closing that its
// Enter lays out, and the day-N closing chosen after it closes on the day before the new start's
// day.
TEST(CompanyInformation, TheStartTypedIsStoredWithItsOwnPeriodsHoweverItIsLeft) {
  const struct {
    const char* typed;
    const char* closing;                        // SIMEKBN typed with Enter after the start; nullptr: none
    const char* year_end;                       // GYMD13 at the save question
    int rows;                                   // of the grid then
    std::int64_t stored_start, first_close, year_close, after_close;   // JM-SYMD 1, 13, 20
  } cases[] = {
      {"2019/6/1", nullptr, "2020/05/31", 18, 20190601, 20190630, 20200531, 20201130},
      {"2019/6/15", nullptr, "2020/06/14", 19, 20190615, 20190630, 20200614, 20201130},
      {"2019/6/15", "2", "2020/06/14", 18, 20190615, 20190714, 20200614, 20201214},
  };
  for (const auto& c : cases)
    for (const fixture::Leaving& w : fixture::ways_of_leaving("GNAME", fixture::AndStaying)) {
      SCOPED_TRACE(std::string(c.typed) + (c.closing ? " closing 2, " : ", ") + w.how);
      hrb::testing::Harness h;
      install_existing(h);
      open_hub(h, 0);
      ASSERT_EQ(h.shows("GYMD13"), "2024/12/31");
      h.type("GKYMD", c.typed);
      if (!c.closing) h.answer(IdCancel);       // 事業所情報を登録しますか？ (asked at Enter on a first of a month)
      w.leave(h);
      if (std::string_view(w.how) != "no leaving") {
        EXPECT_EQ(h.shows("GYMD13"), c.year_end);
      }
      if (c.closing) {
        h.type("SIMEKBN", c.closing);
        h.answer(IdCancel);
        h.key("Enter");
      } else if (h.boxes().empty()) {
        h.key("F12");
      }
      ASSERT_EQ(h.last_box_text(), "事業所情報を登録しますか？");
      EXPECT_EQ(h.shows("GYMD13"), c.year_end);
      EXPECT_EQ(h.control("TABLE1").rows(), c.rows);
      h.answer(IdYes);
      h.key("F12");
      ASSERT_FALSE(h.is_open("HRB310"));
      const DJM::Rec m = master(2);
      EXPECT_EQ(m.get_int(DJM::JM_KYMD), c.stored_start);
      EXPECT_EQ(m.get_int(DJM::JM_SYMD.at(1)), c.first_close);
      EXPECT_EQ(m.get_int(DJM::JM_SYMD.at(13)), c.year_close);
      EXPECT_EQ(m.get_int(DJM::JM_SYMD.at(14)), c.year_close / 100 * 100 + 99);
      EXPECT_EQ(m.get_int(DJM::JM_SYMD.at(20)), c.after_close);
      const SLS::Rec e = list_entries()[1];
      EXPECT_EQ(e.get_int(SLS::LS_KSYMD), c.stored_start);
      EXPECT_EQ(e.get_int(SLS::LS_KMYMD), c.year_close);
    }
}

// A new company's fiscal start is a day of the calendar chosen for it: in western years none
// before the first era ("24/1/1" is no company of the year 24), in the era's from its year 1, 29
// February only in a leap year of the western year.  What names no day is refused with the
// wrong-date box, kept as typed, and the focus stays; a day goes on as the fiscal start does.
// While the calendar is not chosen ("-": its kind cleared) the date counts in western years, as
// the company's dates do once stored, never in either.
TEST(CompanyInformation, ANewCompanysFiscalStartIsADayOfItsCalendar) {
  const struct {
    const char* calendar;
    const char* typed;
    const char* next;   // nullptr: refused; a screen name, or the field the focus goes to
  } cases[] = {
      {"2", "24/1/1", nullptr},    {"2", "2023/2/29", nullptr}, {"2", "2024/13/1", nullptr},
      {"2", "2024/1/1", "HRB310A"}, {"2", "2024/2/29", "SIMEKBN"}, {"1", "1/10", nullptr},
      {"1", "0/4/1", nullptr},     {"1", "5/2/29", nullptr},    {"1", "6/2/29", "SIMEKBN"},
      {"1", "6/1/1", "HRB310A"},    {"-", "24/1/1", nullptr},    {"-", "2023/2/29", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.calendar) + " " + c.typed);
    hrb::testing::Harness h;
    small_installation();
    open_hub(h, 1);
    const bool unchosen = std::string_view(c.calendar) == "-";
    fill_particulars(h, sj("山田商店"), unchosen ? "2" : c.calendar);
    if (unchosen) h.control("REKIKBN").clear();
    ASSERT_EQ(h.active().focus()->name(), "GKYMD");
    const bool first_of_month = c.next && std::string_view(c.next) == "HRB310A";   // the save question
    h.type("GKYMD", c.typed);
    if (!c.next) h.answer(IdOK);
    if (first_of_month) h.answer(IdYes);
    h.key("Enter");
    if (!c.next) {
      EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
      EXPECT_EQ(h.shows("GKYMD"), c.typed);
      EXPECT_EQ(h.active().focus()->name(), "GKYMD");
      continue;
    }
    if (first_of_month) {
      EXPECT_EQ(h.active().name(), "HRB310A");
    } else {
      EXPECT_EQ(h.active().focus()->name(), c.next);
    }
  }
}

TEST(CompanyInformation, ConsumptionTaxOfAnExistingCompany) {
  hrb::testing::Harness h;
  install_existing(h);
  open_hub(h, 0);
  h.key("F8");
  ASSERT_EQ(h.active().name(), "HRB310A");
  EXPECT_TRUE(h.control("MENZEI").checked());
  h.type("KAZEIHOUSIKI", "2");
  h.key("Enter");
  h.type("KEIRIHOUSIKI", "2");
  h.key("Enter");                                        // tax-inclusive: on to the input class
  h.type("ZEIKANINYURYOK", "1");
  h.answer(IdOK);
  h.key("Enter");                                        // the business classes are not set yet
  EXPECT_THAT(h.last_box_text(), HasSubstr("制度変更前の業種が正しく設定されていません！ \n「[F9] 次画面」"));
  EXPECT_EQ(work310_code(), 2);
  h.key("F9");                                           // saves without them, on to the classes
  ASSERT_EQ(h.active().name(), "HRB310E");
  EXPECT_EQ(h.shows("PF9"), "[F9] 完了");
  h.type("GYOUSYU1", "3");
  h.type("GYOUSYU2", "3");
  h.key("F9");
  ASSERT_EQ(h.active().name(), "HRB310");
  EXPECT_TRUE(h.active().enabled());
  h.answer(IdYes);
  h.key("F12");
  DJM::Rec m = master(2);
  EXPECT_EQ(m.get(DJM::JM_KZKB), 2);
  EXPECT_EQ(m.get(DJM::JM_KEIRIKB), 2);
  EXPECT_EQ(m.get(DJM::JM_SNKB), 1);                     // tax-inclusive bookkeeping
  EXPECT_EQ(m.get(DJM::JM_HASU), 0);
  EXPECT_EQ(m.get(DJM::JM_SYGS), 3);
  EXPECT_EQ(m.get(DJM::JM_SYGS2), 3);
}

TEST(CompanyInformation, DepartmentNamesOfAnExistingCompany) {
  hrb::testing::Harness h;
  install_existing(h);
  DJM::Rec m = master(2);
  m.set(DJM::JM_BUMONCD.at(1), 1);
  m.set(DJM::JM_BUMONNM.at(1), sj("営業"));
  write_master(2, m);
  open_hub(h, 0);
  ASSERT_TRUE(h.control("PF7").enabled());
  h.key("F7");
  ASSERT_EQ(h.active().name(), "HRB310D");
  EXPECT_EQ(h.cell("BUMONTBL", 1, 1), "営業");
  h.control("BUMONTBL").set_cell(1, 1, sj("販売"));
  h.control("BUMONTBL").set_cell_value(1, 2, 7);       // codes are not taken back
  h.key("F12");
  ASSERT_EQ(h.active().name(), "HRB310");
  h.answer(IdYes);
  h.key("F12");
  m = master(2);
  EXPECT_EQ(to_utf8(text::rtrim(m.get(DJM::JM_BUMONNM.at(1)))), "販売");
  EXPECT_EQ(m.get(DJM::JM_BUMONCD.at(1)), 1);
}

}  // namespace
}  // namespace hrb::company

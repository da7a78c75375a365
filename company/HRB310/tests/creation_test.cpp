// The department step and the creation of a company: the files made from the models, the number
// taken from the registration list, the department accounts, and a failed creation that takes
// back everything it made.
#include <gmock/gmock.h>
#include <optional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "common/records/dfs.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/dmt.h"
#include "common/records/entrywork_common_area.h"
#include "company/common/work310.h"
#include "common/era.h"
#include "testing/company/installation.h"
#include "runtime/files/file.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"

namespace hrb::company {
namespace {

using namespace hrb::fixture;
using form::box::IdOK;
using form::box::IdYes;

// The department step opened as the hub opens it: the image of the sequence, return code 5.
void open_department_step(hrb::testing::Harness& h, const DJM::Rec& image) {
  shared::record<ENTRYWORK_COMMON_AREA>().set(ENTRYWORK_COMMON_AREA::ENTRY_MODE, 1);
  set_work310_image(image);
  set_work310_code(5);
  ASSERT_GT(h.open("HRB310.DLL", "HRB310C"), 0);
}

DJM::Rec new_company(int type, int houjin) {
  DJM::Rec m = master_record(123, "山田商店");
  m.set(DJM::JM_KEY, 0);
  m.set(DJM::JM_BUSINESS_TYPE, type);
  m.set(DJM::JM_HOUJINKBN, houjin);
  m.set(DJM::JM_ZEIRITU, 0);
  return m;
}

void create_without_departments(hrb::testing::Harness& h) {
  h.answer(IdYes);                 // 事業所を作成しますか？
  h.key("Enter");                  // BUMONKBN holds 1
}

std::vector<DKM::Rec> accounts(int n) {
  std::vector<DKM::Rec> out;
  for (auto& r : read_all<DKM::Rec>(DKM::decl(), data_path("DKM", n))) out.emplace_back(r);
  return out;
}
const DKM::Rec* account(const std::vector<DKM::Rec>& all, int code) {
  for (auto& r : all)
    if (r.get(DKM::KM_KMCD) == code) return &r;
  return nullptr;
}
std::string name_of(const DKM::Rec& r) { return to_utf8(text::rtrim(r.get(DKM::KM_NAM))); }

TEST(Creation, MakesTheCompanyFromTheModelsOfItsType) {
  hrb::testing::Harness h;
  small_installation();
  open_department_step(h, new_company(2, 1));
  EXPECT_EQ(h.control("KAMOKUTBL").rows(), 4);           // 501 601 701 899: main accounts from 501, without sub-accounts
  EXPECT_EQ(h.cell("KAMOKUTBL", 2, 1), "601");
  EXPECT_EQ(h.cell("KAMOKUTBL", 2, 2), "仕入");
  create_without_departments(h);

  EXPECT_FALSE(h.is_open("HRB310C"));
  EXPECT_EQ(work310_code(), 5);
  EXPECT_EQ(current_company(), 1);                       // the free entry 0001 is reused
  auto list = list_entries();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].get(SLS::LS_DELKB), 0);
  EXPECT_EQ(to_utf8(text::rtrim(list[0].get(SLS::LS_RNAM))), "山田商店");
  EXPECT_EQ(list[0].get(SLS::LS_KMYMD), 20241231);
  EXPECT_EQ(list[0].get(SLS::LS_SAISYUBI), 20240401);   // today

  DJM::Rec m = master(1);
  EXPECT_EQ(m.get(DJM::JM_KEY), 1);
  EXPECT_EQ(m.get(DJM::JM_ZEIRITU), 10);
  EXPECT_EQ(m.get(DJM::JM_STDT), 20240401);
  EXPECT_EQ(m.get(DJM::JM_BUSINESS_TYPE), 2);

  auto km = accounts(1);
  EXPECT_EQ(km.size(), 16u);                            // the model less its 000000 record
  ASSERT_TRUE(account(km, 501000));
  EXPECT_EQ(name_of(*account(km, 501000)), "売上高2");    // the model of type 2
  EXPECT_EQ(name_of(*account(km, 407000)), "資本金");      // a corporation keeps the model's names
  for (int code : {101000, 102000, 107000, 108000})
    EXPECT_EQ(account(km, code)->get(DKM::KM_YOKINKB), (code == 102000 || code == 107000) ? 1 : 0) << code;
  EXPECT_EQ(account(km, 602001)->get(DKM::KM_HJKB), 2);
  EXPECT_EQ(account(km, 101000)->get(DKM::KM_YMD3), 20191001);
  EXPECT_EQ(account(km, 101000)->get(DKM::KM_KSZR), 0);

  EXPECT_EQ(read_all<DTM::Rec>(DTM::decl("DTM"), data_path("DTM", 1)).size(), 3u);
  auto tk = read_all<DTK::Rec>(DTK::decl("DTK"), data_path("DTK", 1));
  ASSERT_EQ(tk.size(), 2u);
  EXPECT_EQ(to_utf8(text::rtrim(DTK::Rec(tk[1]).get(DTK::TK_NAME.at(1)))), "売上2");
  EXPECT_EQ(read_all<DKT::Rec>(DKT::decl(), data_path("DKT", 1)).size(), 2u);
  for (const char* id : {"DKS", "DMT", "DFS"}) EXPECT_TRUE(h.exists(data_path(id, 1).replace(4, 1, "/"))) << id;
}

TEST(Creation, IndividualWithDepartments) {
  hrb::testing::Harness h;
  small_installation();
  open_department_step(h, new_company(3, 2));
  h.type("BUMONKBN", "2");
  h.key("Enter");                                        // RADIO2: every listed account but 899 marked
  EXPECT_EQ(h.cell("KAMOKUTBL", 4, 3), "0");             // 899
  form::Control& dept = h.control("BUMONTBL");
  dept.set_cell(1, 1, sj("営業"));
  dept.set_cell_value(1, 2, 1);
  dept.set_cell(3, 1, sj("製造"));                        // row 2 left empty
  h.control("KAMOKUTBL").set_cell_value(3, 3, 0);         // 701 not kept per department
  h.click("BUMONTBL", 3, 2);
  h.type("5");                                           // typed, and F9 at once
  h.answer(IdYes);
  h.key("F9");
  ASSERT_FALSE(h.is_open("HRB310C"));

  DJM::Rec m = master(1);
  EXPECT_EQ(m.get(DJM::JM_BUMONCD.at(1)), 1);
  EXPECT_EQ(to_utf8(text::rtrim(m.get(DJM::JM_BUMONNM.at(1)))), "営業");
  EXPECT_EQ(m.get(DJM::JM_BUMONCD.at(2)), 5);
  EXPECT_EQ(m.get(DJM::JM_BUMONCD.at(3)), 0);
  auto km = accounts(1);
  for (int code : {501000, 601000}) {
    EXPECT_EQ(account(km, code)->get(DKM::KM_HJKB), 1) << code;
    EXPECT_EQ(account(km, code)->get(DKM::KM_BUSW), 1) << code;
    for (int sub : {1, 5}) {
      const DKM::Rec* s = account(km, code + sub);
      ASSERT_TRUE(s) << code + sub;
      EXPECT_EQ(s->get(DKM::KM_HJKB), 2);
      EXPECT_EQ(s->get(DKM::KM_BUSW), 1);
      EXPECT_EQ(s->get(DKM::KM_NAM), account(km, code)->get(DKM::KM_NAM));
    }
  }
  EXPECT_EQ(account(km, 701000)->get(DKM::KM_BUSW), 0);
  EXPECT_FALSE(account(km, 701001));
  EXPECT_EQ(name_of(*account(km, 407000)), "元　　入　　金");
  EXPECT_EQ(to_utf8(text::rtrim(account(km, 412000)->get(DKM::KM_RNAM))), "店 主 貸");
  EXPECT_EQ(name_of(*account(km, 403000)), "");
  EXPECT_EQ(name_of(*account(km, 899000)), "雑損失");       // only a company without a legal form loses 309 and 899
}

TEST(Creation, NoLegalFormBlanksTheTaxAndLossAccounts) {
  hrb::testing::Harness h;
  small_installation();
  open_department_step(h, new_company(1, 0));
  create_without_departments(h);
  auto km = accounts(1);
  EXPECT_EQ(name_of(*account(km, 309000)), "");
  EXPECT_EQ(name_of(*account(km, 899000)), "");
  EXPECT_EQ(name_of(*account(km, 413000)), "店　　主　　借");
}

TEST(Creation, TakesTheNumberFromTheList) {
  struct Case { const char* what; std::vector<SLS::Rec> list; int expected; };
  std::vector<SLS::Rec> many;
  for (int i = 1; i <= 41; ++i) many.push_back(registration(i, "会社"));
  const Case cases[] = {
      {"lowest free entry", {registration(1, "Ａ"), registration(3, "", 0, true), registration(4, "", 0, true), registration(5, "Ｅ")}, 3},
      {"highest plus one", many, 42},
      {"empty list", {}, 1},
  };
  for (const Case& c : cases) {
    hrb::testing::Harness h;
    small_installation();
    write_list(c.list);
    open_department_step(h, new_company(1, 1));
    create_without_departments(h);
    EXPECT_EQ(current_company(), c.expected) << c.what;
    EXPECT_EQ(master(c.expected).get(DJM::JM_JCOD), 123) << c.what;
  }
}

// A number the list has free under which files of a company stand (the list lost the company,
// or was made with its first entry free) is passed over: the new company takes the next number and
// those files stay as they are.  What a killed run left under the number it takes (a work file)
// goes, and one that cannot be removed stops the creation.  (Before, every file under a free
// number was removed as earlier data's: a company whose entry the list had lost lost its files.)
TEST(Creation, AFileOfACompanyKeepsItsNumberFromANewCompany) {
  {
    hrb::testing::Harness h;
    small_installation();
    for (const char* id : {"DTX", "DKA", "DGKS"}) write_records<DMT::Rec>(DMT::decl(), data_path(id, 1), {});
    const std::map<std::string, std::string> before = h.folder_bytes("DATA");
    open_department_step(h, new_company(1, 1));
    create_without_departments(h);
    EXPECT_EQ(current_company(), 2);
    EXPECT_EQ(master(2).get(DJM::JM_JCOD), 123);
    const std::map<std::string, std::string> after = h.folder_bytes("DATA");
    for (const char* f : {"DATA/D0001TX.DAT", "DATA/D0001KA.DAT", "DATA/D0001GKS.DAT"}) EXPECT_EQ(after.at(f), before.at(f)) << f;
    EXPECT_EQ(list_entries()[0].get(SLS::LS_DELKB), 1);   // 1 free as it was
  }
  {
    hrb::testing::Harness h;
    small_installation(7);
    const SLS::Rec free_before = list_entries()[0];
    std::string work = data_path("DKA", 1);
    work.replace(work.size() - 4, 4, ".NEW");
    write_records<DMT::Rec>(DMT::decl(), work, {});
    files::KeyedFile held(DMT::decl());                   // in use
    ASSERT_EQ(held.open(work, files::OpenMode::Input).str(), "00");
    open_department_step(h, new_company(1, 1));
    h.answer(IdYes);
    h.answer(IdOK);
    h.key("Enter");
    EXPECT_EQ(held.close(), files::status::kOk);
    EXPECT_THAT(h.last_box_text(), ::testing::HasSubstr("D0001KA.NEW"));
    EXPECT_EQ(work310_code(), 0);
    EXPECT_EQ(current_company(), 7);
    EXPECT_EQ(list_entries()[0], free_before);
    std::string p = data_path("DJM", 1);
    p[4] = '/';
    EXPECT_FALSE(h.exists(p));
  }
}

TEST(Creation, FullListChangesNothing) {
  hrb::testing::Harness h;
  small_installation(7);
  write_list({registration(1, "Ａ"), registration(9999, "Ｚ")});
  open_department_step(h, new_company(1, 1));
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "事業所登録数が上限に達しました。");
  EXPECT_TRUE(h.is_open("HRB310C"));
  EXPECT_EQ(current_company(), 7);
  EXPECT_EQ(list_entries().size(), 2u);
}

// A registration that is refused leaves the screen open: the departments that attempt stored
// must not reach the master when the user then creates the company without departments.
TEST(Creation, ARefusedRegistrationForgetsItsDepartments) {
  hrb::testing::Harness h;
  small_installation(7);
  write_list({registration(1, "Ａ"), registration(9999, "Ｚ")});
  open_department_step(h, new_company(1, 1));
  h.type("BUMONKBN", "2");
  h.key("Enter");
  h.control("BUMONTBL").set_cell(1, 1, sj("営業"));
  h.control("BUMONTBL").set_cell_value(1, 2, 1);
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "事業所登録数が上限に達しました。");
  ASSERT_TRUE(h.is_open("HRB310C"));

  write_list({registration(1, "Ａ"), registration(2, "", 0, true)});   // room again
  h.key("F3");
  h.type("BUMONKBN", "1");
  h.answer(IdYes);
  h.key("Enter");
  ASSERT_FALSE(h.is_open("HRB310C"));
  EXPECT_EQ(current_company(), 2);
  DJM::Rec m = master(2);
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(m.get(DJM::JM_BUMONCD.at(n)), 0) << n;
  EXPECT_EQ(account(accounts(2), 601000)->get(DKM::KM_BUSW), 0);
}

// A failure anywhere in the creation takes back the list entry, the control file's company, the
// era the creation added and every company file it created.  The files are made under their work
// names (.NEW) and registered only once they are all in place.  What failed is told as the file
// not made, with the code and, where the code alone does not say it, its kind: a full disk as
// full.  A file made anew that the disk refuses to put in place (its rename or its sync failing)
// is told so too; before, as a damaged company master, model or description master ("事業所マスタが
// 異常です！", "科目モデルが異常です！", "摘要マスタが異常です！").
TEST(Creation, FailureTakesBackWhatWasMade) {
  constexpr const char* kFull = " ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません";
  struct Case {
    const char* file;   // a fault of the file layer on the file, or a failing system call on it
    files::Op op;
    unsigned call;
    int nth;
    std::string message;
  };
  using namespace hrb::testing;
  const Case cases[] = {
      {"DATA\\D0001KM.NEW", files::Op::Write, 0, 3, std::string("科目マスタの作成に失敗しました") + kFull},
      {"DATA\\D0001TK.NEW", files::Op::Write, 0, 1, std::string("科目別摘要マスタの作成に失敗しました") + kFull},
      {"DATA\\D0001KS.NEW", files::Op::Open, 0, 1, std::string("固定資産マスタの作成に失敗しました") + kFull},
      {"DATA\\D0001MT.NEW", files::Op::Open, 0, 1, std::string("元帳データの作成に失敗しました") + kFull},
      {"DATA\\D0001FS.NEW", files::Op::Open, 0, 1, std::string("付箋データの作成に失敗しました") + kFull},
      {"DATA\\S0000LS.DAT", files::Op::Rewrite, 0, 1, std::string("登録リストファイルの更新に失敗しました。") + kFull},
      {"D0001JM.NEW", files::Op::Open, kRename, 1, "事業所マスタを作成出来ませんでした ｺｰﾄﾞ=95"},
      {"D0001KM.NEW", files::Op::Open, kSync, 1, "科目マスタの作成に失敗しました ｺｰﾄﾞ=95"},
      {"D0001TM.NEW", files::Op::Open, kRename, 1, "摘要マスタの作成に失敗しました ｺｰﾄﾞ=95"},
      // The second rename, the file put in place as the company is committed: told as that
      // file's, not the company master's.
      {"D0001MT.NEW", files::Op::Open, kRename, 2, "元帳データの作成に失敗しました ｺｰﾄﾞ=95"},
      {"D0001KS.NEW", files::Op::Open, kRename, 2, "固定資産マスタの作成に失敗しました ｺｰﾄﾞ=95"},
      // Control record 1 read as the company is made current (the run's second read of it): told
      // as that read, not as a rewrite.
      {"DATA\\S0000CMK.DAT", files::Op::Read, 0, 2, std::string("コントロールファイル読込エラー。") + kFull},
  };
  for (const Case& c : cases) {
    hrb::testing::Harness h;
    small_installation(7);
    const SLS::Rec free_before = list_entries()[0];
    DJM::Rec image = new_company(1, 1);
    image.set(DJM::JM_NENGOUNM, sj("新元"));               // an era the table does not have yet
    image.set(DJM::JM_NENDIF, 2040);
    open_department_step(h, image);
    if (c.call == 0) files::inject_fault(c.file, c.op, c.nth, "94");
    h.answer(IdYes);
    h.answer(IdOK);
    {
      const FailingCalls fault(c.call, c.call ? c.file : "", c.nth, EIO);
      h.key("Enter");
    }
    files::clear_faults();
    EXPECT_EQ(h.last_box_text(), c.message) << c.file;
    EXPECT_FALSE(h.is_open("HRB310C")) << c.file;
    EXPECT_EQ(work310_code(), 0) << c.file;
    EXPECT_EQ(current_company(), 7) << c.file;
    auto list = list_entries();
    ASSERT_EQ(list.size(), 1u) << c.file;
    EXPECT_EQ(list[0], free_before) << c.file;
    EXPECT_EQ(common::EraTable(management()).find(sj("新元")), 0) << c.file;
    for (auto id : {"DJM", "DKM", "DTM", "DTK", "DKT", "DKS", "DMT", "DFS"}) {
      std::string p = data_path(id, 1);
      p[4] = '/';
      EXPECT_FALSE(h.exists(p)) << c.file << " left " << p;
      EXPECT_FALSE(h.exists(p.substr(0, p.size() - 4) + ".NEW")) << c.file << " left its work file";
    }
  }
}

// A new company whose commit's marker cannot be removed (the disk failing every unlink of it) is
// made all the same: listed, current and whole, and told done with the marker left for the next
// start, never as a creation that failed.  Before, the creation ended as done without a word of
// what the next start was to finish.
TEST(Creation, AMarkerThatStaysIsToldDoneWithTheRestAtTheNextStart) {
  using namespace hrb::testing;
  hrb::testing::Harness h;
  small_installation(7);
  open_department_step(h, new_company(2, 1));
  h.answer(IdYes);
  h.answer(IdOK);
  {
    const FailingCalls fault(kUnlink, "D0001JM.CMT", 1, EIO, 100);   // every removal of the marker
    h.key("Enter");
    EXPECT_GE(FailCalls::failed(), 2);
  }
  EXPECT_THAT(h.last_box_text(), ::testing::StartsWith("事業所の作成を完了しました。"));
  EXPECT_THAT(h.last_box_text(), ::testing::HasSubstr("ｺｰﾄﾞ=95"));
  EXPECT_THAT(h.last_box_text(), ::testing::HasSubstr("残りの書き込みは次回の起動時に行います。"));
  EXPECT_FALSE(h.is_open("HRB310C"));
  EXPECT_EQ(work310_code(), 5);
  EXPECT_EQ(current_company(), 1);
  ASSERT_EQ(list_entries().size(), 1u);
  EXPECT_EQ(list_entries()[0].get(SLS::LS_DELKB), 0);
  EXPECT_EQ(master(1).get(DJM::JM_KEY), 1);
}

// The new company's lock that the system fails (the lock call on the lock file failing with an
// input-output error) says nothing of whether the number is free: the creation stops, told as the
// lock file's lock error with its code (never as a write), nothing made, and the screen stays for another try.  Before,
// the creation took the next number as if the first were in use.
TEST(Creation, ANumbersLockTheSystemFailsIsToldAndMakesNothing) {
  using namespace hrb::testing;
  hrb::testing::Harness h;
  small_installation(7);
  const std::vector<SLS::Rec> before = list_entries();
  open_department_step(h, new_company(1, 1));
  h.answer(IdYes);
  h.answer(IdOK);
  {
    const FailingCalls fault(kLock, "WINNR.LCK", 1, EIO);
    h.key("Enter");
    EXPECT_EQ(FailCalls::failed(), 1);
  }
  EXPECT_EQ(h.last_box_text(), "DATA\\WINNR.LCK\r\n\r\nWINNR.LCKのロックエラー。 ｺｰﾄﾞ=95");
  EXPECT_TRUE(h.is_open("HRB310C"));
  EXPECT_EQ(list_entries(), before);
  EXPECT_EQ(current_company(), 7);
  for (int n : {1, 2})
    for (auto id : {"DJM", "DKM"}) {
      std::string p = data_path(id, n);
      p[4] = '/';
      EXPECT_FALSE(h.exists(p)) << p;
      EXPECT_FALSE(h.exists(p.substr(0, p.size() - 4) + ".NEW")) << p;
    }
}

TEST(Creation, NewEraGoesIntoTheFirstBlankOfTheFirstFive) {
  hrb::testing::Harness h;
  small_installation();
  write_management({{"令和", 2018}, {"平成", 1988}, {"昭和", 1925}, {"大正", 1911}, {"明治", 1867}});
  DJM::Rec image = new_company(1, 1);
  image.set(DJM::JM_NENGOUNM, sj("新元"));
  image.set(DJM::JM_NENDIF, 2040);
  open_department_step(h, image);
  create_without_departments(h);
  EXPECT_EQ(common::EraTable(management()).find(sj("新元")), 0);     // entries 1-5 used: nothing added
  EXPECT_EQ(to_utf8(text::rtrim(master(1).get(DJM::JM_NENGOUNM))), "新元");
}

TEST(Creation, DepartmentChecks) {
  struct Row { int row; const char* name; int code; };
  struct Case { std::vector<Row> rows; bool unmark_all; const char* message; };
  const Case cases[] = {
      {{}, false, "部門を入力して下さい！"},
      {{{1, "　　", 1}}, false, "部門名を設定して下さい！"},
      {{{2, "営業", 0}}, false, "部門コードを設定して下さい！"},
      {{{1, "", 3}, {2, "営業", 4}, {3, "製造", 4}}, false, "部門コードが重複しています！"},
      {{{1, "営業", 1}}, true, "部門管理する科目を指定して下さい！"},
  };
  for (const Case& c : cases) {
    hrb::testing::Harness h;
    small_installation();
    open_department_step(h, new_company(1, 1));
    h.type("BUMONKBN", "2");
    h.key("Enter");
    for (const Row& r : c.rows) {
      h.control("BUMONTBL").set_cell(r.row, 1, sj(r.name));
      h.control("BUMONTBL").set_cell_value(r.row, 2, r.code);
    }
    if (c.unmark_all)
      for (int r = 1; r <= h.control("KAMOKUTBL").rows(); ++r) h.control("KAMOKUTBL").set_cell_value(r, 3, 0);
    h.answer(IdYes);
    h.answer(IdOK);
    h.key("F9");
    EXPECT_EQ(h.last_box_text(), c.message);
    EXPECT_TRUE(h.is_open("HRB310C"));
    EXPECT_EQ(current_company(), 0);
  }
}

// The account grid lists the model: only its 部門 marks take typing, so a mark cannot be moved
// onto another account by overtyping a code.
TEST(Creation, OnlyTheMarksOfTheAccountGridTakeTyping) {
  hrb::testing::Harness h;
  small_installation();
  open_department_step(h, new_company(1, 1));
  h.type("BUMONKBN", "2");
  h.key("Enter");
  h.click("KAMOKUTBL", 1, 1);
  h.type("701");
  h.click("KAMOKUTBL", 1, 2);
  h.type("ABC");
  h.click("KAMOKUTBL", 1, 3);
  h.type("0");
  h.key("Enter");
  EXPECT_EQ(h.cell("KAMOKUTBL", 1, 1), "501");
  EXPECT_EQ(h.cell("KAMOKUTBL", 1, 2), "売上");
  EXPECT_EQ(h.cell("KAMOKUTBL", 1, 3), "0");
}

// A model or the management file that is sound but that the disk fails to open or read as
// the department step opens or as the company is created: told as the file that cannot be read,
// by its name and code, with what to do (try again, then look at the folder), never as the file
// damaged.  (Before: "固定資産テーブルモデルが異常です！", "科目モデルが異常です！", "摘要モデルが
// 異常です！", "科目別摘要モデルが異常です！" and "管理ファイル（ＣＭＳ）読込エラー！", without a code.)
TEST(Creation, AModelOrTheManagementFileTheDiskFailsIsToldAsWhatFailed) {
  using namespace hrb::testing;
  struct Case {
    const char* file;
    unsigned kind;
    bool at_opening;
    const char* label;
  } cases[] = {
      {"S0000KTM.DAT", kOpen, true, "固定資産テーブルモデル"}, {"S0000NR1.DAT", kRead, true, "科目モデル"},
      {"S0000T1.DAT", kOpen, true, "摘要モデル"},              {"S0000T21.DAT", kRead, true, "科目別摘要モデル"},
      {"S0000CMS.DAT", kRead, false, "管理ファイル"},
      {"S0000CMS.DAT", kOpen, false, "管理ファイル"},
      // A model's lock or read failing as it is copied into the new company: the failure of the
      // copy's start was told as the model damaged.
      {"S0000T1.DAT", kLock, false, "摘要モデル"},
      {"S0000KTM.DAT", kLock, false, "固定資産テーブルモデル"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::string(call_kind_name(c.kind)));
    hrb::testing::Harness h;
    small_installation(7);
    std::optional<FailingCalls> fault;
    if (c.at_opening) {
      fault.emplace(c.kind, c.file, 1, EIO);
      h.answer(IdOK);
      open_department_step(h, new_company(1, 1));
    } else {
      open_department_step(h, new_company(1, 1));
      h.answer(IdYes);
      h.answer(IdOK);
      fault.emplace(c.kind, c.file, 1, EIO);
      h.key("Enter");
    }
    EXPECT_EQ(FailCalls::failed(), 1);
    fault.reset();
    EXPECT_EQ(h.last_box_text(), std::string(c.label) + "読込エラー。 ｺｰﾄﾞ=95");
    EXPECT_FALSE(h.is_open("HRB310C"));
    EXPECT_EQ(current_company(), 7);
  }
}

TEST(Creation, OpeningChecksTheModels) {
  {
    hrb::testing::Harness h;
    small_installation();
    h.answer(IdOK);
    open_department_step(h, new_company(0, 1));
    EXPECT_EQ(h.last_box_text(), "業種が選択されていません！");
    EXPECT_EQ(work310_code(), 2);
    EXPECT_FALSE(h.is_open("HRB310C"));
  }
  {
    hrb::testing::Harness h;
    small_installation();
    write_records<SNR::Rec>(SNR::decl("SNR1"), "DATA\\S0000NR1.DAT", {small_model_account(101000, 0, "現金", "現金")});
    h.answer(IdOK);
    open_department_step(h, new_company(1, 1));
    EXPECT_EQ(h.last_box_text(), "科目モデルが異常です！");
    EXPECT_EQ(work310_code(), 0);
  }
}

}  // namespace
}  // namespace hrb::company

// A screen of the assets open for a change beside another program that changes the same record
// meanwhile: this program's screen (the harness) and another program started for real on the same
// installation (winnr-drive), each case a screen that loads a record for a change and a writer of
// that record.  The screen stores nothing over the other program's change: it tells it in the
// shared words, いいえ keeps what was typed (a store then is refused again), はい loads the record
// again and shows the other program's change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/HRB964/cattle_screen.h"
#include "common/records/dgks.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/rb961_410_interface.h"
#include "common/records/skrs.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/changed_beside.h"

namespace hrb::assets {
namespace {

using form::box::IdOK;
using form::box::IdYes;

// The company: the kinds 203 機械装置 and 280 乳用牛, machine 203-1 in the register and cow 5-1
// (adult number 11) transferred on 2024-04-01 as asset 280-1, the dairy settings.
void make_company() {
  fixture::make_company();
  std::vector<DKT::Rec> kinds = fixture::asset_table({203, 280});
  kinds[0].set(DKT::KT_SYURUI, sj("機械装置"));
  kinds[1].set(DKT::KT_SYURUI, sj("乳用牛"));
  fixture::write_file(DKT::decl(), "DKT ", kinds);
  DKS::Rec cow_asset = fixture::asset(280, 1, 410000);
  cow_asset.set(DKS::KS_SYUTOKUBI, 20240401);
  cow_asset.set(DKS::KS_ZTYOBOGK, 410000);
  cow_asset.set(DKS::KS_TAIYONEN, 6);
  DKS::set_syorit(cow_asset, Decimal::from_scaled(167, 3));
  cow_asset.set(DKS::KS_SYOKIKAN, 9);
  fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{fixture::asset(203, 1, 1000000), cow_asset});
  DGKS::Rec settings = DGKS::new_settings();
  settings.set(DGKS::GKSZ_BIRGAK, 50000);
  settings.set(DGKS::GKSZ_FDMGAK, 30000);
  settings.set(DGKS::GKSZ_SSCD, 280);
  settings.set(DGKS::GKSZ_TNENSU, 6);
  DGKS::Rec cow = DGKS::new_animal();
  cow.set(DGKS::GKS_BCD, 5);
  cow.set(DGKS::GKS_BCDH, 1);
  cow.set(DGKS::GKS_ACD, 11);
  cow.set(DGKS::GKS_NAME, sj("はなこ"));
  cow.set(DGKS::GKS_BIRGAK, 410000);
  cow.set(DGKS::GKS_SSCD, 280);
  cow.set(DGKS::GKS_SSCDH, 1);
  cow.set(DGKS::GKS_SKKDATE, 20240401);
  cow.set(DGKS::GKS_SKKNENGOU, "@");
  cow.set(DGKS::GKS_SKKGAK, 410000);
  fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings, cow});
}

// The record of `fid` whose key (at `at`) is `key`, as stored now.
template <class L>
std::string stored(const char* fid, std::size_t at, std::string_view key) {
  for (const typename L::Rec& r : testing::read_all<typename L::Rec>(L::decl(), fixture::path_of(fid)))
    if (r.view().substr(at, key.size()) == key) return std::string(r.view());
  return {};
}
std::string machine() { return stored<DKS>("DKS ", 0, "2030001"); }
std::string cow_asset() { return stored<DKS>("DKS ", 0, "2800001"); }
std::string cow() { return stored<DGKS>("DGKS", 1, "000501"); }
std::string settings() { return stored<DGKS>("DGKS", 1, "000000"); }
std::string machines_kind() { return stored<DKT>("DKT ", 0, "203"); }
std::string newest_rates() {
  std::string s;
  for (const SKRS::Rec& r : testing::read_all<SKRS::Rec>(SKRS::decl(), fixture::path_of("SKRS")))
    if (r.get_int(SKRS::KRS_TEKIYOUYM) == 201204) s += r.str();
  return s;
}


void enter(testing::Harness& h, const char* control, const char* text) {
  ASSERT_TRUE(h.type(control, text)) << control;
  h.key("Enter");
}
std::string enters(int n) {
  std::string s;
  while (n-- > 0) s += "key Enter\n";
  return s;
}

// ---- the asset card

// The card in a mode (F3 change, F4 deletion), the asset `code`-1 taken up.
void card(testing::Harness& h, const char* mode, const char* code) {
  ASSERT_GE(h.open("HRB410.DLL", "HRB410"), 0);
  h.key(mode);
  h.wait(200);
  enter(h, "GI-CODE", code);
  enter(h, "GI-CODENO", "1");
}
// Its structure changed.
void card_change(testing::Harness& h, const char* code) {
  ASSERT_NO_FATAL_FAILURE(card(h, "F3", code));
  ASSERT_TRUE(h.control("GI-KOUZOU").has_focus());
  h.type("GI-KOUZOU", "鉄骨");
}
// The Enter order to the confirmation, and はい.
void card_confirm(testing::Harness& h, int answer) {
  for (int i = 0; i < 30 && !h.control("GI-KAKUNIN-Y").has_focus(); ++i) h.key("Enter");
  ASSERT_TRUE(h.control("GI-KAKUNIN-Y").has_focus());
  h.answer(answer);
  h.click("GI-KAKUNIN-Y");
}
// The other program's card: asset `code`-1 taken up for a change, `typed` and stored.
std::string other_card(const char* code, const std::string& typed) {
  return std::string("open HRB410 HRB410\nkey F3\nwait 200\ntype GI-CODE ") + code + "\nkey Enter\ntype GI-CODENO 1\nkey Enter\n" +
         typed + "click GI-KAKUNIN-Y\n";
}
const std::string kMachinesDetail = other_card("203", "key Enter\ntype GI-SAIMOKU 旋盤\n" + enters(11));
const std::string kCowsCost = other_card("280", "type GI-SYUTOKUGK 500000\n" + enters(7));

// ---- the dairy-cattle pages

void page(testing::Harness& h, const char* n) {
  ASSERT_GE(h.open("HRB440.DLL", "HRB440"), 0);
  enter(h, "GSLC", n);
}
// The raising costs' change of cow 5-1, its memo typed.
void raising_change(testing::Harness& h) {
  ASSERT_NO_FATAL_FAILURE(page(h, "1"));
  h.click("PF3");
  enter(h, "GBCD", "5");
  enter(h, "GBCDH", "1");
  h.type("GMEMO1", "この画面のメモ");
}
// Enter in the last memo line: the question, the transfer told, the store.
// The sale of cow 11 typed.
void sale(testing::Harness& h) {
  ASSERT_NO_FATAL_FAILURE(page(h, "3"));
  enter(h, "GACD", "11");
  h.key("Enter");
  enter(h, "GSALEDATE", "20241031");
  enter(h, "GSALENAME", "やまだ牧場");
  enter(h, "GSALEGAK", "400000");
  enter(h, "GATHGAK", "5000");
  enter(h, "GSTUKI", "7");
  enter(h, "GKKKHGAK", "10000");
}
// The settings page, this year's monthly feed cost typed.
void settings_change(testing::Harness& h) {
  ASSERT_NO_FATAL_FAILURE(page(h, "5"));
  h.type("GBIRGAK", "60000");
}

const std::string kOpenPage = "open HRB440 HRB440\ntype GSLC ";
const std::string kRaisingMemo = kOpenPage + "1\nkey Enter\nclick PF3\ntype GBCD 5\nkey Enter\ntype GBCDH 1\nkey Enter\n"
                                 "type GMEMO1 他のメモ\nkey Enter\nanswer YES\nanswer OK\nkey Enter\n";
const std::string kSale = kOpenPage + "3\nkey Enter\ntype GACD 11\nkey Enter\nkey Enter\ntype GSALEDATE 20241031\nkey Enter\n"
                          "type GSALENAME 他の牧場\nkey Enter\ntype GSALEGAK 300000\nkey Enter\ntype GATHGAK 0\nkey Enter\n"
                          "type GSTUKI 7\nkey Enter\ntype GKKKHGAK 0\nkey Enter\nkey Enter\nanswer YES\nkey Enter\n";
const std::string kFeedPass = kOpenPage + "4\nkey Enter\ntype GFDMGAK 40000\nanswer YES\nanswer OK\nkey Enter\n";
const std::string kSettings = kOpenPage + "5\nkey Enter\ntype GBIRGAK 70000\ntype GTNENSU 6\nanswer YES\nkey Enter\n";

// ---- the fixed-asset table and the rate tables

// The fixed-asset table in its change mode, kind 203 taken up and its name typed over; F2
// answered Yes stores.
void kind_change(testing::Harness& h) {
  ASSERT_GE(h.open("HRB960.DLL", "HRB960"), 0);
  enter(h, "GI-SYORIKB", "2");
  enter(h, "GI-SENTAKU", "1");
  enter(h, "GI-CODE", "203");
  h.type("GI-SYURUI", "機械");
}
// The rate tables on the newest set, life 10's straight-line rate typed over.
void rates_change(testing::Harness& h) {
  shared::record<RB961_410_INTERFACE>().set(RB961_410_INTERFACE::VALUE, 0);
  ASSERT_GE(h.open("HRB960.DLL", "HRB961"), 0);
  h.click("TABLE1", 9, 1);
  h.type("101");
  h.key("Enter");
}
const std::string kKindsLimit = "open HRB960 HRB960\ntype GI-SYORIKB 2\nkey Enter\ntype GI-SENTAKU 1\nkey Enter\n"
                                "type GI-CODE 203\nkey Enter\ntype GI-SYOGEN 90\nanswer YES\nkey F2\n";
const std::string kRate = "open HRB960 HRB961\ntype TABLE1[10,2] 190\nkey Enter\nanswer YES\nkey F2\n";

// ---- the programs of their own (in this program's harness)

void records_change(testing::Harness& h) {
  h.registry().add_program_screen("HRB964", &make_cattle_screen);
  ASSERT_GE(h.open_program_screen("HRB964"), 0);
  h.wait(0);
  enter(h, "GI-SYORIKB", "2");
  enter(h, "GI-BCD", "5");
  enter(h, "GI-BCDH", "1");
  h.type("GI-MEMO1", "この画面のメモ");
}
void dairy_settings_change(testing::Harness& h) {
  ASSERT_GE(h.open("HRB962.DLL", "HRB962"), 0);
  h.wait(0);
  enter(h, "GI-SYORIKB", "1");
  h.type("GI-FDMGAK", "35000");
}


TEST(TwoPrograms, AScreenStoresNothingOverAnotherProgramsChangeAndShowsItLoadedAgain) {
  const fixture::ChangedBeside cases[] = {
      {"the card's change beside another card", [](testing::Harness& h) { card_change(h, "203"); }, card_confirm,
       kMachinesDetail, machine, fixture::shows("GI-SAIMOKU"), "旋盤"},
      {"the card's deletion beside another card", [](testing::Harness& h) { card(h, "F4", "203"); },
       [](testing::Harness& h, int answer) {
         h.answer(answer);
         h.click("GI-KAKUNIN-Y");
       },
       kMachinesDetail, machine, fixture::shows("GI-SAIMOKU"), "旋盤"},
      {"the card's change of a cow's asset beside its sale", [](testing::Harness& h) { card_change(h, "280"); },
       card_confirm, kSale, cow_asset, fixture::shows("GI-JOKYOBI"), "2024/10/31"},
      {"the raising costs beside the cow's sale", raising_change, fixture::stored_by("Enter", {IdYes, IdOK}, "GMEMO2"), kSale, cow, fixture::shows("GSALE"), "【売却済み】"},
      {"the sale beside the raising costs", sale, fixture::stored_by("Enter", {IdYes}, "GMEMO2"), kRaisingMemo, cow, fixture::shows("GMEMO1"), "他のメモ"},
      {"the sale beside the card's change of the cow's asset", sale, fixture::stored_by("Enter", {IdYes}, "GMEMO2"), kCowsCost, cow_asset, fixture::shows("GSKKZAN"), "500,000"},
      {"the settings beside the feed-cost pass", settings_change, fixture::stored_by("Enter", {IdYes}, "GTNENSU"), kFeedPass, settings, fixture::shows("GFDMGAK"), "40,000"},
      {"the cattle records beside the raising costs", records_change, fixture::stored_by("F2", {IdYes}), kRaisingMemo, cow, fixture::shows("GI-MEMO1"), "他のメモ"},
      {"the dairy settings beside the settings page", dairy_settings_change, fixture::stored_by("F2", {IdYes}), kSettings, settings,
       fixture::shows("GI-BIRGAK"), "70,000"},
      {"the fixed-asset table beside another", kind_change, fixture::stored_by("F2", {IdYes}), kKindsLimit, machines_kind, fixture::shows("GI-SYOGEN"), "90"},
      {"the rate tables beside another", rates_change, fixture::stored_by("F2", {IdYes}), kRate, newest_rates, fixture::shows_cell("TABLE1", 10, 2), "190"},
  };
  for (const fixture::ChangedBeside& c : cases) fixture::expect_nothing_stored_over(c, make_company);
}

}  // namespace
}  // namespace hrb::assets

// The asset card's pickers: pages of 51 entries, paging both ways, a choice by click or typing,
// the answer in the fixed-asset module's shared record.
#include <gtest/gtest.h>

#include "testing/company/company.h"
#include "common/file_ids.h"
#include "common/records/dkt.h"
#include "common/records/hrb410_work_common_area.h"
#include "common/records/rb961_410_interface.h"
#include "common/records/skr.h"
#include "runtime/files/keyed_file.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using W = HRB410_WORK_COMMON_AREA;

int answer(const files::Zoned& f) { return shared::record<W>().get_int(f); }

void write_lives(int first, int last) {
  files::KeyedFile f(SKR::decl());
  ASSERT_TRUE(f.open(common::FileIds().path("SKR "), files::OpenMode::Output).ok());
  for (int life = first; life <= last; ++life) {
    SKR::Rec r;
    r.set(SKR::KR_TAIYONEN, life);
    r.set(SKR::KR_TEIGAKU, life == first ? 0 : 1000 / life);
    r.set(SKR::KR_TEIRITU, 5);
    ASSERT_TRUE(f.write(r).ok());
  }
  ASSERT_TRUE(f.close().ok());
}

void write_kinds(const std::vector<std::pair<int, const char*>>& kinds) {
  files::KeyedFile f(DKT::decl());
  ASSERT_TRUE(f.open(common::FileIds().path("DKT "), files::OpenMode::Output).ok());
  for (auto [code, name] : kinds) {
    DKT::Rec r;
    r.initialize();
    r.set(DKT::KT_KMCD, code);
    r.set(DKT::KT_SYURUI, sj(name));
    ASSERT_TRUE(f.write(r).ok());
  }
  ASSERT_TRUE(f.close().ok());
}

TEST(RateList, PagesTheInstalledLivesAndReturnsTheOneClicked) {
  testing::Harness h;
  shared::record<W>().set(W::W410_TAIYONEN, 7);
  ASSERT_GE(h.open("HRB410.DLL", "HRB410S1"), 0);
  EXPECT_EQ(answer(W::W410_TAIYONEN), 0);
  EXPECT_EQ(h.cell("TABLE1", 1, 1), "2");
  EXPECT_EQ(h.cell("TABLE1", 9, 3), "0.206");
  EXPECT_EQ(h.cell("TABLE1", 17, 9), "52");
  EXPECT_FALSE(h.control("PF9").enabled());
  EXPECT_TRUE(h.control("PF10").enabled());
  h.key("F10");
  EXPECT_EQ(h.cell("TABLE1", 1, 1), "53");
  EXPECT_EQ(h.cell("TABLE1", 14, 9), "100");
  EXPECT_EQ(h.cell("TABLE1", 15, 9), "");
  EXPECT_FALSE(h.control("PF10").enabled());
  EXPECT_TRUE(h.control("PF9").enabled());
  h.type("GTAIYONEN", "12");   // on the other page: nothing
  h.key("Enter");
  EXPECT_TRUE(h.is_open("HRB410S1"));
  h.key("F9");
  EXPECT_EQ(h.cell("TABLE1", 1, 1), "2");
  EXPECT_EQ(h.cell("TABLE1", 17, 9), "52");
  EXPECT_FALSE(h.control("PF9").enabled());
  h.click("TABLE1", 9, 4);   // the separator: nothing
  EXPECT_TRUE(h.is_open("HRB410S1"));
  h.click("TABLE1", 9, 3);   // the declining rate of life 10
  EXPECT_FALSE(h.is_open("HRB410S1"));
  EXPECT_EQ(answer(W::W410_TAIYONEN), 10);
}

TEST(RateList, TypedLifeAndTheEdgesOfOnePage) {
  struct Case {
    int first, last;
    bool pf9, pf10;
    const char* pf10_caption;
  };
  const Case cases[] = {{2, 52, true, false, "F10"}, {2, 53, false, true, "▼"}, {2, 10, true, false, "F10"}};
  for (const Case& c : cases) {
    testing::Harness h;
    write_lives(c.first, c.last);
    ASSERT_GE(h.open("HRB410.DLL", "HRB410S1"), 0);
    EXPECT_EQ(h.control("PF9").enabled(), c.pf9) << c.last;
    EXPECT_EQ(h.control("PF10").enabled(), c.pf10) << c.last;
    EXPECT_EQ(h.shows("PF10"), c.pf10_caption) << c.last;
    EXPECT_EQ(h.cell("TABLE1", 1, 2), "0.000");   // a rate of 0 shows and can be chosen
    EXPECT_EQ(h.cell("TABLE1", 2, 3), "0.005");
    if (c.pf9) {
      h.key("F9");   // no earlier entry
      EXPECT_FALSE(h.control("PF9").enabled());
    }
    if (c.pf10) {
      h.key("F10");
      EXPECT_EQ(h.cell("TABLE1", 1, 1), std::to_string(c.last));
      EXPECT_EQ(h.cell("TABLE1", 2, 1), "");
      EXPECT_FALSE(h.control("PF10").enabled());
      h.key("F9");
      EXPECT_EQ(h.cell("TABLE1", 1, 1), "2");
      EXPECT_FALSE(h.control("PF9").enabled());
    }
    h.type("GTAIYONEN", "5");
    h.key("Enter");
    EXPECT_FALSE(h.is_open("HRB410S1"));
    EXPECT_EQ(answer(W::W410_TAIYONEN), 5);
  }
}

TEST(AssetList, ListsTheCompanysKindsAboveZeroAndCancels) {
  testing::Harness h;
  fixture::make_company({.from_models = false});
  write_kinds({{0, "零"}, {200, "建物"}, {205, "工具器具備品"}});
  shared::record<W>().set(W::W410_KTCD, 999);
  ASSERT_GE(h.open("HRB410.DLL", "HRB410S2"), 0);
  EXPECT_EQ(h.cell("TABLE1", 1, 1), "200");
  EXPECT_EQ(h.cell("TABLE1", 2, 2), "工具器具備品");
  EXPECT_EQ(h.cell("TABLE1", 3, 1), "");
  h.type("GSYUKM", "0");   // an empty row reads 0: nothing chosen, the picker closes
  h.key("Enter");
  EXPECT_FALSE(h.is_open("HRB410S2"));
  EXPECT_EQ(answer(W::W410_KTCD), 0);
  ASSERT_GE(h.open("HRB410.DLL", "HRB410S2"), 0);
  h.click("TABLE1", 2, 2);   // the name: its code
  EXPECT_EQ(answer(W::W410_KTCD), 205);
  ASSERT_GE(h.open("HRB410.DLL", "HRB410S2"), 0);
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB410S2"));
  EXPECT_EQ(answer(W::W410_KTCD), 0);
  write_kinds({{0, "零"}});
  ASSERT_GE(h.open("HRB410.DLL", "HRB410S2"), 0);
  EXPECT_FALSE(h.is_open("HRB410S2"));   // nothing above 000 to list
}

// The card opens the pickers as its keys say and takes their answers back.
TEST(AssetCard, OpensThePickersAndTakesTheirAnswers) {
  testing::Harness h;
  fixture::make_company({.from_models = false});
  write_kinds({{200, "建物"}, {205, "工具器具備品"}});
  ASSERT_GE(h.open("HRB410.DLL", "HRB410"), 0);
  EXPECT_EQ(h.shows("GD-JMNAM"), "山田商店");
  EXPECT_TRUE(h.control("GI-CODE").has_focus());
  EXPECT_FALSE(h.control("PF2").enabled());
  EXPECT_TRUE(h.control("PF6").enabled());

  h.key("F6");   // in the code field: the asset list
  ASSERT_TRUE(h.is_open("HRB410S2"));
  EXPECT_FALSE(h.control("HRB410", "GI-CODE").enabled() && h.screen("HRB410").enabled());
  h.click("TABLE1", 2, 1);
  EXPECT_FALSE(h.is_open("HRB410S2"));
  EXPECT_EQ(h.shows("GI-CODE"), "205");
  EXPECT_EQ(h.shows("GD-SYUNAME"), "工具器具備品");

  h.key("Enter");   // the code taken: the card opens for a new asset
  h.type("GI-SYUTOKUBI", "20200101");
  h.key("Enter");   // on to the life (declining balance, the company's method)
  EXPECT_TRUE(h.control("GI-TAIYONEN").has_focus());
  h.key("F8");   // in the life field: the rate list
  ASSERT_TRUE(h.is_open("HRB410S1"));
  h.type("GTAIYONEN", "10");
  h.key("Enter");
  EXPECT_EQ(h.shows("GI-TAIYONEN"), "10");
  EXPECT_EQ(h.shows("GD-SYORIT"), "0.200");      // the 200 % set in force in 2020
  EXPECT_EQ(h.shows("GD-KAITESYORIT"), "0.250");
  EXPECT_EQ(h.shows("GD-HOSYORITU"), "0.06552");
  EXPECT_TRUE(h.control("GI-SYUTOKUBI").has_focus());

  h.key("F8");   // nothing chosen: the rates stay
  h.key("F12");
  EXPECT_EQ(h.shows("GD-SYORIT"), "0.200");
  EXPECT_TRUE(h.control("GI-TAIYONEN").has_focus());

  h.key("F9");   // the rate-table screen, read-only; its close looks the card's life up again
  ASSERT_TRUE(h.is_open("HRB961"));
  EXPECT_EQ(shared::record<RB961_410_INTERFACE>().get(RB961_410_INTERFACE::VALUE), Decimal(1));
  EXPECT_FALSE(h.control("PF2").enabled());
  h.key("F12");
  EXPECT_TRUE(h.is_open("HRB410"));
  EXPECT_EQ(h.shows("GD-SYORIT"), "0.200");

  h.type("GI-SYUTOKUBI", "20050101");   // old rules, and a life the table lacks
  h.type("GI-TAIYONEN", "1");
  h.key("F9");
  h.answer(form::box::IdOK);
  h.key("F12");
  EXPECT_EQ(h.last_box_text(), "耐用年数の入力に誤りが有ります！！");
  EXPECT_EQ(h.shows("GD-SYORIT"), "");   // a refused lookup leaves no rates, not life 10's
  EXPECT_TRUE(h.control("GI-TAIYONEN").has_focus());
  EXPECT_EQ(shared::record<W>().get(W::W410_BUSINESS_TYPE), Decimal(1));
}

}  // namespace
}  // namespace hrb

// The return's three print records from a work area: their layouts, the heading's dates and
// eras, the note marks, the signed amounts, the business-class table, page 2's local-tax base
// and the older form's years and unsigned fields.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/print/check.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"
#include "tax/simplified/computation.h"
#include "tax/HRB580/return_prints.h"

namespace hrb::hrb580 {

using namespace tax::simplified;
namespace {

using W = WorkArea;

std::string bytes(std::string_view rec, const files::FieldInfo& f) { return std::string(rec.substr(f.off, f.len)); }

// A final return of a western-date company over 令和6 (2024), a 10 % class-2 business.
W::Rec final_return() {
  W::Rec w;
  w.initialize();
  w.set(W::RSTX_KIKAN_KB, std::int64_t{1});
  w.set(W::RSTX_SNK_KB, std::int64_t{1});
  w.set(W::RSTX_REKIKBN, std::int64_t{2});
  w.set(W::RSTX_JM_NAME, sj("山田商店"));
  w.set(W::RSTX_JM_ADR1, sj("東京都千代田区"));
  w.set(W::RSTX_NENGOUNM, sj("令和"));
  w.set(W::RSTX_ST_KIKAN, std::int64_t{60101});
  w.set(W::RSTX_EN_KIKAN, std::int64_t{61231});
  w.set(W::RSTX_ST_NENGOU, sj("令和"));
  w.set(W::RSTX_EN_NENGOU, sj("令和"));
  w.set(W::RSTX_SINZEIRITU_SW, std::int64_t{1});
  w.set(W::RSTX_YOUSIKI_KB, std::int64_t{1});
  return w;
}

TEST(ReturnPrints, EveryRecordIsItsLayoutsRecordAndEveryFieldPrints) {
  print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  auto check = [](std::string_view form, std::size_t size, std::span<const files::FieldInfo> f) {
    EXPECT_EQ(print::check_record(print::layouts().get(std::string(form)), "SCREEN", size, f, true),
              std::vector<std::string>{})
        << form;
  };
  check(HRB580S1::kForm, HRB580S1::kSize, HRB580S1::kFields);
  check(HRB580S2::kForm, HRB580S2::kSize, HRB580S2::kFields);
  check(HRB580FF::kForm, HRB580FF::kSize, HRB580FF::kFields);
}

TEST(ReturnPrints, PageOneHeadingNotesAndAmounts) {
  W::Rec w = final_return();
  // A company counting the older era: its period dates carry the era the hub gave them.
  w.set(W::RSTX_ST_NENGOU, sj("平成"));
  w.set(W::RSTX_ST_KIKAN, std::int64_t{310501});   // held in 平成 years: 令和 from 1 May
  w.set(W::RSTX_KBN.at(3), std::int64_t{1});
  w.set(W::WK_SNK.at(5), std::int64_t{-1});
  w.set(W::WK_SNK.at(26), std::int64_t{1});
  const HRB580S1::Rec r = page1(w);
  const std::string_view v = r.view();
  using P = HRB580S1;
  EXPECT_EQ(bytes(v, P::KIND), sj(" 確 定  "));
  EXPECT_EQ(bytes(v, P::NENGO1), sj("令和"));
  EXPECT_EQ(bytes(v, P::KI_ST_NENGO), sj("令和"));
  EXPECT_EQ(bytes(v, P::KI_ST), "010501");
  EXPECT_EQ(bytes(v, P::KI_EN), "061231");
  EXPECT_EQ(bytes(v, P::TY_ST), "      ");            // no interim period on a final return
  EXPECT_EQ(bytes(v, P::TY_ST_NENGO), sj("平成"));     // its era box keeps the period's era
  EXPECT_EQ(bytes(v, P::NOTE_YES[2]), sj("○"));
  EXPECT_EQ(bytes(v, P::NOTE_NO[2]), sj("　"));
  EXPECT_EQ(bytes(v, P::NOTE_NO[0]), sj("○"));
  EXPECT_EQ(bytes(v, P::LINE[4]), std::string("00000000000") + '\x51');
  EXPECT_EQ(bytes(v, P::LINE[25]), std::string("00000000000") + '\x41');
  EXPECT_EQ(bytes(v, P::LINE[0]), std::string("00000000000") + '\x40');
  EXPECT_EQ(v.substr(164, 4), "    ");
}

TEST(ReturnPrints, InterimTaxablePeriodInItsEra) {
  struct Case {
    int calendar;        // 1 era years, 2 western
    const char* own_era;
    std::int64_t kist;
    const char* kist_era;
    const char* want_era;
    const char* want;
  };
  for (const Case& c : std::vector<Case>{
           {1, "平成", 310430, "令和", "平成", "310430"},
           {1, "平成", 310501, "令和", "令和", "010501"},
           {1, "平成", 320101, "令和", "令和", "020101"},
           {2, "平成", 10501, "令和", "令和", "010501"},
           {2, "令和", 300101, "平成", "平成", "300101"},
       }) {
    W::Rec w = final_return();
    w.set(W::RSTX_KIKAN_KB, std::int64_t{3});
    w.set(W::RSTX_SNK_KB, std::int64_t{2});
    w.set(W::RSTX_REKIKBN, std::int64_t{c.calendar});
    w.set(W::RSTX_JM_NENGOUNM, sj(c.own_era));
    w.set(W::RSTX_KISYU_DISP, c.kist);
    w.set(W::RSTX_KISYU_NENGOU, sj(c.kist_era));
    const HRB580S1::Rec r = page1(w);
    EXPECT_EQ(bytes(r.view(), HRB580S1::KI_ST_NENGO), sj(c.want_era)) << c.kist;
    EXPECT_EQ(bytes(r.view(), HRB580S1::KI_ST), c.want) << c.kist;
    EXPECT_EQ(bytes(r.view(), HRB580S1::KIND), sj("中間修正"));
    EXPECT_EQ(bytes(r.view(), HRB580S1::TY_ST), "060101");
    const HRB580S2::Rec p2 = page2(w);
    EXPECT_EQ(bytes(p2.view(), HRB580S2::KI_ST), c.want) << c.kist;
  }
}

TEST(ReturnPrints, ClassSalesInThousandsAndShares) {
  struct Case {
    std::int64_t sales, total;
    bool blank;
    std::int64_t whole, tenths;
  };
  for (const Case& c : std::vector<Case>{
           {1, 3, false, 33, 3},
           {3, 3, false, 100, 0},
           {5, 10'000, false, 0, 0},    // 0.05 %: printed 000 and 0, not blank
           {0, 3, true, 0, 0},
           {3, 0, true, 0, 0},
           {-1, 3, false, 33, 3},       // a negative share prints its absolute value
       }) {
    const ClassShare s = class_share(c.sales, c.total);
    EXPECT_EQ(s.blank, c.blank) << c.sales << "/" << c.total;
    EXPECT_EQ(s.whole, c.whole) << c.sales << "/" << c.total;
    EXPECT_EQ(s.tenths, c.tenths) << c.sales << "/" << c.total;
  }
  EXPECT_EQ(thousands(1'499), 1);
  EXPECT_EQ(thousands(1'500), 2);
  EXPECT_EQ(thousands(499), 0);

  W::Rec w = final_return();
  auto uri = [](int k, int col) { return W::WK_F5_URI_TBL.at(6 * k + col + 1); };
  w.set(uri(0, DGK), std::int64_t{10'000'000});
  w.set(uri(6, DGK), std::int64_t{4'560'000});      // 45.6 %
  w.set(uri(1, DGK), std::int64_t{99'999'999'999});  // beyond seven digits of thousands
  w.set(uri(2, DKYU), std::int64_t{1'234'567});      // the older form's column
  w.set(uri(0, DKYU), std::int64_t{5'000'000});
  const HRB580S1::Rec r = page1(w);
  EXPECT_EQ(bytes(r.view(), HRB580S1::SHARE6_TENTHS), "6");
  EXPECT_EQ(bytes(r.view(), HRB580S1::SHARE6), "045");
  EXPECT_EQ(bytes(r.view(), HRB580S1::SALES.at(6)), "0004560");
  EXPECT_EQ(bytes(r.view(), HRB580S1::SALES.at(1)), "*******");
  EXPECT_EQ(bytes(r.view(), HRB580S1::SALES.at(3)), "0000000");
  EXPECT_EQ(bytes(r.view(), HRB580S1::SHARE.at(3)), "   ");
  const HRB580FF::Rec f = older_form(w);
  EXPECT_EQ(bytes(f.view(), HRB580FF::SALES.at(2)), "0001235");
  EXPECT_EQ(bytes(f.view(), HRB580FF::SHARE.at(2)), "024");
  EXPECT_EQ(bytes(f.view(), HRB580FF::SHARE_TENTHS.at(2)), "6");
}

TEST(ReturnPrints, PageTwoLocalTaxBase) {
  W::Rec w = final_return();
  auto net = [&](int c, std::int64_t v) { w.set(W::WK_SASI_ZEI.at(c + 1), v); };
  auto refund = [&](int c, std::int64_t v) { w.set(W::WK_KANPU_ZEI.at(c + 1), v); };
  // A refund return of the newer rates only: the base is minus the refund of line 17.
  refund(FGK, 5'000);
  w.set(W::WK_SNK.at(17), std::int64_t{5'000});
  LocalBase b = local_base(w);
  EXPECT_EQ(b.total, -5'000);
  EXPECT_EQ(b.newer, -5'000);
  w.set(W::WK_SNK.at(17), std::int64_t{0});
  w.set(W::WK_SNK.at(18), std::int64_t{700});
  refund(FGK, 0);
  EXPECT_EQ(local_base(w).total, 700);
  // Old-rate amounts: the parts by rate and the newer rates' remainder.
  net(F63, 63'000);
  net(FKYU, 67'000);
  net(FGK, 167'000);
  refund(FKYU, 1'000);
  refund(FGK, 1'000);
  b = local_base(w);
  EXPECT_EQ(b.total, 166'000);
  EXPECT_EQ(b.rate63, 63'000);
  EXPECT_EQ(b.rate4, 3'000);
  EXPECT_EQ(b.newer, 100'000);
  const HRB580S2::Rec r = page2(w);
  EXPECT_EQ(bytes(r.view(), HRB580S2::LOCAL_BASE.at(2)), std::string("00000000300") + '\x40');
  EXPECT_EQ(bytes(r.view(), HRB580S2::ZERO1.at(2)), std::string("00000000000") + '\x40');
}

TEST(ReturnPrints, OlderFormYearsAndUnsignedFields) {
  W::Rec w = final_return();
  w.set(W::RSTX_SINZEIRITU_SW, std::int64_t{0});
  w.set(W::RSTX_ST_NENGOU, sj("平成"));
  w.set(W::RSTX_ST_KIKAN, std::int64_t{310101});
  w.set(W::RSTX_EN_KIKAN, std::int64_t{11231});     // 令和元年: 平成31 on the older form
  w.set(W::WK_URIGK_3P, std::int64_t{-1'234'567});  // the 4 % base, in thousands without sign
  w.set(W::WK_ZEIGK_4P, std::int64_t{123'456'789});  // nine digits in an eight-digit field
  w.set(W::WK_SNK.at(17), std::int64_t{5'000});
  w.set(W::WK_SNK.at(18), std::int64_t{9'999});
  const HRB580FF::Rec r = older_form(w);
  EXPECT_EQ(bytes(r.view(), HRB580FF::KI_ST), "310101");
  EXPECT_EQ(bytes(r.view(), HRB580FF::KI_EN), "311231");
  EXPECT_EQ(bytes(r.view(), HRB580FF::BASE4), "00001234");
  EXPECT_EQ(bytes(r.view(), HRB580FF::TAX63), "********");
  EXPECT_EQ(bytes(r.view(), HRB580FF::LOCAL_BASE), "000005000");
  EXPECT_EQ(r.view().substr(438, 16), std::string(16, ' '));
}

}  // namespace
}  // namespace hrb::hrb580

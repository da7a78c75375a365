// HRB160A and HRB160L, the covers of the blue and of the income-and-expense real-estate
// statement (hub screens 1 and 12): one program over the particulars of record "1" both share,
// the income-and-expense cover with the birth date besides.  Right after the frame created or
// re-initialised the record, the page proposes the company's name, address and era, the
// statement year, today as the preparation date and the period 01/01-12/31, both covers alike
// (statements::cover_proposal); the proposals stand on the page only, and reach the record with
// the save, on a page key or any other close.
#include "common/era.h"
#include "runtime/form/control.h"
#include "statements/HRB160/page.h"
#include "statements/common/cover.h"
#include "statements/common/enter_walk.h"

namespace hrb::hrb160 {
namespace {

using namespace form;
using R = DKA160;

// What both covers show alike, in their order on the screen: the particulars, then (the income
// cover's birth date between them) the adviser with the captions, the title, the period's
// captions and the keys.
constexpr Row kParticulars[] = {
    field("GNENGO", {60, 30, 40, 20}, "XXXX"),
    field("GNENDO", {100, 30, 30, 20}, "ZZ").date(Date::year().era()),
    field("GSNENGO", {59, 70, 40, 20}, "XXXX"),
    field("GSAKUSEIBI", {100, 70, 70, 20}, "ZZ/ZZ/ZZ").date(Date::ymd().era()),
    field("GJMM", {85, 110, 25, 20}, "ZZ").date(Date::month()),
    field("GJDD", {130, 110, 25, 20}, "ZZ").date(Date::day()),
    field("GIMM", {210, 110, 25, 20}, "ZZ").date(Date::month()),
    field("GIDD", {255, 110, 25, 20}, "ZZ").date(Date::day()),
    field("GNAME", {60, 145, 235, 20}, "X(36)"),
    field("GKANA", {60, 165, 150, 20}, "X(20)"),
    field("GADR1", {60, 200, 270, 20}, "X(40)"),
    field("GADR2", {60, 220, 270, 20}, "X(40)"),
    field("GSYOKU", {65, 251, 290, 21}, "X(40)"),
    field("GTEL", {65, 290, 125, 20}, "X(16)"),
};
constexpr Row kAdviser[] = {
    field("GZEIADR", {355, 291, 125, 20}, "X(16)"),
    field("GZEINAME", {355, 311, 125, 20}, "X(16)"),
    field("GZEITEL", {355, 330, 125, 20}, "X(16)"),
    label("LABEL3", {15, 200, 45, 40}, "住所"),
    label("LABEL4", {15, 145, 45, 20}, "氏名"),
    label("LABEL5", {15, 251, 50, 20}, "職業"),
    label("LABEL8", {250, 291, 50, 60}, "依頼税\r\n理士等"),
    label("LABEL9", {300, 291, 55, 20}, "所在地"),
    label("LABEL10", {300, 311, 55, 20}, "氏　名"),
    label("LABEL11", {15, 290, 50, 20}, "電　話"),
    label("LABEL14", {15, 165, 45, 20}, "ﾌﾘｶﾞﾅ"),
    label("LABEL16", {300, 330, 55, 20}, "電話番号"),
    label("LABEL17", {15, 30, 45, 20}, "ﾀｲﾄﾙ"),
};
constexpr Row kPeriod[] = {
    label("LABEL19", {15, 70, 45, 20}, "作成日"),
    label("LABEL20", {15, 110, 45, 20}, "期間"),
    label("LABEL21", {110, 110, 20, 20}, "月"),
    label("LABEL22", {65, 110, 20, 20}, "自"),
    label("LABEL23", {155, 110, 55, 20}, "日　　至"),
    label("LABEL24", {235, 110, 20, 20}, "月"),
    label("LABEL25", {280, 110, 20, 20}, "日"),
    fkey("PF8", Key::F8, {205, 395, 130, 30}, "前画面 [PF8]"),
    fkey("PF9", Key::F9, {350, 395, 130, 30}, "次画面 [PF9]"),
    fkey("PF12", Key::F12, {495, 395, 130, 30}, "終了 [F12]"),

};
constexpr Row kBirthDate[] = {
    field("GBNENGO", {65, 330, 40, 20}, "XXXX"),
    field("GBIRTHYMD", {105, 330, 70, 20}, "ZZ/ZZ/ZZ").date(Date::ymd().era()),
    label("LABEL27", {15, 330, 50, 20}, "生年月日"),
};

FormDef blue_cover() {
  FormDef f(screen("HRB160A", "青色申告決算書（不動産）", {0, 0, 643, 473}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12));
  f.add(kParticulars).add(kAdviser);
  f.add(label("LABEL18", {135, 30, 195, 20}, "年分青色申告決算書　（不動産用）"));
  f.add(kPeriod);
  return f;
}

FormDef income_cover() {
  FormDef f(screen("HRB160L", "収支内訳書（不動産）", {0, 0, 643, 473}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12));
  f.add(kParticulars).add(kBirthDate).add(kAdviser);
  f.add(label("LABEL18", {135, 30, 195, 20}, "年分収支内訳書　（不動産用）"));
  f.add(kPeriod);
  return f;
}

constexpr statements::CoverText kTexts[] = {
    {"GNENGO", R::KA_NENGO}, {"GSNENGO", R::KA_SNENGO}, {"GADR1", R::KA_ADR1},       {"GADR2", R::KA_ADR2},
    {"GSYOKU", R::KA_SYOKU}, {"GKANA", R::KA_KANA},     {"GNAME", R::KA_NAME},       {"GTEL", R::KA_TEL},
    {"GZEIADR", R::KA_ZEIADR}, {"GZEINAME", R::KA_ZEINAME}, {"GZEITEL", R::KA_ZEITEL},
};
constexpr statements::CoverNumber kNumbers[] = {
    {"GNENDO", R::KA_NENDO}, {"GSAKUSEIBI", R::KA_SAKUSEIBI}, {"GJMM", R::KA_JMM},
    {"GJDD", R::KA_JDD},     {"GIMM", R::KA_IMM},             {"GIDD", R::KA_IDD},
};
constexpr statements::CoverText kIncomeTexts[] = {
    {"GNENGO", R::KA_NENGO}, {"GSNENGO", R::KA_SNENGO}, {"GADR1", R::KA_ADR1},       {"GADR2", R::KA_ADR2},
    {"GSYOKU", R::KA_SYOKU}, {"GKANA", R::KA_KANA},     {"GNAME", R::KA_NAME},       {"GTEL", R::KA_TEL},
    {"GBNENGO", R::KA_BNENGO}, {"GZEIADR", R::KA_ZEIADR}, {"GZEINAME", R::KA_ZEINAME}, {"GZEITEL", R::KA_ZEITEL},
};
constexpr statements::CoverNumber kIncomeNumbers[] = {
    {"GNENDO", R::KA_NENDO}, {"GSAKUSEIBI", R::KA_SAKUSEIBI}, {"GJMM", R::KA_JMM}, {"GJDD", R::KA_JDD},
    {"GIMM", R::KA_IMM},     {"GIDD", R::KA_IDD},             {"GBIRTHYMD", R::KA_BIRTHYMD},
};

// How the two covers differ.
struct CoverSetup {
  FormDef (*form)();
  std::span<const statements::CoverText> texts;
  std::span<const statements::CoverNumber> numbers;
  bool income = false;   // birth date in the walk, Enter round from the adviser
};
constexpr CoverSetup kBlue{blue_cover, kTexts, kNumbers, false};
constexpr CoverSetup kIncome{income_cover, kIncomeTexts, kIncomeNumbers, true};

}  // namespace

class Cover : public Page {
 public:
  Cover(Runtime& rt, const CoverSetup& setup)
      : Page(rt, setup.form(), {.first_field = {"GNENGO"}, .save_on_close = true}), setup_(setup) {
    statements::declare_cover(*this, setup_.texts, setup_.numbers);
    // Enter only moves on, from the era to the adviser's telephone: there the blue cover does
    // nothing, the income-and-expense cover goes round to the era.
    walk_.field("GNENGO").field("GNENDO").field("GSNENGO").field("GSAKUSEIBI").field("GJMM").field("GJDD")
        .field("GIMM").field("GIDD").field("GNAME").field("GKANA").field("GADR1").field("GADR2")
        .field("GSYOKU").field("GTEL");
    if (setup.income) walk_.field("GBNENGO").field("GBIRTHYMD");
    walk_.field("GZEIADR").field("GZEINAME").field("GZEITEL");
    if (!setup.income) walk_.own("GZEITEL");
    walk_.bind(*this, {}, {});
    // The preparation date and the birth date in the eras named beside them; the period typed in
    // parts is checked whole, as its days are left and at the page keys.
    common::date_years_beside(*this, "GSAKUSEIBI", "GSNENGO");
    statements::statement_year_field(*this, "GNENDO", "GNENGO");
    if (setup.income) common::date_years_beside(*this, "GBIRTHYMD", "GBNENGO");
    date_in_parts({}, "GJMM", "GJDD", statements::kPageKeys);
    date_in_parts({}, "GIMM", "GIDD", statements::kPageKeys);
  }

 private:
  void scrdisplay() override { statements::show_cover(*this, record(), setup_.texts, setup_.numbers); }

  void opened(statements::Opened how) override {
    if (how != statements::Opened::Created && how != statements::Opened::Reinitialised) return;
    if (!statements::propose_cover(*this, {.trade_name = {}, .name = "GNAME", .address1 = "GADR1", .address2 = "GADR2",
                                      .from_month = "GJMM", .from_day = "GJDD", .to_month = "GIMM", .to_day = "GIDD",
                                      .era = "GNENGO", .prepared_era = "GSNENGO", .statement_year = "GNENDO",
                                      .prepared = "GSAKUSEIBI"}))
      give_up();
  }

  // Stored as typed: texts cut to their fields, numbers to their digits; nothing is checked.
  void store() override { statements::store_cover(*this, record(), setup_.texts, setup_.numbers); }

  const CoverSetup& setup_;
  statements::EnterWalk walk_;
};

class HRB160A : public Cover {
 public:
  explicit HRB160A(Runtime& rt) : Cover(rt, kBlue) {}
};

class HRB160L : public Cover {
 public:
  explicit HRB160L(Runtime& rt) : Cover(rt, kIncome) {}
};

HRB160_PAGE(HRB160A);
HRB160_PAGE(HRB160L);

}  // namespace hrb::hrb160

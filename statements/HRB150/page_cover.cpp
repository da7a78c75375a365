// HRB150A, the cover of both general statements (hub screens 1 and 15): the 23 particulars of
// record "1".  Right after the frame created or re-initialised the record, the page proposes the
// company's particulars, the era, the statement year, today and the period 01/01-12/31; the
// proposals stand on the page only, and reach the record with the save of a page key.
#include "common/era.h"
#include "runtime/form/control.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/page2_rules.h"
#include "statements/common/cover.h"
#include "statements/common/enter_walk.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

constexpr Row kCover[] = {
    screen("HRB150A", "青色申告決算書・収支内訳書（一般）", {0, 0, 801, 548}).fit(FitClass::Class1).font("ＭＳ ゴシック", 14),
    label("LABEL3", {45, 225, 50, 50}, "住所"),
    label("LABEL4", {45, 165, 50, 25}, "氏名"),
    label("LABEL5", {45, 350, 80, 25}, "業種名"),
    label("LABEL6", {45, 375, 80, 25}, "加入団体名"),
    label("LABEL8", {385, 350, 60, 75}, "依頼税\r\n理士等"),
    label("LABEL9", {445, 350, 55, 25}, "所在地"),
    label("LABEL10", {445, 375, 55, 25}, "氏　名"),
    label("LABEL11", {45, 400, 80, 25}, "電　話"),
    fkey("PF9", Key::F9, {305, 490, 130, 25}, "次画面 [F9]"),
    fkey("PF12", Key::F12, {615, 485, 130, 25}, "終了 [F12]"),
    label("LABEL14", {45, 190, 50, 25}, "ﾌﾘｶﾞﾅ"),
    label("LABEL16", {444, 400, 56, 25}, "電話番号"),
    label("LABEL17", {45, 30, 50, 25}, "ﾀｲﾄﾙ"),
    label("LABEL18", {175, 30, 292, 25}, "年分青色申告決算書・収支内訳書　（一般）"),
    label("LABEL19", {45, 70, 50, 25}, "作成日"),
    label("LABEL20", {45, 120, 50, 25}, "期間"),
    label("LABEL21", {150, 120, 20, 20}, "月"),
    label("LABEL22", {105, 120, 20, 20}, "自"),
    label("LABEL23", {210, 120, 56, 25}, "日　　至"),
    label("LABEL24", {295, 120, 20, 25}, "月"),
    label("LABEL25", {340, 120, 20, 25}, "日"),
    label("LABEL26", {45, 440, 80, 25}, "屋　号"),
    label("LABEL27", {45, 305, 80, 25}, "生年月日"),
    label("LABEL28", {230, 305, 25, 25}, "年"),
    label("LABEL29", {285, 305, 25, 25}, "月"),
    label("LABEL30", {340, 305, 25, 25}, "日"),
    fkey("PF8", Key::F8, {160, 490, 130, 25}, "前画面 [F8]"),
    field("GNENGOU", {100, 30, 40, 25}, "XXXX"),
    field("GNENDO", {140, 30, 30, 25}, "Z9").date(Date::year().era()),
    field("GSAKNENGO", {100, 70, 40, 25}, "XXXX"),
    field("GSAKUSEIBI", {140, 70, 70, 25}, "99/99/99").date(Date::ymd().era()),
    field("GKAISITUKI", {125, 120, 25, 25}, "Z9").date(Date::month()),
    field("GKAISIBI", {180, 120, 25, 25}, "Z9").date(Date::day()),
    field("GOWARITUKI", {270, 120, 25, 25}, "Z9").date(Date::month()),
    field("GOWARIBI", {315, 120, 25, 25}, "Z9").date(Date::day()),
    field("GNAME", {100, 165, 265, 25}, "X(36)"),
    field("GKANA", {100, 190, 150, 25}, "X(20)"),
    field("GADR1", {100, 225, 290, 25}, "X(40)"),
    field("GADR2", {100, 250, 290, 25}, "X(40)"),
    field("BSDNENGO", {145, 305, 45, 25}, "XXXX"),
    field("BSDYY", {200, 305, 30, 25}, "Z9").date(Date::year().era()),
    field("BSDMM", {255, 305, 30, 25}, "Z9").date(Date::month()),
    field("BSDDD", {310, 305, 26, 25}, "Z9").date(Date::day()),
    field("GGYOUSYU", {130, 350, 105, 25}, "X(14)"),
    field("GDANTAI", {130, 375, 90, 25}, "X(12)"),
    field("GTEL", {130, 400, 125, 25}, "X(16)"),
    field("GYAGO", {130, 440, 240, 25}, "X(40)"),
    field("GZEIADR", {500, 350, 125, 25}, "X(16)"),
    field("GZEINAME", {500, 375, 125, 25}, "X(16)"),
    field("GZEITEL", {500, 400, 125, 25}, "X(16)"),
};

constexpr statements::CoverText kTexts[] = {
    {"GNENGOU", DKA::KA_NENGOU},   {"GSAKNENGO", DKA::KA_SAKNENGO}, {"GADR1", DKA::KA_ADR1},
    {"GADR2", DKA::KA_ADR2},       {"GKANA", DKA::KA_KANA},         {"GNAME", DKA::KA_NAME},
    {"GGYOUSYU", DKA::KA_GYOUSYU}, {"GDANTAI", DKA::KA_DANTAI},     {"GYAGO", DKA::KA_YAGO},
    {"GTEL", DKA::KA_TEL},         {"GZEIADR", DKA::KA_ZEIADR},     {"GZEINAME", DKA::KA_ZEINAME},
    {"GZEITEL", DKA::KA_ZEITEL},   {"BSDNENGO", DKA::KA_BSDNENGO},
};
constexpr statements::CoverNumber kNumbers[] = {
    {"GNENDO", DKA::KA_NENDO},         {"GSAKUSEIBI", DKA::KA_SAKUSEIBI}, {"GKAISITUKI", DKA::KA_KAISITUKI},
    {"GKAISIBI", DKA::KA_KAISIBI},     {"GOWARITUKI", DKA::KA_OWARITUKI}, {"GOWARIBI", DKA::KA_OWARIBI},
    {"BSDYY", DKA::KA_BSDYY},          {"BSDMM", DKA::KA_BSDMM},          {"BSDDD", DKA::KA_BSDDD},
};

}  // namespace

class HRB150A : public Page {
 public:
  explicit HRB150A(Runtime& rt) : Page(rt, FormDef(kCover), {.first_field = {"GNENGOU"}}) {
    statements::declare_cover(*this, kTexts, kNumbers);
    // Enter only moves on, round the page from the name to the period and back.
    walk_.field("GNAME").field("GKANA").field("GADR1").field("GADR2").field("BSDNENGO").field("BSDYY")
        .field("BSDMM").field("BSDDD").field("GGYOUSYU").field("GDANTAI").field("GTEL").field("GYAGO")
        .field("GZEIADR").field("GZEINAME").field("GZEITEL").field("GNENGOU").field("GNENDO")
        .field("GSAKNENGO").field("GSAKUSEIBI").field("GKAISITUKI").field("GKAISIBI").field("GOWARITUKI")
        .field("GOWARIBI");
    walk_.bind(*this, {}, {});
    on("HRB150A-CLOSECHILD", [] {});
    // The preparation date and the birth date in the eras named beside them; the period and the
    // birth date typed in parts are checked whole, as their days are left and at the page keys.
    common::date_years_beside(*this, "GSAKUSEIBI", "GSAKNENGO");
    statements::statement_year_field(*this, "GNENDO", "GNENGOU");
    common::date_years_beside(*this, "BSDYY", "BSDNENGO");
    date_in_parts({}, "GKAISITUKI", "GKAISIBI", statements::kPageKeys);
    date_in_parts({}, "GOWARITUKI", "GOWARIBI", statements::kPageKeys);
    date_in_parts("BSDYY", "BSDMM", "BSDDD", statements::kPageKeys);
  }

 private:
  void scrdisplay() override { statements::show_cover(*this, record(), kTexts, kNumbers); }

  void opened(statements::Opened how) override {
    if (how != statements::Opened::Created && how != statements::Opened::Reinitialised) return;
    if (!statements::propose_cover(*this, {.trade_name = "GYAGO", .name = "GNAME", .address1 = "GADR1", .address2 = "GADR2",
                                      .from_month = "GKAISITUKI", .from_day = "GKAISIBI", .to_month = "GOWARITUKI",
                                      .to_day = "GOWARIBI", .era = "GNENGOU", .prepared_era = "GSAKNENGO",
                                      .statement_year = "GNENDO", .prepared = "GSAKUSEIBI"}))
      give_up();
  }

  // The cover is stored as typed: texts cut to their fields, numbers to their digits.
  void store() override { statements::store_cover(*this, record(), kTexts, kNumbers); }

  statements::EnterWalk walk_;
};

HRB150_PAGE(HRB150A);

}  // namespace hrb::hrb150

// HRB170A, the cover of both farm statements (hub screens 1 and 17, one page with one title for
// both): the 18 particulars of record "1".  Right after the frame created or re-initialised the
// record, the page proposes the company's name, address and era, the statement year, today and
// the period 01/01-12/31 (the farm name is not proposed); the proposals stand on the page only,
// and reach the record with the save of a page key.  Enter moves round the page from the title
// row through the period, where an empty month or day becomes its default, to the adviser.  A
// period or preparation date that is not a day of the calendar is told and not stored.
#include <string>

#include "common/era.h"
#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB170/page.h"
#include "statements/common/cover.h"
#include "statements/common/enter_walk.h"

namespace hrb::hrb170 {
namespace {

using namespace form;
using R = DKA170;

constexpr std::string_view kFace = "ＭＳ Ｐゴシック";

constexpr Row kCover[] = {
    screen("HRB170A", "青色申告決算書、収支内訳書（農業）", {0, 0, 640, 460}).fit(FitClass::Class1).font(kFace, 12),
    label("LABEL3", {15, 230, 45, 40}, "住所"),
    label("LABEL4", {15, 175, 45, 20}, "氏名"),
    label("LABEL5", {15, 290, 50, 20}, "業種名"),
    label("LABEL6", {15, 310, 50, 20}, "農園名"),
    label("LABEL8", {250, 290, 50, 60}, "依頼税\r\n理士等"),
    label("LABEL9", {300, 290, 55, 20}, "所在地"),
    label("LABEL10", {300, 310, 55, 20}, "氏　名"),
    label("LABEL11", {15, 330, 50, 20}, "電　話"),
    label("LABEL14", {15, 195, 45, 20}, "ﾌﾘｶﾞﾅ"),
    label("LABEL16", {300, 330, 55, 20}, "電話番号"),
    label("LABEL17", {15, 60, 45, 20}, "ﾀｲﾄﾙ"),
    label("LABEL18", {135, 60, 195, 20}, "年分青色申告決算書　（農業所得用）"),
    label("LABEL19", {15, 100, 45, 20}, "作成日"),
    label("LABEL20", {15, 140, 45, 20}, "期間"),
    label("LABEL21", {110, 140, 20, 20}, "月"),
    label("LABEL22", {65, 140, 20, 20}, "自"),
    label("LABEL23", {155, 140, 55, 20}, "日　　至"),
    label("LABEL24", {235, 140, 20, 20}, "月"),
    label("LABEL25", {280, 140, 20, 20}, "日"),
    field("GSAKUSEIBI", {100, 100, 70, 20}, "99/99/99").date(Date::ymd().era()),
    field("GKAISITUKI", {85, 140, 25, 20}, "Z9").date(Date::month()),
    field("GKAISIBI", {130, 140, 25, 20}, "Z9").date(Date::day()),
    field("GOWARITUKI", {210, 140, 25, 20}, "Z9").date(Date::month()),
    field("GOWARIBI", {255, 140, 25, 20}, "Z9").date(Date::day()),
    field("GNAME", {60, 175, 237, 20}, "X(36)").font_size(13),
    field("GKANA", {60, 195, 150, 20}, "X(20)"),
    field("GADR1", {60, 230, 272, 20}, "X(40)").font_size(13),
    field("GADR2", {60, 250, 272, 20}, "X(40)").font_size(13),
    field("GGYOUSYU", {65, 290, 113, 20}, "X(16)").font_size(13),
    field("GYAGOU", {65, 310, 113, 20}, "X(16)").font_size(13),
    field("GTEL", {65, 330, 113, 20}, "X(16)").font_size(14),
    field("GZEIADR", {355, 290, 113, 20}, "X(16)").font_size(13),
    field("GZEINAME", {355, 310, 113, 20}, "X(16)").font_size(13),
    field("GZEITEL", {355, 330, 113, 20}, "X(16)").font_size(14),
    field("GNENGOU", {60, 60, 40, 20}, "XXXX"),
    field("GNENDO", {100, 60, 30, 20}, "Z9").date(Date::year().era()),
    fkey("PF8", Key::F8, {170, 390, 110, 30}, "前画面　[F8]"),
    fkey("PF9", Key::F9, {310, 390, 110, 30}, "次画面 [F9]"),
    fkey("PF12", Key::F12, {490, 390, 110, 30}, "終了 [F12]"),
    field("GSAKNENGO", {60, 100, 40, 20}, "XXXX"),
};

constexpr statements::CoverText kTexts[] = {
    {"GNENGOU", R::KA_NENGOU},   {"GSAKNENGO", R::KA_SAKUSEI_NENGOU}, {"GADR1", R::KA_ADDR1},
    {"GADR2", R::KA_ADDR2},      {"GKANA", R::KA_KANA},               {"GNAME", R::KA_NAME},
    {"GGYOUSYU", R::KA_GYOUSYU}, {"GYAGOU", R::KA_YAGOU},             {"GTEL", R::KA_TEL},
    {"GZEIADR", R::KA_ZEI_ADDR}, {"GZEINAME", R::KA_ZEI_NAME},        {"GZEITEL", R::KA_ZEI_TEL},
};
constexpr statements::CoverNumber kNumbers[] = {
    {"GNENDO", R::KA_NENDO},         {"GSAKUSEIBI", R::KA_SAKUSEIBI}, {"GKAISITUKI", R::KA_KAISI_MM},
    {"GKAISIBI", R::KA_KAISI_DD},    {"GOWARITUKI", R::KA_OWARI_MM},  {"GOWARIBI", R::KA_OWARI_DD},
};

// The period's fields: Enter puts the default into an empty one.
struct PeriodField {
  std::string_view month, day;
  int default_month, default_day;
};
constexpr PeriodField kFrom{"GKAISITUKI", "GKAISIBI", 1, 1};
constexpr PeriodField kTo{"GOWARITUKI", "GOWARIBI", 12, 31};

}  // namespace

class HRB170A : public Page {
 public:
  explicit HRB170A(Runtime& rt) : Page(rt, FormDef(kCover), {.first_field = {"GNENGOU"}}) {
    statements::declare_cover(*this, kTexts, kNumbers);
    walk_.field("GNENGOU").field("GNENDO").field("GSAKNENGO").field("GSAKUSEIBI");
    for (const PeriodField* p : {&kFrom, &kTo}) walk_.field(p->month).field(p->day);
    walk_.field("GNAME").field("GKANA").field("GADR1").field("GADR2").field("GGYOUSYU").field("GYAGOU")
        .field("GTEL").field("GZEIADR").field("GZEINAME").field("GZEITEL");
    for (const PeriodField* p : {&kFrom, &kTo}) {
      own_default(p->month, p->default_month);
      own_default(p->day, p->default_day);
    }
    walk_.bind(*this, {}, {});
    // The preparation date in the era named beside it; the period typed in parts is checked
    // whole, as its days are left and at the page keys.
    common::date_years_beside(*this, "GSAKUSEIBI", "GSAKNENGO");
    statements::statement_year_field(*this, "GNENDO", "GNENGOU");
    for (const PeriodField* p : {&kFrom, &kTo}) date_in_parts({}, p->month, p->day, statements::kPageKeys);
  }

 private:
  void own_default(std::string_view name, int value) {
    walk_.own(name);
    on(std::string(name) + "-RETURN", [this, name, value] {
      Control& c = field(name);
      if (c.value().to_int() == 0) c.set_value(value);
      walk_.advance(*this, {std::string(name), 0});
    });
  }

  void scrdisplay() override { statements::show_cover(*this, record(), kTexts, kNumbers); }

  void opened(statements::Opened how) override {
    if (how != statements::Opened::Created && how != statements::Opened::Reinitialised) return;
    if (!statements::propose_cover(*this, {.trade_name = {}, .name = "GNAME", .address1 = "GADR1", .address2 = "GADR2",
                                      .from_month = "GKAISITUKI", .from_day = "GKAISIBI", .to_month = "GOWARITUKI",
                                      .to_day = "GOWARIBI", .era = "GNENGOU", .prepared_era = "GSAKNENGO",
                                      .statement_year = "GNENDO", .prepared = "GSAKUSEIBI"}))
      give_up();
  }

  // The particulars as typed, texts cut on a character to their fields.  A period that names no
  // day, a month of it without its day or a day without its month, is told by the rule the run
  // time checks it by as its day is left and at the page keys (the preparation date is checked in
  // its era as it is typed), the part to mend shown and nothing stored.
  void store() override {
    if (refuse_dates_in_parts()) return refuse();
    statements::store_cover(*this, record(), kTexts, kNumbers);
  }

  statements::EnterWalk walk_;
};

HRB170_PAGE(HRB170A);

}  // namespace hrb::hrb170

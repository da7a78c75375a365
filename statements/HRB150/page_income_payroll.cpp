// Page 19 of the general statements hub, HRB150R: the wages schedule of the income-and-expense
// statement.  Rows 1-7 are the owner, two family members and four employees; row 8 the others,
// their number and amounts.  Only the employees and the others carry amounts: the amount cells
// of rows 1-3 are shown and never typed, filled, saved or counted.  Enter walks the rows as
// typed; Enter in an amount brings its column's total up to date first.  Saved with
// "損益計算書に転記" ticked, the stored wages of rows 4-8 replace the income-and-expense line that
// the aggregation parameters give account 701, and the statement is totalled again.  Row 1's
// name and relationship are no field of the page: they stay as stored.
#include <string>

#include "runtime/text/text.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/page_income_payroll_form.h"
#include "statements/HRB150/page_schedule.h"

namespace hrb::hrb150 {
namespace {

using namespace form;
using namespace page_r;

constexpr int kOthers = 8;

class HRB150R : public Page {
 public:
  explicit HRB150R(Runtime& rt) : Page(rt, FormDef(kForm), {.first_field = {"GSEX1"}}) {
    for (int r = 1; r <= kPersons; ++r) {
      if (r >= 2) walk_.field(kName[r - 1]);
      walk_.field(kSex[r - 1]);
      if (r == 2 || r == 3) walk_.field(kZoku[r - 1]);
      walk_.field(kAge[r - 1]).field(kJobA[r - 1]).field(kJobB[r - 1]).field(kFrom[r - 1]).field(kTo[r - 1]);
      walk_.field(kPayF[r - 1]).field(kBonusF[r - 1]).field(kTaxF[r - 1]);
    }
    walk_.field("GKENSU").field(kPayF[7]).field(kBonusF[7]).field(kTaxF[7]);
    // Enter in an amount refreshes that column's total only: the others stay as last shown.
    for (int r = kFirstEmployee; r <= kOthers; ++r) {
      own_amount(kPayF[r - 1], [this] { keisan1(); });
      own_amount(kBonusF[r - 1], [this] { keisan2(); });
      own_amount(kTaxF[r - 1], [this] { keisan3(); });
    }
    walk_.bind(*this, {}, {});
    for (int r = 1; r <= kPersons; ++r) {
      const auto i = static_cast<std::size_t>(r - 1);
      if (r >= 2) stores_into(kName[i], 0, DKA::KA_SK_NAME);
      if (r == 2 || r == 3) stores_into(kZoku[i], 0, DKA::KA_SK_ZOKUGARA);
      stores_into({{kSex[i], DKA::KA_SK_SEIBETU},   {kAge[i], DKA::KA_SK_AGE},     {kJobA[i], DKA::KA_SK_SYOKUMU1},
                   {kJobB[i], DKA::KA_SK_SYOKUMU2}, {kFrom[i], DKA::KA_SK_KIKANA}, {kTo[i], DKA::KA_SK_KIKANB}});
      if (r >= kFirstEmployee)
        stores_into({{kPayF[i], DKA::KA_SK_KYUYO}, {kBonusF[i], DKA::KA_SK_SYOYO}, {kTaxF[i], DKA::KA_SK_GENSEN}});
    }
    stores_into({{"GKENSU", DKA::KA_SK_NINZU}, {kPayF[7], DKA::KA_SK_SONOTA_KYUYO}, {kBonusF[7], DKA::KA_SK_SONOTA_SYOYO},
                 {kTaxF[7], DKA::KA_SK_SONOTA_GENSEN}});
  }

 private:
  void own_amount(std::string_view name, std::function<void()> keisan) {
    walk_.own(name);
    on(std::string(name) + "-RETURN", std::function<void()>([this, name, keisan] {
         keisan();
         walk_.advance(*this, {std::string(name)});
       }));
  }

  void scrdisplay() override {
    const DKA::Rec& ka = record();
    for (int r = 1; r <= kPersons; ++r) {
      if (r >= 2) field(kName[r - 1]).set_text(ka.get(DKA::KA_SK_NAME.at(r)));
      field(kSex[r - 1]).set_text(ka.get(DKA::KA_SK_SEIBETU.at(r)));
      if (r == 2 || r == 3) field(kZoku[r - 1]).set_text(ka.get(DKA::KA_SK_ZOKUGARA.at(r)));
      field(kAge[r - 1]).set_value(ka.get(DKA::KA_SK_AGE.at(r)));
      field(kJobA[r - 1]).set_text(ka.get(DKA::KA_SK_SYOKUMU1.at(r)));
      field(kJobB[r - 1]).set_text(ka.get(DKA::KA_SK_SYOKUMU2.at(r)));
      field(kFrom[r - 1]).set_value(ka.get(DKA::KA_SK_KIKANA.at(r)));
      field(kTo[r - 1]).set_value(ka.get(DKA::KA_SK_KIKANB.at(r)));
      if (r < kFirstEmployee) continue;
      field(kPayF[r - 1]).set_value(ka.get(DKA::KA_SK_KYUYO.at(r)));
      field(kBonusF[r - 1]).set_value(ka.get(DKA::KA_SK_SYOYO.at(r)));
      field(kTaxF[r - 1]).set_value(ka.get(DKA::KA_SK_GENSEN.at(r)));
    }
    field("GKENSU").set_value(ka.get(DKA::KA_SK_NINZU));
    field(kPayF[7]).set_value(ka.get(DKA::KA_SK_SONOTA_KYUYO));
    field(kBonusF[7]).set_value(ka.get(DKA::KA_SK_SONOTA_SYOYO));
    field(kTaxF[7]).set_value(ka.get(DKA::KA_SK_SONOTA_GENSEN));
    keisan1();
    keisan2();
    keisan3();
  }

  // The column totals of rows 4-8 as typed.
  void keisan1() { field("GKYUYOG").set_value(screen_total(*this, "GKYUYO#", kFirstEmployee, kOthers)); }
  void keisan2() { field("GSYOYOG").set_value(screen_total(*this, "GSYOYO#", kFirstEmployee, kOthers)); }
  void keisan3() { field("GGENG").set_value(screen_total(*this, "GGEN#", kFirstEmployee, kOthers)); }

  // The name keeps its 18 bytes on the page and two spaces after them in the record.
  void store() override {
    DKA::Rec& ka = record();
    for (int r = 1; r <= kPersons; ++r) {
      if (r >= 2) ka.set(DKA::KA_SK_NAME.at(r), field(kName[r - 1]).text(18));
      ka.set(DKA::KA_SK_SEIBETU.at(r), field(kSex[r - 1]).text(DKA::KA_SK_SEIBETU.len));
      if (r == 2 || r == 3) ka.set(DKA::KA_SK_ZOKUGARA.at(r), field(kZoku[r - 1]).text(DKA::KA_SK_ZOKUGARA.len));
      ka.set(DKA::KA_SK_AGE.at(r), field(kAge[r - 1]).value().to_int());
      ka.set(DKA::KA_SK_SYOKUMU1.at(r), field(kJobA[r - 1]).text(DKA::KA_SK_SYOKUMU1.len));
      ka.set(DKA::KA_SK_SYOKUMU2.at(r), field(kJobB[r - 1]).text(DKA::KA_SK_SYOKUMU2.len));
      ka.set(DKA::KA_SK_KIKANA.at(r), field(kFrom[r - 1]).value().to_int());
      ka.set(DKA::KA_SK_KIKANB.at(r), field(kTo[r - 1]).value().to_int());
      if (r < kFirstEmployee) continue;
      ka.set(DKA::KA_SK_KYUYO.at(r), field(kPayF[r - 1]).value().to_int());
      ka.set(DKA::KA_SK_SYOYO.at(r), field(kBonusF[r - 1]).value().to_int());
      ka.set(DKA::KA_SK_GENSEN.at(r), field(kTaxF[r - 1]).value().to_int());
    }
    ka.set(DKA::KA_SK_NINZU, field("GKENSU").value().to_int());
    ka.set(DKA::KA_SK_SONOTA_KYUYO, field(kPayF[7]).value().to_int());
    ka.set(DKA::KA_SK_SONOTA_SYOYO, field(kBonusF[7]).value().to_int());
    ka.set(DKA::KA_SK_SONOTA_GENSEN, field(kTaxF[7]).value().to_int());
  }

  void transfer() override {
    if (!check("CHECK1").checked()) return;
    const Transfer wages[] = {
        {Statement::Income, 701, 0, stored_sum(record(), DKA::KA_SK_KYUYO, kFirstEmployee, {DKA::KA_SK_SONOTA_KYUYO}),
         sj("給与賃金のパラメタが誤っているので転記できません！")}};
    transfer_schedule_total(*this, record(), wages);
  }

  statements::EnterWalk walk_;
};

}  // namespace

HRB150_PAGE(HRB150R);

}  // namespace hrb::hrb150

// Page 19 of the general statements hub, HRB150R: the wages schedule of the income-and-expense
// statement.  Rows 1-7 are the owner, two family members and four employees; row 8 the others,
// their number and amounts.  Only the employees and the others carry amounts: the amount cells
// of rows 1-3 are shown and never typed, filled, saved or counted.  Enter walks the rows as
// typed; Enter in an amount brings its column's total up to date first.  Saved with
// "損益計算書に転記" ticked, the stored wages of rows 4-8 replace the income-and-expense line that
// the aggregation parameters give account 701, and the statement is totalled again; a refused
// transfer (a line too wide too) is told and the rows are saved all the same.  Row 1's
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

// Row r's fields, entry r of the record's tables: every person's; the name of rows 2-7, kept in 18
// bytes with two blanks after them; the relationship of rows 2 and 3; the employees' amounts.  Row
// 8, the others, has a count and amounts of its own.
constexpr Binding kPerson[] = {{"GSEX#", DKA::KA_SK_SEIBETU},   {"GAGE#", DKA::KA_SK_AGE},   {"GSYOKUA#", DKA::KA_SK_SYOKUMU1},
                               {"GSYOKUB#", DKA::KA_SK_SYOKUMU2}, {"GFROM#", DKA::KA_SK_KIKANA}, {"GTO#", DKA::KA_SK_KIKANB}};
constexpr Binding kPersonName[] = {{"GNAME#", DKA::KA_SK_NAME, 0, first_bytes(18)}};
constexpr Binding kRelation[] = {{"GZOKU#", DKA::KA_SK_ZOKUGARA}};
constexpr Binding kAmounts[] = {{"GKYUYO#", DKA::KA_SK_KYUYO}, {"GSYOYO#", DKA::KA_SK_SYOYO}, {"GGEN#", DKA::KA_SK_GENSEN}};
constexpr Binding kOtherRow[] = {{"GKENSU", DKA::KA_SK_NINZU}, {kPayF[7], DKA::KA_SK_SONOTA_KYUYO},
                                 {kBonusF[7], DKA::KA_SK_SONOTA_SYOYO}, {kTaxF[7], DKA::KA_SK_SONOTA_GENSEN}};

// Each table with the row it is read for (0: the others' own fields).
template <class F>
void each_table(F f) {
  for (int r = 1; r <= kPersons; ++r) {
    if (r >= 2) f(kPersonName, r);
    f(kPerson, r);
    if (r == 2 || r == 3) f(kRelation, r);
    if (r >= kFirstEmployee) f(kAmounts, r);
  }
  f(kOtherRow, 0);
}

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
    each_table([this](std::span<const Binding> t, int r) { stores_into(t, r); });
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
    each_table([this](std::span<const Binding> t, int r) { show_fields(*this, t, record(), r); });
    keisan1();
    keisan2();
    keisan3();
  }

  // The column totals of rows 4-8 as typed.
  void keisan1() { field("GKYUYOG").set_value(screen_total(*this, "GKYUYO#", kFirstEmployee, kOthers)); }
  void keisan2() { field("GSYOYOG").set_value(screen_total(*this, "GSYOYO#", kFirstEmployee, kOthers)); }
  void keisan3() { field("GGENG").set_value(screen_total(*this, "GGEN#", kFirstEmployee, kOthers)); }

  void store() override {
    each_table([this](std::span<const Binding> t, int r) { take_fields(*this, t, record(), r); });
  }

  TransferResult transfer() override {
    if (!transfer_box_ticked()) return {};
    const Transfer wages[] = {
        {Statement::Income, 701, 0, stored_sum(record(), DKA::KA_SK_KYUYO, kFirstEmployee, {DKA::KA_SK_SONOTA_KYUYO}),
         sj("給与賃金のパラメタが誤っているので転記できません！")}};
    return hrb150::transfer(*this, record(), wages);
  }

  statements::EnterWalk walk_;
};

}  // namespace

HRB150_PAGE(HRB150R);

}  // namespace hrb::hrb150

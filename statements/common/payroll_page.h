// The payroll page of every statements hub, one program over a list of columns: the persons'
// rows (their text and small numbers, the two pay columns summed per row, the tax withheld),
// blocks of rows over the record's tables, an optional "その他 n 人分" row with its count, the
// column totals and the transfer of the pay.  HRB150F/HRB150G (general), HRB160H/HRB160I/HRB160O
// (real estate) and HRB170J/HRB170K/HRB170T (farm) are this program with their settings.
//
//   constexpr PayrollColumn kWorkers[] = {
//       {Kind::Text, "GNAME#", R::KA_K_NAME}, ...,
//       {Kind::Pay, "GGENKIN#", R::KA_K_KYUYO, "現金", "GGENKIN4"}, ...};
//   constexpr PayrollBlock kBlocks[] = {{1, 2, kWorkers, "GTOTAL#"}, {3, 1, kOthers, "GTOTAL#"}};
//   class HRB170J : public PayrollPage<hrb170::Page> { ... transfer_pay(pay) ... };
//
// What an Enter brings up to date is the setting's EnterTotals (below); all totals are shown
// whole, and count no number its record field cannot hold.  Enter in a number refuses one its
// record field cannot hold, naming an amount or the column ("日数が桁数を超えています"), and puts
// the field back as it was before, the focus kept.  The save stores the blocks' rows as they stand (texts cut on a
// character, padded) and no total; a number its field cannot hold stops it, the row and column
// named.  With "損益計算書に転記" ticked (unticked at every opening) the page's transfer_pay gets the
// stored rows' pay.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/files/record.h"
#include "runtime/form/definition.h"
#include "runtime/form/program.h"
#include "statements/common/enter_walk.h"
#include "statements/common/page_frame.h"

namespace hrb::statements {

// The column captions of a family employee's row (氏名 to 源泉徴収額) 35 pixels from the top, as
// the farm's and the real-estate hub's family-employee pages draw them.
inline constexpr form::Row kFamilyHeads[] = {
    form::label("LABEL64", {15, 35, 105, 20}, "氏　　名").align(form::Align::Center),
    form::label("LABEL65", {120, 35, 40, 20}, "続柄").align(form::Align::Center),
    form::label("LABEL66", {160, 35, 40, 20}, "年齢").align(form::Align::Center),
    form::label("LABEL67", {200, 35, 40, 20}, "月数").align(form::Align::Center),
    form::label("LABEL68", {240, 35, 80, 20}, "給与").align(form::Align::Center),
    form::label("LABEL69", {320, 35, 80, 20}, "賞与").align(form::Align::Center),
    form::label("LABEL70", {400, 35, 80, 20}, "合計").align(form::Align::Center),
    form::label("LABEL71", {480, 35, 80, 20}, "源泉徴収額").align(form::Align::Center),
};

// What going into a column's field (its EDIT) does to the page's hint (PayrollSetting::hint).
enum class HintOnEdit {
  Leave,   // nothing: the hint stays as it was
  Show,
  Hide,
};

struct PayrollColumn {
  enum class Kind {
    Text,          // text of the field's bytes
    Number,        // a whole number (age, months, days)
    Pay,           // an amount summed into the row's pay
    Withholding,   // an amount not in the pay
    Count,         // the others' count: one control, one field of its own (not a table)
  };
  Kind kind;
  std::string_view control;    // '#' or '##': one control a row (row_name); without: a control array
  files::FieldInfo field;      // element 1 of the record's table; its stride steps the rows
  std::string_view caption = {};   // UTF-8, named when a value does not fit
  std::string_view total = {};     // the control of the column's total, "" none
  int offset = 0;              // the control's row is the record's row + offset
  std::span<const std::string_view> words = {};   // Text: a lone full-width digit n becomes word n at Enter
  HintOnEdit hint = HintOnEdit::Leave;   // the page's hint as the user goes into this column
};

// Rows first..first + rows - 1 of the record's tables with the same columns (in a row's Enter order).
struct PayrollBlock {
  int first;
  int rows;
  std::span<const PayrollColumn> cols;
  std::string_view row_pay = {};   // the control of each row's pay, "" none
};

// Which totals an Enter brings up to date, in a field a total takes: an amount (a pay or
// withholding column) or a number of a column that has a total (the farm labour's days).
enum class EnterTotals {
  // Enter in a column that has a total: that total; Enter in a row's last pay column: each row's
  // pay and their total (the general pages).
  OwnColumn,
  // Every total of the page: each row's pay, every column total and the grand total (the farm
  // and real-estate pages).
  Every,
};

struct PayrollSetting {
  form::FormDef (*form)();
  PageControl first_field;
  std::span<const PayrollBlock> blocks;   // in the Enter order
  PageControl pay_total = {};             // the total of the rows' pay, {} none
  bool back_to_first = true;              // Enter in the last field: the first; else its row's first
  std::string_view hint = {};             // a control the columns' HintOnEdit show and hide
  EnterTotals totals = EnterTotals::OwnColumn;
  // The columns (by PayrollColumn::control) whose EDIT, raised as the user goes into one of their
  // fields, brings every total of the page up to date: an amount changed and left without Enter
  // is in the totals before the next field is typed into.
  std::span<const std::string_view> edit_totals = {};
};

// The working part of the page: display, totals, the walk and the store over the columns.
class PayrollTable {
 public:
  explicit PayrollTable(const PayrollSetting& s) : s_(s) {}

  // Binds every field's RETURN (and EDIT for the hint and the edit totals) in the page's constructor.
  void bind(form::Program& p);
  void show(form::Program& p, const char* rec);
  void keisan(form::Program& p);
  // False (told, the field focused) when a number does not fit its field.
  bool fits(form::Program& p);
  void store(form::Program& p, char* rec);
  // The stored rows' pay.
  std::int64_t pay(const char* rec) const;

 private:
  void enter(form::Program& p, const PayrollColumn& c, const WalkField& f);
  void show_total(form::Program& p, std::string_view total);
  void show_pay(form::Program& p);
  const PayrollColumn* last_pay(const PayrollColumn& of) const;

  const PayrollSetting& s_;
  EnterWalk walk_;
};

template <class Base>
class PayrollPage : public Base {
 public:
  PayrollPage(form::Runtime& rt, const PayrollSetting& s)
      : Base(rt, s.form(), {.first_field = s.first_field}), table_(s) {
    table_.bind(*this);
  }

 protected:
  // Transfers the stored rows' pay (CHECK1 ticked); the hub's transfer and its refusal rule.
  [[nodiscard]] virtual TransferResult transfer_pay(std::int64_t pay) = 0;

 private:
  void scrdisplay() override { table_.show(*this, this->record().data()); }
  void opened(Opened) override { this->check(kTransferBox).set_checked(false); }
  void store() override {
    if (!table_.fits(*this)) return this->refuse();
    table_.store(*this, this->record().data());
  }
  TransferResult transfer() override {
    if (!this->transfer_box_ticked()) return {};
    return transfer_pay(table_.pay(this->record().data()));
  }

  PayrollTable table_;
};

}  // namespace hrb::statements

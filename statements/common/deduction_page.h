// The blue-return special deduction page of every hub (Ｋ．青色申告特別控除の計算): the real-estate
// income ④ and the business income ⑤ typed into GGAK(1), GGAK(2), the deduction worked out for
// the case the box CHECK2 "貸借対照表添付" chooses: ticked, rows ⑥ ⑦ under the limit typed in
// TOKUGAK; else rows ⑧ ⑨ under 100,000 yen.  Enter in ⑤ works out the case's pair and puts the
// focus on its first row; Enter in that row (typed over or not) works out the second from it.
// The other pair is cleared.  A loss counts as 0, so the deduction never leaves 0 to the limit.
// The save first works out what Enter would have: the pair again when ④, ⑤, the limit or the
// case changed since the pair was last worked out or shown, else the second row again when its
// first was typed over; so a year typed and closed with a page key stores and prints its
// deduction.  It stores the six rows (the pair of the case not chosen as 0), lets the page
// transfer the deduction while CHECK1 is ticked (transfer_deduction) and, once the record is
// stored, keeps the limit in the company's hand-over file, which the hub's blue-return print
// reads.  A limit outside 0 to
// 990,000 or not in whole 10,000 yen is refused at Enter (and then nothing is worked out from
// it, at Enter or at the save).
//
//   constexpr form::Row kScreen = form::screen("HRB170M", "青色申告決算書（農業）", {599, 302, 360, 335}) ...;
//   class HRB170M : public statements::DeductionPage<Page> {
//    public:
//     explicit HRB170M(form::Runtime& rt)
//         : DeductionPage(rt, statements::deduction_form(kScreen, {.limit = 205, .boxes = 237, .keys = 265}),
//                         R::KA_TK_GAK) {}
//    private:
//     TransferResult transfer_deduction(std::int64_t d) override { ... }   // refuse(): nothing stored
//   };
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/file_ids.h"
#include "runtime/files/record.h"
#include "runtime/form/binding.h"
#include "runtime/form/control.h"
#include "runtime/form/definition.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "statements/common/amount_fields.h"
#include "statements/common/deduction_limit.h"
#include "statements/common/statement_file.h"
#include "statements/common/transfer.h"

namespace hrb::statements {

// The page's title and rows ④ to ⑨ (their captions and the six amounts GGAK(1) to GGAK(6)), the
// same on every hub's screen; a hub adds its screen, the limit, the boxes and the keys.
inline constexpr form::Row kDeductionRows[] = {
    form::label("LABEL63", {15, 15, 160, 20}, "Ｋ．青色申告特別控除の計算"),
    form::label("LABEL64", {15, 35, 195, 25}, "不動産所得の金額"),
    form::field("GGAK", {240, 35, 85, 25}, "----,---,---").array(6, 0, 25),
    form::label("LABEL65", {15, 60, 195, 25}, "青色申告特別控除前の事業所得の金額").font_size(11),
    form::label("LABEL66", {15, 85, 65, 50}, "貸借を添付して\r\n青色申告特別控\r\n除を受ける場合").font_size(9),
    form::label("LABEL67", {80, 85, 130, 25}, "特別控除限度額と④との\r\nいずれか少ない方の金額").font_size(9),
    form::label("LABEL68", {80, 110, 130, 25}, "青色申告特別控除額"),
    form::label("LABEL69", {15, 135, 65, 50}, "上 記 以 外\r\nの 場 合").font_size(9),
    form::label("LABEL70", {80, 135, 130, 25}, "１０万円と④との\r\nいずれかすくない方の金額").font_size(9),
    form::label("LABEL71", {80, 160, 130, 25}, "青色申告特別控除額"),
    form::label("LABEL72", {210, 35, 30, 25}, "④").align(form::Align::Center),
    form::label("LABEL73", {210, 60, 30, 25}, "⑤").align(form::Align::Center),
    form::label("LABEL74", {210, 85, 30, 25}, "⑥").align(form::Align::Center),
    form::label("LABEL75", {210, 110, 30, 25}, "⑦").align(form::Align::Center),
    form::label("LABEL76", {210, 135, 30, 25}, "⑧").align(form::Align::Center),
    form::label("LABEL77", {210, 160, 30, 25}, "⑨").align(form::Align::Center),
};

// Where a hub's screen puts what follows the rows, each at its top: the limit (its caption and
// the field TOKUGAK), the two boxes ("損益計算書に転記", ticked as the page opens, and "貸借対照表添付")
// and the three keys.
struct DeductionHeights {
  int limit, boxes, keys;
};

// The page's form: the hub's screen (`screen`), the rows every hub shows alike, then the limit,
// the boxes and the keys, declared once for every hub, at the heights the hub's screen gives them.
inline form::FormDef deduction_form(const form::Row& screen, DeductionHeights at) {
  form::FormDef f(screen);
  f.add(kDeductionRows);
  const form::Row rest[] = {
      form::fkey("PF9", form::Key::F9, {100, at.keys, 80, 30}, "次画面 [F9]"),
      form::fkey("PF8", form::Key::F8, {15, at.keys, 80, 30}, "前画面 [F8]"),
      form::fkey("PF12", form::Key::F12, {245, at.keys, 80, 30}, "終了[PF12]"),
      form::label("LABEL78", {23, at.limit, 217, 20}, "貸借添付時の青色申告特別控除限度額"),
      form::field("TOKUGAK", {240, at.limit, 85, 20}, "----,---,---"),
      form::check(kTransferBox, {16, at.boxes, 116, 15}, "損益計算書に転記").checked(),
      form::check("CHECK2", {140, at.boxes, 130, 15}, "貸借対照表添付"),
  };
  f.add(rest);
  return f;
}

// The limit the page takes (TOKUGAK), kept in the hand-over file (write_deduction_limit).
inline constexpr form::Binding kDeductionLimit[] = {{"TOKUGAK", HRB150EX::EX_TOKUGAK}};

// The limit without the balance sheet attached.
inline constexpr std::int64_t kDeductionWithoutBalanceSheet = 100'000;

// Row ⑥ (or ⑧): the lesser of the limit and the real-estate income ④; a loss counts as 0.
[[nodiscard]] constexpr std::int64_t deduction_first(std::int64_t real_estate_income, std::int64_t limit) {
  return std::min(std::max<std::int64_t>(real_estate_income, 0), limit);
}
// Row ⑦ (or ⑨): the lesser of the business income ⑤ and what the limit leaves after ⑥ (or ⑧);
// a loss counts as 0 and the result is never below 0, so the deduction lies within the limit.
[[nodiscard]] constexpr std::int64_t deduction_second(std::int64_t first, std::int64_t business_income,
                                                      std::int64_t limit) {
  const std::int64_t left = limit - std::max<std::int64_t>(first, 0);
  return std::max<std::int64_t>(std::min(std::max<std::int64_t>(business_income, 0), left), 0);
}

template <class Base>
class DeductionPage : public Base {
 public:
  // `rows`: the record's six amounts ④ to ⑨.
  DeductionPage(form::Runtime& rt, form::FormDef def, files::Packed rows)
      : Base(rt, std::move(def), {.first_field = {"GGAK", 1}}), rows_(rows) {
    // ④ and ⑤ as typed; ⑥ to ⑨ as the page works them out from them, the limit and the case.
    const form::Binding row[] = {{"GGAK", rows_}};
    this->stores_into(row, form::Rows{1, 2});
    this->works_out(row, form::Rows{3, 6});
    this->stores_into(kDeductionLimit);
    this->on("GGAK-RETURN", [this](int n) { ggak_return(n); });
    this->on(std::string(kDeductionLimit[0].control) + "-RETURN", [this] {
      if (limit_accepted()) this->field("GGAK", 1).set_focus();
    });
  }

 protected:
  // Transfers the deduction chosen (⑦ or ⑨, as stored) and gives what it did; a page whose save
  // a line too wide keeps back refuses it.
  [[nodiscard]] virtual TransferResult transfer_deduction(std::int64_t deduction) = 0;

  void scrdisplay() override {
    for (int i = 1; i <= 6; ++i) this->field("GGAK", i).set_value(this->record().get_int(rows_.at(i)));
  }

  // The limit saved for the company, and the case: with the balance sheet unless only ⑧ ⑨ hold
  // amounts.  The rows shown count as worked out from what the page shows.  A limit file that
  // could not be read is told and the page closes, storing nothing: the proposal shown in its
  // place would be stored over the limit saved.
  void opened(Opened) override {
    const files::Got<std::optional<std::int64_t>> saved = saved_deduction_limit(*this);
    if (!saved) {
      this->give_up();
      return;
    }
    limit_field().set_value(deduction_limit_in_use(*saved));
    const bool only_without = row(3) == 0 && row(4) == 0 && (row(5) != 0 || row(6) != 0);
    this->check("CHECK2").set_checked(!only_without);
    basis_ = current_basis();
  }

  // What Enter would have worked out, then the six rows, the pair of the case not chosen as 0.
  void store() override {
    const Basis now = current_basis();
    if (!now.attached || valid_deduction_limit(now.limit)) {
      if (!now.same_inputs(basis_))
        work_out_pair();
      else if (now.first != basis_.first)
        work_out_second(first_row());
    }
    const bool attached = now.attached;
    for (int i = 1; i <= 6; ++i) {
      const bool other_case = attached ? i >= 5 : (i == 3 || i == 4);
      this->record().set(rows_.at(i), other_case ? 0 : row(i));
    }
  }

  // The deduction when ticked.
  TransferResult transfer() override {
    if (!this->transfer_box_ticked()) return {};
    return transfer_deduction(this->record().get_int(rows_.at(this->check("CHECK2").checked() ? 4 : 6)));
  }

  // The limit into the hand-over file once the record is stored: a save refused, or one whose
  // store failed, leaves the limit saved before as it was.  A limit the page does not accept is
  // told after the transfer's messages (the rows are stored, the limit saved before stays), a
  // visit that transfers nothing too.
  void stored() override {
    if (!valid_deduction_limit(limit()))
      this->message_box(limit_message());
    else if (!write_deduction_limit(limit_path(), limit()))
      this->message_box(sj("特別控除限度額を保存出来ませんでした！"));
  }

 private:
  // What the pair shown was worked out from: ④, ⑤, the limit, the case, and the pair's first
  // row as it then stood.
  struct Basis {
    std::int64_t real_estate = 0, business = 0, limit = 0;
    bool attached = true;
    std::int64_t first = 0;
    bool same_inputs(const Basis& o) const {
      return real_estate == o.real_estate && business == o.business && attached == o.attached &&
             (!attached || limit == o.limit);
    }
  };

  std::int64_t row(int n) const { return amount(this->field("GGAK", n)); }
  form::Control& limit_field() const { return this->field(kDeductionLimit[0].control); }
  std::int64_t limit() const { return amount(limit_field()); }
  bool attached() const { return this->check("CHECK2").checked(); }
  int first_row() const { return attached() ? 3 : 5; }   // ⑥ or ⑧
  std::int64_t cap() const { return attached() ? limit() : kDeductionWithoutBalanceSheet; }

  Basis current_basis() const { return {row(1), row(2), limit(), attached(), row(first_row())}; }

  // ⑥ (or ⑧) from ④ and ⑦ (or ⑨) from it; the pair of the other case cleared.
  void work_out_pair() {
    const bool with = attached();
    this->field("GGAK", first_row()).set_value(deduction_first(row(1), cap()));
    for (int other : {with ? 5 : 3, with ? 6 : 4}) this->field("GGAK", other).set_value(0);
    work_out_second(first_row());
  }
  // ⑦ from ⑥ under the limit, or ⑨ from ⑧ under 100,000 yen, the first row as it stands; the
  // pair of the case chosen is then worked out from what the page shows.
  void work_out_second(int first) {
    const std::int64_t under = first == 3 ? limit() : kDeductionWithoutBalanceSheet;
    this->field("GGAK", first + 1).set_value(deduction_second(row(first), row(2), under));
    if (first == first_row()) basis_ = current_basis();
  }

  void ggak_return(int n) {
    // A limit typed over without Enter is checked before anything is worked out from it.
    if (((n == 2 && attached()) || n == 3) && !limit_accepted()) return;
    switch (n) {
      case 1: this->field("GGAK", 2).set_focus(); break;
      case 2:
        work_out_pair();
        this->field("GGAK", first_row()).set_focus();
        break;
      case 3:
      case 5:
        work_out_second(n);
        this->field("GGAK", n + 1).set_focus();
        break;
      default: break;   // ⑦ and ⑨: the focus stays
    }
  }

  bool limit_accepted() {
    if (valid_deduction_limit(limit())) return true;
    this->message_box(limit_message());
    limit_field().set_focus();
    return false;
  }

  static std::string limit_message() { return sj("限度額は99万円までの1万円単位で入力してください"); }
  static std::string limit_path() { return common::FileIds().path(kDeductionLimitId); }

  files::Packed rows_;
  Basis basis_;
};

}  // namespace hrb::statements

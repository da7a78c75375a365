#include "journal/slip/slip_screen.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "accounts/common/accounts.h"
#include "common/calendar.h"
#include "common/changed_since_loaded.h"
#include "common/era.h"
#include "common/failure_text.h"
#include "common/records/cmk.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/hrb010_common_external_work.h"
#include "common/records/hrb020_common_external_work.h"
#include "common/records/hrb020_kubun_external_work.h"
#include "common/records/jrdict_common_area.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/records/pinnote_interface.h"
#include "common/records/tekiyouhyouji_common_area.h"
#include "common/records/zeikbn_common_area.h"
#include "common/records/jrfind_common_area.h"
#include "common/records/scms.h"
#include "common/records/szr.h"
#include "common/records/system_work_common_ext_area.h"
#include "common/screen_fit.h"
#include "common/unreadable.h"
#include "journal/common/date_completion.h"
#include "journal/common/departments.h"
#include "journal/common/entry_files.h"
#include "journal/common/slips.h"
#include "journal/common/tax.h"
#include "runtime/form/binding.h"
#include "runtime/form/definition.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::journal::slip {

namespace {

using namespace form;

// The slip grid: every line is two rows (upper: amounts, accounts, description 1; lower: tax
// amounts, sub-accounts, description 2).  Descriptions take 20 bytes, what a posting keeps.
constexpr Column kSlipColumns[] = {
    locked(column("行", 26, "ZZ9")),        column("借方金額", 110, "---,---,---,--9"),
    locked(column("税", 26)),              locked(column("税区", 45)),
    column("ｺｰﾄﾞ", 36, "ZZZ"),             locked(column("借方科目", 110)),
    text_column("摘要", 170, 20),          column("ｺｰﾄﾞ", 36, "ZZZ"),
    locked(column("貸方科目", 110)),       locked(column("税", 26)),
    locked(column("税区", 45)),            column("貸方金額", 110, "---,---,---,--9"),
};
constexpr Column kTotalColumns[] = {
    locked(column("行", 26)),      locked(column("金額", 110, "---,---,---,--9")), locked(column("タイトル", 217)),
    locked(column("差額", 170, "---,---,---,--9")), locked(column("タイトル", 217)),
    locked(column("金額", 110, "---,---,---,--9")),
};

// The colours of the samples: the lower row of a line pale blue, the line numbers and the
// totals' captions on the screen's grey.
constexpr Color kLowerRowText = colors::black, kLowerRowBack = Color::rgb(224, 240, 255);
constexpr Color kTotalCaptionText = colors::black, kTotalCaptionBack = Color::rgb(255, 255, 204);
constexpr Color kLineNumberText = colors::black, kLineNumberBack = colors::grey;

FormDef make_form(const ScreenParams& p) {
  const int rows = 2 * p.lines;
  const int grid_h = 24 + 20 * std::min(rows, 14);
  FormDef f(screen(p.name, "振替伝票", {200, 60, 900, 210 + grid_h}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12));
  f.add(timer("CLOSE-TIMER", 200));
  // Colour samples, not shown: the opening gives their colours to the lower rows of the lines,
  // to the totals' two captions and to the line-number column.
  f.add(label("CLSMP-MSL", {10, 10, 80, 20}, "明細下行 色").fore(kLowerRowText).back(kLowerRowBack).hidden());
  f.add(label("CLSMP-GOKEI", {10, 10, 80, 20}, "合計行 色").fore(kTotalCaptionText).back(kTotalCaptionBack).hidden());
  f.add(label("CLSMP-GYO", {10, 10, 80, 20}, "行見出し 色").fore(kLineNumberText).back(kLineNumberBack).hidden());
  f.add(label("LABEL21", {10, 44, 60, 22}, "伝票番号"));
  f.add(field("I-SWNO", {72, 42, 60, 25}, "ZZZZ9"));
  f.add(label("LABEL6", {145, 44, 40, 22}, "日 付"));
  f.add(field("I-DATE", {188, 42, 91, 25}, "ZZ99/99/99").date(Date::completed()));
  f.add(combo("IMODE", {300, 42, 80, 80}, "作成|修正|削除"));
  f.add(check("CK-FUSEN", {400, 44, 60, 22}, "付箋"));
  f.add(edit("I-KAKUNIN", {470, 42, 24, 25}).max_bytes(1));
  f.add(button("B-FUSENMEMO", {500, 42, 50, 25}, "メモ"));
  f.add(button("B-ZEIMODE", {780, 10, 90, 22}, "税入力無し"));
  f.add(button("B-DATERANGE", {560, 42, 110, 25}, "仕訳入力範囲"));
  f.add(field("I-DATE-S", {680, 42, 80, 25}, "99/99/99").display_only());
  f.add(label("LABEL29", {762, 44, 16, 22}, "～"));
  f.add(field("I-DATE-E", {780, 42, 80, 25}, "99/99/99").display_only());
  f.add(field("GD-JMCD", {10, 10, 60, 22}, "999999").display_only());
  f.add(label("GD-JMNAM", {75, 10, 330, 22}, ""));
  f.add(field("G-RW", {410, 10, 34, 22}, "ZZZ9").display_only());
  f.add(field("G-CL", {446, 10, 34, 22}, "ZZZ9").display_only());
  f.add(label("LABEL23", {484, 10, 66, 22}, "会計期間"));
  f.add(field("GD-KIST", {552, 10, 91, 22}, "ZZ99/99/99").display_only());
  f.add(field("GD-KIED", {660, 10, 91, 22}, "ZZ99/99/99").display_only());
  f.add(grid("I-MTBL", {10, 74, 872, grid_h}, rows, kSlipColumns).col0_width(0));
  f.add(grid("I-GTBL", {10, 78 + grid_h, 872, 52}, 1, kTotalColumns).col0_width(0));
  static const char* const kPf[12] = {"PF1", "PF2", "PF3", "PF4", "PF5", "PF6", "PF7", "PF8", "PF9", "PF10", "PF11", "PF12"};
  static const Key kKeys[12] = {Key::F1, Key::F2, Key::F3, Key::F4, Key::F5, Key::F6,
                                Key::F7, Key::F8, Key::F9, Key::F10, Key::F11, Key::F12};
  for (int i = 0; i < 12; ++i)
    f.add(fkey(kPf[i], kKeys[i], {10 + 73 * i, 140 + grid_h, 68, 25}, kPf[i]));
  return f;
}

// Items of a line: (row offset 0 upper / 1 lower, column).
struct ItemCell {
  Item item;
  int lower, col;
};
constexpr ItemCell kItems[] = {
    {Item::DrAmount, 0, 2},       {Item::DrTax, 1, 2},      {Item::DrTaxMark, 0, 3},      {Item::DrTaxInput, 1, 3},
    {Item::DrRate, 1, 4},         {Item::DrAccount, 0, 5},  {Item::DrSub, 1, 5},          {Item::DrAccountName, 0, 6},
    {Item::DrSubName, 1, 6},      {Item::Desc1, 0, 7},      {Item::Desc2, 1, 7},          {Item::CrAccount, 0, 8},
    {Item::CrSub, 1, 8},          {Item::CrAccountName, 0, 9}, {Item::CrSubName, 1, 9},   {Item::CrTaxMark, 0, 10},
    {Item::CrTaxInput, 1, 10},    {Item::CrRate, 1, 11},    {Item::CrAmount, 0, 12},      {Item::CrTax, 1, 12},
};

// The slip's number and date, which go into every posting of the slip (the date as its check
// completed it).
constexpr form::Binding kSlipHead[] = {{"I-SWNO", DMT::MT_SWNO}, {"I-DATE", DMT::MT_SWDT}};
constexpr const form::Binding& kSlipNo = kSlipHead[0];
constexpr const form::Binding& kSlipDate = kSlipHead[1];

// The items of a line that go into its postings as they stand.
struct StoredItem {
  Item item;
  files::FieldInfo field;
};
constexpr StoredItem kStoredItems[] = {
    {Item::DrAmount, DMT::MT_AMOUNT}, {Item::DrTax, DMT::MT_TAX_AMOUNT}, {Item::Desc1, DMT::MT_DESC1},
    {Item::Desc2, DMT::MT_DESC2},     {Item::CrAmount, DMT::MT_AMOUNT},  {Item::CrTax, DMT::MT_TAX_AMOUNT},
};

// The items of one side of a line.
struct SideItems {
  Item amount, tax, tax_mark, tax_input, rate, account, sub, account_name, sub_name;
  Item beside_amount[7];   // what a side without an amount is emptied of
};
constexpr SideItems kDebitItems{Item::DrAmount, Item::DrTax, Item::DrTaxMark, Item::DrTaxInput, Item::DrRate,
                                Item::DrAccount, Item::DrSub, Item::DrAccountName, Item::DrSubName,
                                {Item::DrTax, Item::DrAccount, Item::DrSub, Item::DrAccountName, Item::DrSubName,
                                 Item::DrTaxMark, Item::DrTaxInput}};
constexpr SideItems kCreditItems{Item::CrAmount, Item::CrTax, Item::CrTaxMark, Item::CrTaxInput, Item::CrRate,
                                 Item::CrAccount, Item::CrSub, Item::CrAccountName, Item::CrSubName,
                                 {Item::CrTax, Item::CrAccount, Item::CrSub, Item::CrAccountName, Item::CrSubName,
                                  Item::CrTaxMark, Item::CrTaxInput}};
constexpr const SideItems& side_items(bool debit) { return debit ? kDebitItems : kCreditItems; }

// What a line whose credit account is left empty is emptied of: the rest of its credit side.
constexpr Item kCreditBesideAccount[] = {Item::CrSub, Item::CrAccountName, Item::CrSubName, Item::CrTaxMark,
                                         Item::CrTaxInput, Item::CrAmount, Item::CrTax};

constexpr int kCreate = 1, kChange = 2, kDelete = 3;

// SHEET-DIS ... SHEET-ENA: the screen takes no input while a check, a load or a posting runs,
// and is enabled again on every way out of it.
class ScreenHeld {
 public:
  explicit ScreenHeld(std::function<void(bool)> enable) : enable_(std::move(enable)) { enable_(false); }
  ~ScreenHeld() { enable_(true); }
  ScreenHeld(const ScreenHeld&) = delete;
  ScreenHeld& operator=(const ScreenHeld&) = delete;

 private:
  std::function<void(bool)> enable_;
};

}  // namespace

// The function keys of each state (by focus area and mode).
struct Keys {
  static constexpr KeyRow<SlipScreen> kCommon[] = {
      {1, "説明", [](SlipScreen& s) { s.help(); }},
      {12, "終了", [](SlipScreen& s) { s.quit(); }, form::KeyDoes::Close},
  };
  // The date and the slip number: the other modes, the search, the screens beside the slip (the
  // number takes no input while a new slip is made: there only the screens beside it).
  static constexpr KeyRow<SlipScreen> kModesCreate[] = {
      {2, "辞書呼出", [](SlipScreen& s) { s.open_child("JRDICT.DLL", "JRDICT", "JRDICT"); }},
      {3, "修正", [](SlipScreen& s) { s.choose_mode(kChange); }},
      {4, "削除", [](SlipScreen& s) { s.choose_mode(kDelete); }},
  };
  static constexpr KeyRow<SlipScreen> kModesChange[] = {
      {2, "作成", [](SlipScreen& s) { s.choose_mode(kCreate); }},
      {4, "削除", [](SlipScreen& s) { s.choose_mode(kDelete); }},
      {5, "仕訳検索", [](SlipScreen& s) { s.open_child("JRFIND.DLL", "JRFIND", "JRFIND"); }},
  };
  static constexpr KeyRow<SlipScreen> kModesDelete[] = {
      {2, "作成", [](SlipScreen& s) { s.choose_mode(kCreate); }},
      {3, "修正", [](SlipScreen& s) { s.choose_mode(kChange); }},
      {5, "仕訳検索", [](SlipScreen& s) { s.open_child("JRFIND.DLL", "JRFIND", "JRFIND"); }},
  };
  static constexpr KeyRow<SlipScreen> kHead[] = {
      {8, "単行仕訳", [](SlipScreen& s) { s.hand_over("HRB010.DLL", "HRB010", 0, true, true); }},
      {9, "元帳", [](SlipScreen& s) { s.open_ledger(); }},
      {10, "試算表", [](SlipScreen& s) { s.open_child("HRB080.DLL", "HRB080", "HRB080"); }},
  };
  static constexpr KeyRow<SlipScreen> kMethod[] = {
      {11, "仕訳方法", [](SlipScreen& s) { s.open_child("HRB025.DLL", "HRB025S", "HRB025S"); }},
  };
  static constexpr KeyRow<SlipScreen> kConfirm[] = {
      {9, "入力完了", [](SlipScreen& s) { s.kakunin(); }},
  };
  static constexpr KeyRow<SlipScreen> kAccountCell[] = {
      {5, "科目検索", [](SlipScreen& s) { s.pick(SlipScreen::Pick::Main); }},
  };
  static constexpr KeyRow<SlipScreen> kSubCell[] = {
      {5, "補助検索", [](SlipScreen& s) { s.pick(SlipScreen::Pick::Sub); }},
  };
  static constexpr KeyRow<SlipScreen> kDescriptionCell[] = {
      {5, "摘要検索", [](SlipScreen& s) { s.pick(SlipScreen::Pick::Memo); }},
  };
  static constexpr KeyRow<SlipScreen> kTaxable[] = {
      {2, "税率", [](SlipScreen& s) { s.open_child("TAXPICK.DLL", "TAXPICK", "TAXPICK"); }},
      {3, "課税", [](SlipScreen& s) { s.change_tax(0, 70, 0); }},
  };
  static constexpr KeyRow<SlipScreen> kExempt[] = {{3, "免税", [](SlipScreen& s) { s.change_tax(0, 80, 0); }}};
  static constexpr KeyRow<SlipScreen> kNonTaxable[] = {{3, "非課税", [](SlipScreen& s) { s.change_tax(0, 90, 0); }}};
  static constexpr KeyRow<SlipScreen> kOutOfScope[] = {{3, "不課税", [](SlipScreen& s) { s.change_tax(0, 20, 0); }}};
  static constexpr KeyRow<SlipScreen> kIncluded[] = {{4, "税込", [](SlipScreen& s) { s.change_tax(0, -1, 2); }}};
  static constexpr KeyRow<SlipScreen> kExcluded[] = {{4, "税抜", [](SlipScreen& s) { s.change_tax(0, -1, 1); }}};
  static constexpr KeyRow<SlipScreen> kTable[] = {
      {8, "項目消去", [](SlipScreen& s) { s.clear_item(); }},
      {9, "入力完了", [](SlipScreen& s) { s.kakunin(); }},
      {12, "戻る", [](SlipScreen& s) {
         s.focus_area_ = 10;
         s.focus_back();
         s.disp_func();
       }},
  };
};

SlipScreen::SlipScreen(form::Runtime& rt, const ScreenParams& p)
    : Program(rt, make_form(p)), p_(p), cmk_(CMK::kSize), cms_(SCMS::decl()), jm_file_(DJM::decl()),
      km_file_(DKM::decl()), mt_(DMT::decl()), fs_(DFS::decl()), tm_(DTM::decl("DTM")), tk_(DTK::decl("DTK")),
      zr_(SZR::decl("SZR")) {
  jm_.initialize();
  const std::string n = p.name;
  on(n + "-OPENED", &SlipScreen::opened);
  on(n + "-CLOSE", &SlipScreen::close);
  on(n + "-CLOSECHILD", &SlipScreen::closechild);
  on("I-SWNO-RETURN", &SlipScreen::i_swno_return);
  on("I-SWNO-EDIT", [this] {
    focus_area_ = 20;
    disp_func();
  });
  on("I-DATE-RETURN", &SlipScreen::i_date_return);
  // A date typed short takes what it lacks from the last slip date and is checked as its Enter
  // checks it, however its typing ends.
  completes_date("I-DATE", [this](const form::DateTyped& t) { return made_entry_date(t, ib_date_, date_rule_, range_); });
  on("I-DATE-EDIT", [this] {
    focus_area_ = 10;
    disp_func();
  });
  on("I-MTBL-RETURN", &SlipScreen::i_mtbl_return);
  on("I-MTBL-EDIT", [this] {
    focus_area_ = 30;
    update_fc();
    disp_func();
  });
  on("I-MTBL-CLICK", [this] {
    focus_area_ = 30;
    update_fc();
    disp_func();
  });
  on("B-ZEIMODE-CLICK", &SlipScreen::b_zeimode_click);
  on("B-FUSENMEMO-CLICK", [this] {
    auto& pin = shared::record<PINNOTE_INTERFACE>();
    pin.set(PINNOTE_INTERFACE::PIN_STATE, static_cast<std::int16_t>(check("CK-FUSEN").checked() ? 1 : 0));
    pin.set(PINNOTE_INTERFACE::PIN_MEMO, memo_);
    if (!open_child("PINNOTE.DLL", "PINNOTE", "FUSEN")) focus_back();   // opened: its close puts the focus back
  });
  // The mark is read as the slip is posted and as the memo opens: the click only puts the focus back.
  on("CK-FUSEN-CLICK", [this] { focus_back(); });
  on("IMODE-SELCHANGE", &SlipScreen::imode_selchange);
  on("I-KAKUNIN-EDIT", [this] {
    focus_area_ = 50;
    disp_func();
    kakunin();
  });
  on("CLOSE-TIMER-TIMER", &SlipScreen::close_timer);
  on("B-DATERANGE-CLICK", [this] {
    offer_range(range_);
    open_child((std::string(p_.name) + ".DLL").c_str(), (std::string(p_.name) + "-DTHANI").c_str(), "DTHANI");
  });
  for (int k = 1; k <= 12; ++k) on("PF" + std::to_string(k) + "-CLICK", [this, k] { keys_.press(*this, k); });
  stores_into(kSlipHead);
  std::vector<form::CellBinding> cells;
  for (const StoredItem& s : kStoredItems) cells.push_back({"I-MTBL", at(1, s.item).col, s.field});
  cell_stores_into(cells);
  disp_func();   // the keys as the screen is built; drawn again for each place entered
}

// ---- opening and closing

bool SlipScreen::open_files() {
  // A file another program holds is told, and the screen stays while the user tries again; a
  // file that cannot be opened for another reason (a read-only data folder) is told before the
  // screen closes.
  const common::OpenBoxes boxes = common::open_boxes(*this);
  return journal::EntryFiles{cmk_, cms_, jm_file_, km_file_, mt_, fs_, tm_, tk_, zr_, stamps_}.open(ids_, boxes.retry, boxes.tell);
}

void SlipScreen::close_files() { journal::EntryFiles{cmk_, cms_, jm_file_, km_file_, mt_, fs_, tm_, tk_, zr_, stamps_}.close(); }

void SlipScreen::opened() {
  focus_area_ = 0;
  common::change_reso(*this);
  // The totals stay under their columns whatever the rounding of the fitted widths.
  {
    const Control& m = grid("I-MTBL");
    Control& t = grid("I-GTBL");
    auto sum = [&](int from, int to) {
      int w = 0;
      for (int c = from; c <= to; ++c) w += m.col_width(c);
      return w;
    };
    t.set_col_width(1, m.col_width(1));
    t.set_col_width(2, m.col_width(2));
    t.set_col_width(3, sum(3, 6));
    t.set_col_width(4, m.col_width(7));
    t.set_col_width(5, sum(8, 11));
    t.set_col_width(6, m.col_width(12));
  }
  paint_grids();
  if (!open_files()) {
    close_myself();
    return;
  }
  if (!read_master_at_opening(*this, jm_file_, ids_, jm_)) {
    close_myself();
    return;
  }
  date_rule_ = date_rule(jm_);
  range_ = {jm_.get_int(DJM::JM_KYMD), jm_.get_int(DJM::JM_SYMD.at(20))};
  publish_periods(jm_);
  control("GD-JMCD").set_value(jm_.get(DJM::JM_JCOD));
  label("GD-JMNAM").set_text(std::string(jm_.get(DJM::JM_NAME)));
  control("GD-KIST").set_value(jm_.get(DJM::JM_KYMD));
  control("GD-KIED").set_value(jm_.get(DJM::JM_SYMD.at(13)));
  slip_date_ = jm_.get_int(DJM::JM_KYMD);
  ib_date_ = slip_date_;
  zei_mode_ = jm_.get(DJM::JM_KZKB).is_zero() ? TaxEntry::None : static_cast<TaxEntry>(jm_.get_int(DJM::JM_SNKB));
  // A company that enters no tax has no tax input mode to switch.
  button("B-ZEIMODE").set_enabled(enters_tax());
  button("B-ZEIMODE").set_visible(enters_tax());
  display_zeimode();
  zei_kani_kb_ = static_cast<int>(jm_.get_int(DJM::JM_KAINYUKB));

  // The tax accounts with their first sub-account, 諸口 with its first sub-account (0 when the
  // account has none).  An account master that cannot be read is told and the screen closes: a
  // sub-account taken as none would post the slips' tax lines on the main account.
  files::FileStatus unread = files::status::kOk;
  auto first_sub = [&](int main, int from) -> std::int64_t {
    DKM::Rec k;
    k.initialize();
    k.set(DKM::KM_SYCD, main);
    k.set(DKM::KM_HJCD, from);
    const files::FileStatus at = km_file_.start(k, files::Rel::GE);
    if (at == files::status::kNotFound) return 0;
    const files::Got<DKM::Rec> r = at.ok() ? km_file_.next<DKM::Rec>() : files::Got<DKM::Rec>(at, {});
    if (r.failed() && unread.ok()) unread = r.status();
    if (!r || r->get_int(DKM::KM_SYCD) != main) return 0;
    return r->get_int(DKM::KM_HJCD);
  };
  accounts_.tax_311 = {311, first_sub(311, 1)};
  accounts_.tax_127 = {127, first_sub(127, 1)};
  accounts_.sundry = {999, first_sub(999, 1)};
  if (!unread.ok()) {
    message_box(read_failure_text("科目マスタ", unread));
    close_myself();
    return;
  }
  bunri_slc();
  set_num_field("I-DATE-S", calendar::six_digit_date(range_.start));
  set_num_field("I-DATE-E", calendar::six_digit_date(range_.end));

  grid("I-GTBL").set_cell(1, 3, sj("借方合計"));
  grid("I-GTBL").set_cell(1, 5, sj("貸方合計"));
  reset_sides();
  combo("IMODE").select(kCreate);
  clear_i_field();
  if (set_swno() == Numbered::Unread) {
    close_myself();
    return;
  }
  opened_whole_ = true;
  field("I-DATE").set_focus();

  // A slip handed over: a dictionary entry of several lines, else a slip number (bytes 6-8 003:
  // the delete mode).  The whole record is reset, so that no later hand-over inherits the mode.
  auto& dict = shared::record<JRDICT_COMMON_AREA>();
  auto& handed = shared::record<HRB020_COMMON_EXTERNAL_WORK>();
  const std::int64_t slip = handed.get_int(HRB020_COMMON_EXTERNAL_WORK::HRB020_SWNO);
  const bool delete_mode = handed.get_int(HRB020_COMMON_EXTERNAL_WORK::HRB020_INPUT_MODE) == 3;
  if (dict.get_int(JRDICT_COMMON_AREA::SWJ_RESULT) == 2) {
    tenkai_swj();
  } else if (slip != 0) {
    handed.set(HRB020_COMMON_EXTERNAL_WORK::HRB020_SWNO, 0);
    handed.set(HRB020_COMMON_EXTERNAL_WORK::HRB020_INPUT_MODE, 0);
    combo("IMODE").select(delete_mode ? kDelete : kChange);
    field("I-SWNO").set_value(slip);
    if (display_data()) field("I-SWNO").set_focus();
  }
  disp_func();
}

// BUNRI_SLC: the one-to-many method in force; HRB020 always splits.
void SlipScreen::bunri_slc() {
  const bool kubun = shared::record<HRB020_KUBUN_EXTERNAL_WORK>().get_int(HRB020_KUBUN_EXTERNAL_WORK::VALUE) == 1;
  if (p_.force_split) method_ = Method::ForceSplit;
  else if (jm_.get(DJM::JM_BUNRIKB) == "1") method_ = Method::Sundry;
  else if (jm_.get(DJM::JM_BUNRIKB) == "0") method_ = Method::ForceSplit;
  else method_ = kubun ? Method::Sundry : Method::ForceSplit;
}

void SlipScreen::set_num_field(const char* name, std::int64_t v) { field(name).set_value(Decimal(v)); }

// The samples' colours: the lower row of every line but its line-number cell, the line-number
// column, and in the totals the row heading and the two captions.
void SlipScreen::paint_grids() {
  auto paint = [](Control& g, int row, int col, const Control& sample) {
    g.set_cell_fore_color(row, col, sample.fore_color());
    g.set_cell_back_color(row, col, sample.back_color());
  };
  const Control& lower = label("CLSMP-MSL");
  const Control& totals = label("CLSMP-GOKEI");
  const Control& numbers = label("CLSMP-GYO");
  Control& g = grid("I-MTBL");
  for (int r = 1; r <= 2 * p_.lines; ++r) {
    paint(g, r, 1, numbers);
    if (r % 2 == 0)
      for (int c = 2; c <= 12; ++c) paint(g, r, c, lower);
  }
  Control& t = grid("I-GTBL");
  paint(t, 1, 1, numbers);
  paint(t, 1, 3, totals);
  paint(t, 1, 5, totals);
}

// DISP-IMODE: the mode's entry and colour in IMODE; the slip number is typed only to change or
// delete a slip, and a slip to be deleted is not edited.
void SlipScreen::disp_imode() {
  static constexpr Color kModeColors[] = {colors::white, colors::white, colors::yellow, colors::red};
  if (input_mode_ < kCreate || input_mode_ > kDelete) return;
  combo("IMODE").set_back_color(kModeColors[input_mode_]);
  field("I-SWNO").set_enabled(input_mode_ != kCreate);
  field("I-DATE").set_enabled(input_mode_ != kDelete);
  grid("I-MTBL").set_enabled(input_mode_ != kDelete);
}

// UPDATE-FC-MTBL: the line and item of the grid's current cell in G-RW and G-CL (a cell of no
// item counts as its line's amount or tax amount).
void SlipScreen::update_fc() {
  const Control& g = grid("I-MTBL");
  const int row = g.current_row(), col = g.current_col();
  if (row < 1) return;
  Item item = row % 2 ? Item::DrAmount : Item::DrTax;
  for (const ItemCell& c : kItems)
    if (c.col == col && c.lower == (row + 1) % 2) item = c.item;
  set_num_field("G-RW", (row + 1) / 2);
  set_num_field("G-CL", static_cast<int>(item));
}

void SlipScreen::close() {
  if (opened_whole_) stamps_.number();
  close_files();
}

// ---- the grid

SlipScreen::Cell SlipScreen::at(int line, Item item) const {
  for (const ItemCell& c : kItems)
    if (c.item == item) return {2 * line - 1 + c.lower, c.col};
  return {2 * line - 1, 1};
}
std::int64_t SlipScreen::cell_num(int line, Item item) const {
  const Cell c = at(line, item);
  return amount_digits(grid("I-MTBL").cell_value(c.row, c.col).to_int());
}
std::string SlipScreen::cell_text(int line, Item item) const {
  const Cell c = at(line, item);
  return std::string(text::rtrim(grid("I-MTBL").cell(c.row, c.col, 56)));
}
// The line's amounts and taxes as typed within the journal's eleven digits: a wider figure would
// be taken cut to its low digits (cell_num), shown so and posted so.  False, told with the
// accounts' box and the cursor on the figure, for the first that is wider.
bool SlipScreen::amounts_fit(int line) {
  for (Item item : {Item::DrAmount, Item::DrTax, Item::CrAmount, Item::CrTax}) {
    const Cell c = at(line, item);
    if (accounts::typed_amount_fits(grid("I-MTBL").cell(c.row, c.col))) continue;
    message_box(sj(accounts::kAmountTooWide));
    grid("I-MTBL").select_cell(c.row, c.col);
    return false;
  }
  return true;
}
void SlipScreen::set_cell(int line, Item item, std::string_view t) {
  const Cell c = at(line, item);
  grid("I-MTBL").set_cell(c.row, c.col, t);
}
void SlipScreen::set_cell_num(int line, Item item, std::int64_t v, bool blank_zero) {
  if (v == 0 && blank_zero) {
    set_cell(line, item, "");
    return;
  }
  const Cell c = at(line, item);
  grid("I-MTBL").set_cell_value(c.row, c.col, Decimal(v));
}

// ---- account checks and tax

files::Got<DKM::Rec> SlipAccounts::by_entry(std::int64_t code, std::int64_t sub) { return look_up(true, code, sub); }

files::Got<DKM::Rec> SlipAccounts::by_main(std::int64_t main, std::int64_t sub) { return look_up(false, main, sub); }

files::Got<DKM::Rec> SlipAccounts::look_up(bool by_entry_code, std::int64_t code, std::int64_t sub) {
  const files::Zoned& field = by_entry_code ? DKM::KM_GBCD : DKM::KM_SYCD;
  for (const DKM::Rec& k : kept_)
    if (k.get_int(field) == code && k.get_int(DKM::KM_HJCD) == sub) return {files::status::kOk, k};
  DKM::Rec a;
  a.initialize();
  a.set(field, code);
  a.set(DKM::KM_HJCD, sub);
  files::Got<DKM::Rec> got = km_.get(a, by_entry_code ? 1 : 0);
  if (got) kept_.push_back(*got);
  return got;
}

// A side's account check refused: the words the whole-slip check tells it by (a main account or a
// sub-account typed wrong), or the failure of a read of the account master, which is never taken
// for a code typed wrong: in `message`, or without one told once in the user's action.
bool SlipScreen::refused(bool debit, bool main, files::FileStatus read, std::string* message) {
  if (const std::string failure = journal::account_read_failure(read); !failure.empty()) {
    if (message) *message = failure;
    else tell_once(failure);
    return false;
  }
  if (message) *message = sj(debit ? (main ? "借方主科目の入力が誤っています。" : "借方補助科目の入力が誤っています。")
                                   : (main ? "貸方主科目の入力が誤っています。" : "貸方補助科目の入力が誤っています。"));
  return false;
}

// I-KAR1-CHECK (I-KAS1-CHECK): the side's main account by its entry code.  An empty code is
// emptied and refused, without a beep, only beside an amount.  A code no account carries is
// emptied; it and an account whose own code is 000 are refused with a beep and the name blanked.
// Passed: the name shown, and for an account without sub-accounts the class and the tax of the
// side; an account with sub-accounts leaves them to its sub-account's check.
bool SlipScreen::main_check(int line, bool debit, std::string* message) {
  const ScreenHeld held([this](bool on) { set_screen_enabled(on); });
  const SideItems& it = side_items(debit);
  const std::int64_t code = cell_num(line, it.account) % 1000;
  if (code == 0) {
    set_cell(line, it.account, "");
    return cell_num(line, it.amount) == 0 || refused(debit, true, files::status::kNotFound, message);
  }
  const files::Got<DKM::Rec> a = slip_accounts_.by_entry(code, 0);
  if (!a || a->get_int(DKM::KM_SYCD) == 0) {
    if (a.status() == files::status::kNotFound) set_cell(line, it.account, "");
    beep();
    set_cell(line, it.account_name, "");
    return refused(debit, true, a.read() ? files::FileStatus(files::status::kNotFound) : a.status(), message);
  }
  set_cell(line, it.account_name, std::string(a->get(DKM::KM_RNAM)));
  if (a->get_int(DKM::KM_HJKB) == 0) side_tax(line, debit);
  return true;
}

// I-KAR2-CHECK (I-KAS2-CHECK): the side's sub-account.  Both codes empty pass.  A main account no
// account carries, or one with sub-accounts and none typed, is refused with a beep; a sub-account
// the main account does not have, without one.  A refused sub-account code is emptied (its name
// stays).  Passed: the sub-account's name shown (a department's for a department-managed
// account), and the class and the tax of the side.
bool SlipScreen::sub_check(int line, bool debit, std::string* message) {
  const ScreenHeld held([this](bool on) { set_screen_enabled(on); });
  const SideItems& it = side_items(debit);
  const std::int64_t code = cell_num(line, it.account) % 1000, sub = cell_num(line, it.sub) % 1000;
  if (code == 0 && sub == 0) return true;
  const auto refuse = [&](files::FileStatus read) {
    set_cell(line, it.sub, "");
    return refused(debit, false, read, message);
  };
  const files::Got<DKM::Rec> a =
      code == 0 ? files::Got<DKM::Rec>(files::status::kNotFound, {}) : slip_accounts_.by_entry(code, 0);
  if (!a || (a->get_int(DKM::KM_HJKB) == 1 && sub == 0)) {
    beep();
    return refuse(a.read() ? files::FileStatus(files::status::kNotFound) : a.status());
  }
  const files::Got<DKM::Rec> s = sub == 0 ? a : slip_accounts_.by_entry(code, sub);
  if (!s) return refuse(s.status());
  if (sub != 0)
    set_cell(line, it.sub_name, s->get_int(DKM::KM_BUSW) == 0 ? std::string(s->get(DKM::KM_RNAM)) : set_buix(jm_, sub));
  side_tax(line, debit);
  return true;
}

// I-KAR1-CHECK then I-KAR2-CHECK (or the credit ones), as the whole-slip check runs them.
bool SlipScreen::account_check(int line, bool debit, std::string* message) {
  return main_check(line, debit, message) && sub_check(line, debit, message);
}

// Whether a side's main account has sub-accounts (KM-HOJYO-KB), read by its entry code: an empty
// code, or one no account carries, has none.
bool SlipScreen::has_subs(int line, bool debit) {
  const std::int64_t code = cell_num(line, side_items(debit).account) % 1000;
  if (code == 0) return false;
  const files::Got<DKM::Rec> a = slip_accounts_.by_entry(code, 0);
  return a && a->get_int(DKM::KM_HJKB) != 0;
}

// CALC-ZEIKIN of a side whose amount was completed: its tax worked out again for the amount, at
// the class its account checks derived for the accounts its cells name (none derived yet: none).
void SlipScreen::tax_again(int line, bool debit) {
  const WorkedOutClass& cls = (debit ? class_r_ : class_s_)[static_cast<std::size_t>(line - 1)];
  const std::int64_t code = cell_num(line, side_items(debit).account) % 1000, sub = cell_num(line, side_items(debit).sub) % 1000;
  if (code != 0 && cls.shows() && cls.basis()->account == code * 1000 + sub) side_tax(line, debit);
}

// What the tax amount of a side is worked out from, as it stands in `last`.
TaxBasis SlipScreen::tax_basis(const Side& last, bool debit) {
  return {.amount = last.amount,
          .account = last.entry_code * 1000 + last.sub,
          .credit = !debit,
          .tax_class = last.tax_class,
          .entry = last.tax_input};
}

// Whether the company enters its amounts against the tax (JM-SNKB not 0): a company that does
// not gives its sides no class, rate or tax.
bool SlipScreen::enters_tax() const { return !jm_.get(DJM::JM_SNKB).is_zero(); }

// SET-ZEIKBN and CALC-ZEIKIN of one side: the class of the account's regime for the slip date,
// derived again when the account changed, or the slip date moved into another of the account's
// regimes, since it was last derived (journal::class_again: a class chosen with the tax keys or
// the picker, or a stored slip's, stands through a date moved inside the regime, and one without
// a rate across a regime too), the rate, the marks; the tax amount computed anew when the amount,
// the account, its class or its input kind changed (a tax amount typed over stands otherwise).
// A rate whose read failed is read again first; while it cannot be read no tax is worked out (a
// tax shown for another basis goes): false then, the failure told by that read, and the slip is
// not posted.
bool SlipScreen::side_tax(int line, bool debit) {
  const auto n = static_cast<std::size_t>(line - 1);
  Side& last = (debit ? last_r_ : last_s_)[n];
  WorkedOutTax& worked = (debit ? worked_r_ : worked_s_)[n];
  const std::int64_t code = cell_num(line, side_items(debit).account) % 1000, sub = cell_num(line, side_items(debit).sub) % 1000;
  const std::int64_t amount = cell_num(line, side_items(debit).amount);
  const Item tax_item = side_items(debit).tax;
  if (!enters_tax()) return true;
  WorkedOutClass& cls = (debit ? class_r_ : class_s_)[n];
  const files::Got<DKM::Rec> got = slip_accounts_.by_entry(code, sub);
  if (!got) {
    // The class and the tax cells keep what they show; the next account read works it out.
    last.entry_code = code;
    last.sub = sub;
    cls.forget();
    return true;
  }
  const DKM::Rec& a = *got;
  const auto rate_unknown = [&] { return read_failed(rate_read(line, debit)); };
  if (const std::optional<int> z =
          class_again(cls, last.tax_class, code * 1000 + sub, a, debit, western_date(slip_date_, date_rule_))) {
    last.entry_code = code;
    last.sub = sub;
    last.tax_class = *z;
    last.account_tax_input = static_cast<int>(a.get_int(DKM::KM_ZNIKBN));
    show_class(line, debit);
  } else if (rate_unknown()) {
    show_class(line, debit);
  }
  last.amount = amount;
  if (rate_unknown() && !worked.from(tax_basis(last, debit))) {
    set_cell(line, tax_item, "");
    return false;
  }
  if (!worked.again(tax_basis(last, debit))) return true;
  const int zk = last.tax_class;
  const bool untaxed = untaxed_class(zk);
  if (untaxed || (rate_digit(zk) == 0 && last.tax_input == TaxEntry::None)) {
    set_cell(line, tax_item, "");
    return true;
  }
  const std::int64_t tax =
      round_tax(tax_hundredths(amount, last.rate, last.tax_input == TaxEntry::Included), static_cast<int>(jm_.get_int(DJM::JM_HASU)));
  const bool shown = jm_.get_int(DJM::JM_KEIRIKB) != 2 && kind_digit(zk) != 7 && kind_digit(zk) != 8 && tax != 0;
  set_cell_num(line, tax_item, shown ? tax : 0);
  return true;
}

// A side emptied: nothing derived for it, so that the next account typed there gets its class
// and tax afresh.
void SlipScreen::forget_side(int line, bool debit) {
  const auto n = static_cast<std::size_t>(line - 1);
  (debit ? last_r_ : last_s_)[n] = Side{};
  (debit ? class_r_ : class_s_)[n].forget();
  (debit ? worked_r_ : worked_s_)[n].forget();
  rate_read(line, debit) = files::status::kOk;
}

// Every line's sides emptied (a slip cleared or loaded), and the accounts it named forgotten.
void SlipScreen::reset_sides() {
  slip_accounts_.forget();
  const auto lines = static_cast<std::size_t>(p_.lines);
  last_r_.assign(lines, Side{});
  last_s_ = last_r_;
  class_r_.assign(lines, WorkedOutClass{});
  class_s_ = class_r_;
  worked_r_.assign(lines, WorkedOutTax{});
  worked_s_ = worked_r_;
  rate_read_r_.assign(lines, files::status::kOk);
  rate_read_s_ = rate_read_r_;
}

// The rate of the side's class and its marks: the tax mark, the input kind (内 / 外; an unset kind
// takes the screen's tax input mode) and the rate label.  A read of the rate master that fails
// is told once in the user's action, and leaves the side's rate unknown (side_tax).
void SlipScreen::show_class(int line, bool debit) {
  Side& last = (debit ? last_r_ : last_s_)[static_cast<std::size_t>(line - 1)];
  const Item mark_item = side_items(debit).tax_mark, kind_item = side_items(debit).tax_input, rate_item = side_items(debit).rate;
  const files::Got<SZR::Rec> read = journal::read_rate(zr_, last.tax_class);
  rate_read(line, debit) = read.status();
  if (read.failed()) tell_once(journal::rate_read_failure(read.status()));
  const SZR::Rec z = read ? *read : journal::blank_rate(last.tax_class);
  last.rate = static_cast<int>(z.get_int(SZR::ZR_ZEIRITU));
  const int zk = last.tax_class;
  const bool untaxed = untaxed_class(zk);
  if (untaxed) {
    set_cell(line, mark_item, "");
    set_cell(line, kind_item, "");
  } else if (rate_digit(zk) != 0) {
    set_cell(line, mark_item, std::string(z.get(SZR::ZR_MARK)));
    if (last.tax_input == TaxEntry::None) last.tax_input = zei_mode_;
    set_cell(line, kind_item, last.tax_input == TaxEntry::Included ? sj("内") : last.tax_input == TaxEntry::Excluded ? sj("外") : "");
  }
  set_cell(line, rate_item, rate_text(zk));
}

// The side of the tax-amount cell the focus is on (lower row, column 2 or 12); 0 on any other cell.
int SlipScreen::tax_cell_side() const {
  const Control& g = grid("I-MTBL");
  if (focus_area_ != 30 || g.current_row() % 2 != 0) return 0;
  return g.current_col() == 2 ? 1 : g.current_col() == 12 ? 2 : 0;
}

// The tax keys on a tax-amount cell: a new class (its rate digit from the picker, its category
// from PF3) or input kind, then the marks, and the tax worked out for the class and kind.
void SlipScreen::change_tax(int rate_digit_value, int category, int input_kind) {
  const int side = tax_cell_side();
  if (side == 0) return;
  const bool debit = side == 1;
  const int line = (grid("I-MTBL").current_row() + 1) / 2;
  Side& last = (debit ? last_r_ : last_s_)[static_cast<std::size_t>(line - 1)];
  if (category >= 0) {
    // The account's own class first, then its category replaced.
    (debit ? class_r_ : class_s_)[static_cast<std::size_t>(line - 1)].forget();
    side_tax(line, debit);
    last.tax_class = last.tax_class / 100 * 100 + category;
  }
  if (rate_digit_value > 0) last.tax_class = rate_digit_value * 1000 + last.tax_class % 1000;
  if (input_kind > 0) last.tax_input = static_cast<TaxEntry>(input_kind);
  show_class(line, debit);
  side_tax(line, debit);
  show_totals();   // a tax changed here is in the totals at once, as the lines show it
  const Cell c = at(line, side_items(debit).tax);
  grid("I-MTBL").select_cell(c.row, c.col);
  disp_func();
}

void SlipScreen::b_zeimode_click() {
  // 税込入力 → 税抜入力 → 税入力無し → 税込入力; tax-inclusive books pass over 税抜入力.
  zei_mode_ = zei_mode_ == TaxEntry::Included ? TaxEntry::Excluded
              : zei_mode_ == TaxEntry::Excluded ? TaxEntry::None
                                                : TaxEntry::Included;
  if (jm_.get_int(DJM::JM_KEIRIKB) == 2 && zei_mode_ == TaxEntry::Excluded) zei_mode_ = TaxEntry::None;
  display_zeimode();
  focus_back();
}

// T-SETFOCUS of a request for the area that had the focus (FOCUS-REQ := FC-AREA): the slip number
// (the date when the number takes no input), the date (line 1's debit amount when the date takes
// none), the grid's current cell, or the confirmation field.
void SlipScreen::focus_back() {
  int area = focus_area_;
  Control& g = grid("I-MTBL");
  if (area == 20 && !field("I-SWNO").enabled()) area = 10;
  if (area == 10 && !field("I-DATE").enabled()) {
    area = 30;
    const Cell c = at(1, Item::DrAmount);
    g.select_cell(c.row, c.col);
  }
  switch (area) {
    case 20: field("I-SWNO").set_focus(); break;
    case 30: g.set_focus(); break;
    case 50: field("I-KAKUNIN").set_focus(); break;
    default: field("I-DATE").set_focus(); break;
  }
}

void SlipScreen::display_zeimode() {
  static const char* const kCaptions[] = {"税入力無し", "税込入力", "税抜入力"};
  const int m = stored(zei_mode_);
  if (m >= 0 && m <= 2) button("B-ZEIMODE").set_text(sj(kCaptions[m]));
}

// The lines from the grid (I-MTBL-CHECK): the accounts checked, the counts and totals; false
// with the message and the focus on the failing cell.  The accounts are read afresh, once each,
// so that a slip is posted on the master as it is now, not as it was while the slip was typed.
bool SlipScreen::read_slip(Slip& s, Counts& c) {
  slip_accounts_.forget();
  for (int n = 1; n <= p_.lines; ++n)
    if (!amounts_fit(n)) return false;
  bool any = false;
  for (int n = 1; n <= p_.lines; ++n)
    for (Item item : {Item::DrAmount, Item::DrTax, Item::CrAmount, Item::CrTax}) any = any || cell_num(n, item) != 0;
  if (!any) {
    message_box(sj("金額が入力されていません"));
    return false;
  }
  s = Slip(p_.lines);
  for (int n = 1; n <= p_.lines; ++n) {
    Line& l = s.lines[static_cast<std::size_t>(n - 1)];
    for (bool debit : {true, false}) {
      Side& sd = debit ? l.debit : l.credit;
      sd.amount = cell_num(n, side_items(debit).amount);
      if (sd.amount == 0) {
        for (Item item : side_items(debit).beside_amount) set_cell(n, item, "");
        continue;
      }
      std::string message;
      const bool main = main_check(n, debit, &message);
      if (!main || !sub_check(n, debit, &message)) {
        message_box(message);
        focus_cell(n, main ? side_items(debit).sub : side_items(debit).account);
        return false;
      }
      // A tax that cannot be worked out (its rate's read failed again, told): the slip stays.
      if (!side_tax(n, debit)) {
        focus_cell(n, side_items(debit).tax);
        return false;
      }
      const Side& last = (debit ? last_r_ : last_s_)[static_cast<std::size_t>(n - 1)];
      // The account check has just read (and kept) the account; a read that fails all the same
      // is told and the slip stays.
      const files::Got<DKM::Rec> a = slip_accounts_.by_entry(cell_num(n, side_items(debit).account) % 1000, 0);
      if (!a) {
        message_box(journal::account_read_failure(a.status()));
        return false;
      }
      sd.main = a->get_int(DKM::KM_SYCD);
      sd.entry_code = last.entry_code;
      sd.sub = last.sub;
      sd.tax_class = last.tax_class;
      sd.rate = last.rate;
      sd.tax_input = last.tax_input;
      sd.account_tax_input = last.account_tax_input;
      if (jm_.get_int(DJM::JM_KEIRIKB) == 2) set_cell(n, side_items(debit).tax, "");
      const int zk = sd.tax_class;
      if (untaxed_class(zk))
        set_cell(n, side_items(debit).tax, "");
      sd.tax = cell_num(n, side_items(debit).tax);
    }
    l.desc1 = cell_text(n, Item::Desc1);
    l.desc2 = cell_text(n, Item::Desc2);
  }
  c = count(s.lines, zei_mode_);
  show_totals();
  bool ok = true;
  if (c.lines_r == 0 || c.lines_s == 0) {
    focus_cell(1, c.lines_r == 0 ? Item::DrAmount : Item::CrAmount);
    ok = false;
  }
  if (c.total_r != c.total_s) {
    focus_cell(1, Item::DrAmount);
    message_box(sj("貸借の合計金額が不一致です。訂正してください。"));
    ok = false;
  }
  return ok;
}

// T-SETFOCUS to a cell of the slip grid: the cell made current and the grid given the focus, the
// cell taken as entered (EDIT-I-MTBL: its place and keys).
void SlipScreen::focus_cell(int line, Item item) {
  const Cell c = at(line, item);
  Control& g = grid("I-MTBL");
  g.select_cell(c.row, c.col);
  g.set_focus();
  focus_area_ = 30;
  update_fc();
  disp_func();
}

void SlipScreen::show_totals() {
  std::vector<Line> lines(static_cast<std::size_t>(p_.lines));
  for (int n = 1; n <= p_.lines; ++n) {
    Line& l = lines[static_cast<std::size_t>(n - 1)];
    l.debit.amount = cell_num(n, Item::DrAmount);
    l.debit.tax = cell_num(n, Item::DrTax);
    l.debit.tax_input = last_r_[static_cast<std::size_t>(n - 1)].tax_input;
    l.credit.amount = cell_num(n, Item::CrAmount);
    l.credit.tax = cell_num(n, Item::CrTax);
    l.credit.tax_input = last_s_[static_cast<std::size_t>(n - 1)].tax_input;
  }
  Counts c;
  totals(lines, c);
  Control& g = grid("I-GTBL");
  g.set_cell_value(1, 2, Decimal(c.total_r));
  g.set_cell_value(1, 6, Decimal(c.total_s));
  if (c.total_r == c.total_s) g.set_cell(1, 4, "");
  else g.set_cell_value(1, 4, Decimal(c.total_r - c.total_s));
}

// ---- numbering, loading, posting

SlipScreen::Numbered SlipScreen::set_swno(bool after_stored) {
  const files::Got<std::int64_t> n = journal::set_swno(mt_);
  if (!n || *n > kLastSlip) {
    field("I-SWNO").set_text("");
    if (!n) {
      const std::string failure = read_failure_text("元帳データ", n.status());
      message_box(after_stored ? journal::stored_but_not_numbered(failure) : failure);
    }
    return n ? Numbered::UsedUp : Numbered::Unread;
  }
  field("I-SWNO").set_value(*n);
  return Numbered::Shown;
}

// The slip emptied: what was typed on it is registered or put aside, and a close drops nothing.
void SlipScreen::clear_i_field() {
  typing_kept();
  field("I-SWNO").set_text("");
  field("I-DATE").set_text("");
  Control& g = grid("I-MTBL");
  for (int r = 1; r <= g.rows(); ++r)
    for (int col = 2; col <= g.cols(); ++col) g.set_cell(r, col, "");
  for (int n = 1; n <= p_.lines; ++n) g.set_cell_value(2 * n - 1, 1, Decimal(n));
  reset_sides();
  check("CK-FUSEN").set_checked(false);
  memo_.clear();
  loaded_ = 0;
  as_loaded_ = Slip();
  shown_.clear();
  for (int col : {2, 4, 6}) grid("I-GTBL").set_cell(1, col, "");   // the totals, until a cell is completed
}

// A posting of a slip as the box of a slip not shown as stored names it: its pair, side (and tax
// posting), account by the code the user types and its name, amount and date; "なし" for none.
std::string SlipScreen::posting_words(const std::optional<DMT::Rec>& p) {
  if (!p) return sj("なし");
  const std::int64_t code = p->get_int(DMT::MT_KMCD), main = code / 1000, sub = code % 1000;
  const files::Got<DKM::Rec> a = slip_accounts_.by_main(main, 0);
  std::optional<std::string> name;
  if (a) name = a->get(DKM::KM_RNAM);
  const std::string account = account_words(a ? a->get_int(DKM::KM_GBCD) : main, sub, name);
  const std::string amount = journal::amount_text(p->get_int(DMT::MT_AMOUNT));
  return edited("99", p->get_int(DMT::MT_LNNO)) + " " + sj(p->get_int(DMT::MT_KIND) == 0 ? "借方" : "貸方") +
         (p->get_int(DMT::MT_LNSUB) != 0 ? sj("（消費税）") : "") + " " + account + " " + amount + " " +
         common::calendar_slash_date(western_date(p->get_int(DMT::MT_SWDT), date_rule_), common::kWesternLetter);
}

// The box of a slip whose lines do not show what it stores (apart()): what the journal holds and
// what the screen would store in its place, the first three postings apart, then what a confirm
// does with it in the mode the slip is loaded in.
std::string SlipScreen::apart_text(std::int64_t number, const std::vector<Apart>& apart) {
  std::string text = sj("伝票 ") + std::to_string(number) + sj(" の仕訳は、この画面では元帳のとおりに表示できません。");
  constexpr std::size_t kShown = 3;
  for (std::size_t i = 0; i < apart.size() && i < kShown; ++i) {
    const Apart& a = apart[i];
    text += "\r" + sj("元帳    ：") + posting_words(a.stored);
    text += "\r" + sj("この画面：") + posting_words(a.shown);
    if (!a.fields.empty()) {
      std::string fields;
      for (const std::string& f : a.fields) fields += (fields.empty() ? "" : "・") + f;
      text += sj("（" + fields + "が異なります）");
    }
  }
  if (apart.size() > kShown) text += "\r" + sj("ほか " + std::to_string(apart.size() - kShown) + " 件");
  text += "\r" + sj(input_mode_ == kDelete ? "削除すると、元帳にあるこの伝票の仕訳をすべて削除します。"
                                            : "変更しないまま入力完了しても登録しません。\r削除するか、内容を直して登録してください。");
  return text;
}

// DISPLAY-DATA: the slip whose number is in I-SWNO, folded back into the lines.
bool SlipScreen::display_data() {
  const ScreenHeld held([this](bool on) { set_screen_enabled(on); });
  const std::int64_t number = field("I-SWNO").value().to_int() % 100000;
  clear_i_field();
  // The postings and the note kept as they are read: 入力完了 stores over them only while they stand
  // so (another program's change of them since refuses it).
  const Stored stored = journal::load_slip(shown_, mt_, number);
  // A slip whose postings or note cannot all be read is not shown in part: changed, it would be
  // stored without the lines, or the note, not read.
  const files::Got<std::string> note =
      stored ? journal::load_fusen(shown_, fs_, number) : files::Got<std::string>(stored.status(), {});
  if (!stored || note.failed()) {
    field("I-SWNO").set_text("");
    field("I-SWNO").set_focus();
    message_box(!stored ? read_failure_text("元帳データ", stored.status()) : read_failure_text(common::label_of("DFS "), note.status()));
    return false;
  }
  const Loaded l = load(*stored, p_.lines, jm_.get_int(DJM::JM_KEIRIKB) == 2);
  if (!l.found) {
    field("I-SWNO").set_text("");
    field("I-SWNO").set_focus();
    message_box(sj("指定した番号の仕訳はありません。"));
    return false;
  }
  if (!l.fits) {
    field("I-SWNO").set_focus();
    message_box(sj("この伝票は行数が多いため表示出来ません。"));
    return false;
  }
  field("I-SWNO").set_value(number);
  field("I-DATE").set_value(l.date);
  slip_date_ = l.date;
  as_loaded_ = Slip(p_.lines);
  as_loaded_.number = number;
  as_loaded_.date = l.date;
  as_loaded_.lines = l.lines;
  as_loaded_.note = l.note;
  for (int n = 1; n <= p_.lines; ++n) {
    const Line& line = l.lines[static_cast<std::size_t>(n - 1)];
    for (bool debit : {true, false}) {
      const Side& sd = debit ? line.debit : line.credit;
      if (sd.amount == 0 && sd.tax == 0) continue;
      // An account of the slip that cannot be read (a read that failed, not an account not
      // there: that one shows code 0 and fails its check) loads nothing, told: a side shown with
      // code 0 would be changed or deleted as another line.
      const auto unread = [&](files::FileStatus st) {
        if (!read_failed(st)) return false;
        clear_i_field();
        field("I-SWNO").set_focus();
        message_box(read_failure_text("科目マスタ", st));
        return true;
      };
      const files::Got<DKM::Rec> got = slip_accounts_.by_main(sd.main, 0);
      if (unread(got.status())) return false;
      // An account not there shows code 0 and fails its check.
      DKM::Rec a = got ? *got : DKM::Rec{};
      if (!got) a.initialize();
      Side& last = (debit ? last_r_ : last_s_)[static_cast<std::size_t>(n - 1)];
      last = sd;
      last.entry_code = a.get_int(DKM::KM_GBCD);
      last.account_tax_input = static_cast<int>(a.get_int(DKM::KM_ZNIKBN));
      // The posted class shows its rate and marks as a class just worked out does, and gives the
      // side its rate, which a new amount's tax is worked out at.
      if (enters_tax()) {
        show_class(n, debit);
        // A posted class whose rate cannot be read (told by show_class) loads nothing either:
        // the side would stand with its rate and marks blank, to be changed or deleted so.
        if (read_failed(rate_read(n, debit))) {
          clear_i_field();
          field("I-SWNO").set_focus();
          return false;
        }
      }
      // The class and the tax amount shown are the ones posted: they stand until what they were
      // posted from (the account and the regime of the slip date; its amount, class and input
      // kind) changes.  The regime is the one of the record the class is read from: the
      // sub-account's for a side on a sub-account (a missing one fails its check, which works the
      // class out anew).
      DKM::Rec of_class = a;
      if (sd.sub != 0) {
        const files::Got<DKM::Rec> sub_read = slip_accounts_.by_main(sd.main, sd.sub);
        if (unread(sub_read.status())) return false;
        if (sub_read) of_class = *sub_read;
      }
      const auto at_line = static_cast<std::size_t>(n - 1);
      (debit ? class_r_ : class_s_)[at_line].stored(
          class_basis(last.entry_code * 1000 + last.sub, of_class, debit, western_date(slip_date_, date_rule_)));
      (debit ? worked_r_ : worked_s_)[at_line].stored(tax_basis(last, debit));
      set_cell_num(n, side_items(debit).amount, sd.amount);
      set_cell_num(n, side_items(debit).tax, sd.tax);
      set_cell_num(n, side_items(debit).account, last.entry_code, false);
      set_cell_num(n, side_items(debit).sub, sd.sub);
    }
    set_cell(n, Item::Desc1, line.desc1);
    set_cell(n, Item::Desc2, line.desc2);
  }
  check("CK-FUSEN").set_checked(l.note);
  memo_ = note ? *note : std::string();
  loaded_ = number;
  // A slip whose lines do not give back what it stores is told as it is shown: an unchanged
  // confirm then stores nothing (update_data), and what it shows is not taken for the journal.
  if (const std::vector<Apart> found = apart(*stored, as_loaded_, accounts_, jm_); !found.empty())
    message_box(apart_text(number, found));
  // The slip loaded is checked whole, as a slip is before it is posted: the accounts' names, the
  // marks and the totals shown.  A check it fails (an account no longer in the master) is told,
  // the focus on what to mend, and the slip stays loaded: false.
  Slip s(p_.lines);
  Counts c;
  return read_slip(s, c);
}

void SlipScreen::kakunin() {
  Slip s(p_.lines);
  Counts c;
  const std::int64_t typed = field(kSlipNo.control).value().to_int() % 100000;
  // A change or deletion acts on the slip on the screen only: another number in the field is
  // loaded instead, and nothing is stored.
  if (input_mode_ != kCreate && typed != loaded_) {
    if (typed != 0) display_data();
    else message_box(sj("指定した番号の仕訳はありません。"));
    return;
  }
  if (input_mode_ != kDelete) {
    std::int64_t date = 0;
    const DateCheck dc = check_entry_date(calendar::date_digits(field(kSlipDate.control).value().to_int()), date_rule_, range_, &date);
    if (dc != DateCheck::Ok) {
      message_box(sj(date_message(dc)));
      field("I-DATE").set_focus();
      return;
    }
    slip_date_ = date;
    if (!read_slip(s, c)) return;
  }
  if (input_mode_ == kCreate) {
    // The numbers checked before the question: a journal that cannot be read is told as such.
    const files::Got<std::int64_t> next = journal::set_swno(mt_);
    if (!next || *next > kLastSlip) {
      message_box(next ? slip_numbers_used_up() : read_failure_text("元帳データ", next.status()));
      field("I-DATE").set_focus();
      return;
    }
  }
  static const char* const kTitles[] = {"", "新規入力 確認", "修正入力 確認", "伝票削除 確認"};
  const bool yes = message_box(sj("よろしいですか？"), sj(kTitles[input_mode_]), form::box::YesNo) == form::box::IdYes;
  if (yes && update_data(s, c)) {
    clear_i_field();
    if (input_mode_ == kCreate) set_swno(true);
    else field("I-SWNO").set_text("");
  }
  focus_area_ = input_mode_ == kCreate ? 10 : 20;
  (input_mode_ == kCreate ? field("I-DATE") : field("I-SWNO")).set_focus();
  disp_func();
}

// UPDATE-DATA: the slip stored, replaced or removed as one entry; false (the slip stays) when the
// journal or an account total refused a step, which takes the whole entry back.
bool SlipScreen::update_data(const Slip& shown, const Counts& c) {
  const ScreenHeld held([this](bool on) { set_screen_enabled(on); });
  Slip s = shown;
  s.date = slip_date_;
  s.note = check("CK-FUSEN").checked();
  // The entry's unit first, so that the next slip number is read under the journal's lock.
  if (const EntryPostings::Failure b = EntryPostings::begin_entry(mt_, km_file_, fs_, stamps_); !b.ok()) {
    // Beginning the unit reads the files' counters: a read the disk failed is told as a read.
    message_box(entry_failure_text(b, std::string(entry_file_label(b)) + "書込エラー:"));
    return false;
  }
  if (input_mode_ == kCreate) {
    if (set_swno() != Numbered::Shown) return false;
  }
  s.number = field("I-SWNO").value().to_int() % 100000;
  // A change or deletion stores over the postings the slip was loaded from, and only while the
  // journal holds them as they were loaded (write_entry compares them under the entry's locks).
  const files::Loaded nothing_loaded;
  const files::Loaded& over = input_mode_ == kCreate ? nothing_loaded : shown_;
  const std::vector<DMT::Rec> remove = over.records<DMT::Rec>(mt_);
  std::vector<std::string> names;
  std::vector<DMT::Rec> write =
      input_mode_ == kDelete ? std::vector<DMT::Rec>{} : postings(s, c, accounts_, method_, jm_, &names);
  if (input_mode_ == kChange) {
    // A slip confirmed as it was loaded stores exactly what it stores, or, when the screen cannot
    // show that, nothing: only a slip changed on the screen stores what the screen shows.
    Confirmed k = confirmed(remove, as_loaded_, std::move(write), std::move(names), zei_mode_, accounts_, method_, jm_);
    if (k.what == Confirmed::Refused) {
      message_box(apart_text(s.number, k.apart));
      return false;
    }
    write = std::move(k.write);
    names = std::move(k.names);
  }
  AccountTotals totals(km_file_, jm_);
  EntryPostings entry(mt_, totals);
  // The writing step of a posting: its name in the slip, "DEL-MT-1" / "DEL-MT-2" for a stored
  // posting taken out.
  auto step_of = [&](const DMT::Rec& p) {
    if (&p >= write.data() && &p < write.data() + write.size()) return names[static_cast<std::size_t>(&p - write.data())];
    return "DEL-MT-" + std::to_string(p.get_int(DMT::MT_KIND) + 1);
  };
  // An account that cannot take its total is told once the slip is committed: a box in the middle
  // of it would commit the postings before it apart from the rest.
  std::vector<std::string> told;
  const EntryPostings::Failure f = entry.write_entry(over, write, [&](const TotalsProblem& pr, TotalsOp op) {
    told.push_back(missing_account_message(pr, op, text::fit(step_of(entry.applying()), 10)));
  });
  if (f.changed()) {
    // Another program changed the slip after it was loaded: nothing is stored over its change,
    // which the slip shows again when the user asks for it.
    if (common::ask_to_load_again(*this)) {
      field("I-SWNO").set_value(s.number);
      (void)display_data();
    }
    return false;
  }
  if (!f.ok()) {
    for (const std::string& t : told) message_box(t);
    std::string step = "DEL-MT-" + std::to_string(f.posting.get_int(DMT::MT_KIND) + 1);
    for (std::size_t i = 0; i < write.size(); ++i)
      if (write[i].get(DMT::MT_KEY) == f.posting.get(DMT::MT_KEY)) step = names[i];
    message_box(entry_failure_text(f, f.what == EntryPostings::Failure::Journal
                                          ? refused_words(step, f.posting)
                                          : to_utf8(text::fit(step, 10)) + (f.read ? "科目マスタ読込エラー:" : "科目マスタ書込エラー:")));
    return false;
  }
  if (input_mode_ != kCreate) (void)delete_fusen(fs_, s.number);
  if (input_mode_ != kDelete)
    files::ignore(write_fusen(fs_, s.number, memo_), "the note goes with the slip as far as it can be stored");
  // Stored once committed; a commit that fails leaves the slip on the screen, its number free.
  if (const EntryPostings::Failure k = EntryPostings::commit_entry(*this); !k.ok()) {
    // Named by the file whose call failed (the company master's stamps, the account master): the
    // screen's own words are the journal's.
    const std::string what = k.file.empty() ? std::string(common::label_of("DMT ")) : common::file_label(k.file.string());
    message_box(common::call_failure_text({.what = what,
                                           .file = k.file.filename().string(),
                                           .status = k.status,
                                           .own = what == common::label_of("DMT ") ? "元帳データ書込エラー:" : ""}));
    return false;
  }
  for (const std::string& t : told) message_box(t);
  return true;
}

// TENKAI-SWJ: a dictionary entry's lines (codes, amounts, description 1) into the grid, every
// cell of which is emptied first but the line numbers, which stay: the slip's lines are numbered
// whatever fills them (emptied, the expanded slip showed no line numbers until it was posted);
// each line's main accounts checked, which shows their names and, for an account without
// sub-accounts, its class and tax.  Only the grid's lines are replaced: the number, the date and
// the sticky note stay as they are, and what the lines' sides were worked out from is forgotten
// with the lines.
void SlipScreen::tenkai_swj() {
  auto& d = shared::record<JRDICT_COMMON_AREA>();
  Control& g = grid("I-MTBL");
  for (int r = 1; r <= g.rows(); ++r)
    for (int col = 2; col <= g.cols(); ++col) g.set_cell(r, col, "");
  reset_sides();
  d.set(JRDICT_COMMON_AREA::SWJ_RESULT, 0);
  for (int i = 1; i <= 7 && i <= p_.lines; ++i) {
    const std::int64_t kar = d.get_int(JRDICT_COMMON_AREA::SWJ_KAR1.at(i)), kas = d.get_int(JRDICT_COMMON_AREA::SWJ_KAS1.at(i));
    const std::int64_t r = d.get_int(JRDICT_COMMON_AREA::SWJ_KINGKR.at(i)), s = d.get_int(JRDICT_COMMON_AREA::SWJ_KINGKS.at(i));
    if (kar != 0) set_cell_num(i, Item::DrAccount, kar);
    if (kas != 0) set_cell_num(i, Item::CrAccount, kas);
    if (r != 0) set_cell_num(i, Item::DrAmount, r);
    if (s != 0) set_cell_num(i, Item::CrAmount, s);
    set_cell(i, Item::Desc1, std::string(text::rtrim(d.get(JRDICT_COMMON_AREA::SWJ_TEKI1.at(i)))));
  }
  for (int i = 1; i <= p_.lines; ++i)
    for (bool debit : {true, false}) (void)main_check(i, debit, nullptr);
  show_totals();   // the totals of the lines expanded, not of the slip they replaced
}

// ---- events

void SlipScreen::i_swno_return() {
  const std::int64_t number = field("I-SWNO").value().to_int() % 100000;
  if (input_mode_ == kCreate) return;
  if (p_.own_kind == kTransferSlip) {
    const files::Got<int> kind = slip_kind(mt_, number);
    if (!kind) {
      message_box(read_failure_text("元帳データ", kind.status()));
      return;
    }
    if (*kind == kMultiLineSlip) {
      hand_over("HRB025.DLL", "HRB025", number, false, true);
      return;
    }
  }
  // Loaded and whole: the date to change it, the confirmation field to delete it; else the number.
  if (!display_data()) field("I-SWNO").set_focus();
  else (input_mode_ == kChange ? field("I-DATE") : field("I-KAKUNIN")).set_focus();
}

// A date typed in part takes the rest from the last slip date: nothing typed the whole date, a
// day its year and month, a month and day its year.  A new slip date in another regime of a
// side's account works the side's class out again for the date, as the single-line entry does,
// and its tax with it: a slip moved across a change of rate takes the rate of its new date, one
// moved inside the regime keeps its classes and tax.
void SlipScreen::i_date_return() {
  // A date typed with its year stays as typed (the field keeps what the user typed, for a second
  // Enter too).
  const std::int64_t shown = calendar::date_digits(field("I-DATE").value().to_int());
  const std::int64_t typed = complete_date(shown, field("I-DATE").typed_date_parts(), ib_date_);
  if (typed != shown) set_num_field("I-DATE", typed);
  std::int64_t date = 0;
  const DateCheck dc = check_entry_date(typed, date_rule_, range_, &date);
  if (dc != DateCheck::Ok) {
    message_box(sj(date_message(dc)));
    return;
  }
  ib_date_ = typed;
  if (date != slip_date_) {
    slip_date_ = date;
    for (int n = 1; n <= p_.lines; ++n)
      for (bool debit : {true, false})
        if (cell_num(n, side_items(debit).account) != 0) side_tax(n, debit);
    show_totals();
  }
  focus_area_ = 30;
  grid("I-MTBL").select_cell(1, 2);
  grid("I-MTBL").set_focus();
  disp_func();
}

// RETURN-I-MTBL: the completed cell's own work (its account checked, its side emptied, its tax
// worked out again), then the focus moved on: amount, account, sub-account when the account has
// sub-accounts, the tax amount when the side's class has tax and its amount may be typed, the
// descriptions, the credit side, the next line, and after the last line the confirmation field;
// the totals shown afresh.  A cell the program fills (a name, a tax mark) moves nothing.
void SlipScreen::i_mtbl_return() {
  Control& g = grid("I-MTBL");
  const int row = g.current_row(), col = g.current_col();
  const int line = (row + 1) / 2;
  if (line < 1 || line > p_.lines) return;
  Item item = Item::None;
  for (const ItemCell& c : kItems)
    if (c.col == col && c.lower == (row + 1) % 2) item = c.item;
  if (!amounts_fit(line)) return;
  // Typed numbers are shown through the column's pattern.
  for (Item it : {Item::DrAmount, Item::DrTax, Item::DrAccount, Item::DrSub, Item::CrAccount, Item::CrSub, Item::CrAmount, Item::CrTax})
    set_cell_num(line, it, cell_num(line, it));
  auto tax_stop = [&](bool debit) {
    const Side& last = (debit ? last_r_ : last_s_)[static_cast<std::size_t>(line - 1)];
    return stops_at_tax(last.tax_class, last.account_tax_input, zei_kani_kb_);
  };
  auto go = [&](int to_line, Item to_item) {
    if (to_line > p_.lines) {
      field("I-KAKUNIN").set_focus();
      return;
    }
    const Cell c = at(to_line, to_item);
    g.select_cell(c.row, c.col);
  };
  auto next_line = [&] { go(line + 1, Item::DrAmount); };
  // A description as typed, its full-width blanks made two half-width ones.
  auto cleaned = [&](Item desc) { return blank_fullwidth_spaces(cell_text(line, desc)); };
  const std::int64_t dr = cell_num(line, Item::DrAmount), cr = cell_num(line, Item::CrAmount);
  switch (item) {
    case Item::DrAmount:
      tax_again(line, true);
      if (dr == 0 && line == 1) {
        message_box(sj("１行目は必須入力です。"));
        go(line, Item::DrAmount);
      } else if (dr == 0) {
        for (Item it : side_items(true).beside_amount) set_cell(line, it, "");
        forget_side(line, true);
        go(line, Item::Desc1);
      } else {
        go(line, Item::DrAccount);
      }
      break;
    case Item::DrTax:
      if (jm_.get_int(DJM::JM_KEIRIKB) == 2) set_cell(line, Item::DrTax, "");   // tax-inclusive books keep no tax amount
      go(line, Item::Desc1);
      break;
    case Item::DrAccount:
      if (cell_num(line, Item::DrAccount) == 0 && dr != 0) {
        go(line, Item::Desc1);
      } else if (cell_num(line, Item::DrAccount) == 0 || dr == 0) {
        beep();
      } else if (!main_check(line, true, nullptr)) {
        go(line, Item::DrAccount);
      } else if (has_subs(line, true)) {
        go(line, Item::DrSub);
      } else {
        set_cell(line, Item::DrSub, "");
        set_cell(line, Item::DrSubName, "");
        go(line, tax_stop(true) ? Item::DrTax : Item::Desc1);
      }
      break;
    case Item::DrSub: {
      // A main account refused for its code goes back to be mended; one left empty goes on.
      const bool typed = cell_num(line, Item::DrAccount) != 0;
      const bool main = main_check(line, true, nullptr);
      const bool subs = has_subs(line, true);
      if (!subs) set_cell(line, Item::DrSub, "");
      if (!sub_check(line, true, nullptr)) go(line, Item::DrSub);
      else if (!main && typed) go(line, Item::DrAccount);
      else go(line, subs && tax_stop(true) ? Item::DrTax : Item::Desc1);
      break;
    }
    case Item::Desc1:
      set_cell(line, Item::Desc1, cleaned(Item::Desc1));
      go(line, text::is_blank(cell_text(line, Item::Desc1)) && text::is_blank(cleaned(Item::Desc2)) ? Item::CrAccount : Item::Desc2);
      break;
    case Item::Desc2:
      set_cell(line, Item::Desc2, cleaned(Item::Desc2));
      go(line, Item::CrAccount);
      break;
    case Item::CrAccount:
      if (cell_num(line, Item::CrAccount) == 0 && line == 1) {
        message_box(sj("１行目は必須入力です。"));
        go(line, Item::CrAccount);
      } else if (cell_num(line, Item::CrAccount) == 0) {
        for (Item it : kCreditBesideAccount) set_cell(line, it, "");
        go(line, Item::CrAmount);
      } else if (!main_check(line, false, nullptr)) {
        go(line, Item::CrAccount);
      } else if (has_subs(line, false)) {
        go(line, Item::CrSub);
      } else {
        set_cell(line, Item::CrSub, "");
        set_cell(line, Item::CrSubName, "");
        go(line, Item::CrAmount);
      }
      break;
    case Item::CrSub: {
      const bool typed = cell_num(line, Item::CrAccount) != 0;
      const bool main = main_check(line, false, nullptr);
      if (!has_subs(line, false)) set_cell(line, Item::CrSub, "");
      if (!sub_check(line, false, nullptr)) go(line, Item::CrSub);
      else if (!main && typed) go(line, Item::CrAccount);
      else go(line, Item::CrAmount);
      break;
    }
    case Item::CrAmount:
      if (cell_num(line, Item::CrAccount) != 0 && cr == 0) {
        go(line, Item::CrAmount);
        break;
      }
      tax_again(line, false);
      if (tax_stop(false)) go(line, Item::CrTax);
      else next_line();
      break;
    case Item::CrTax:
      if (jm_.get_int(DJM::JM_KEIRIKB) == 2) set_cell(line, Item::CrTax, "");
      next_line();
      break;
    default: break;
  }
  update_fc();
  show_totals();
  disp_func();
}

void SlipScreen::imode_selchange() {
  input_mode_ = combo("IMODE").selected();
  disp_imode();
  clear_i_field();
  if (input_mode_ == kCreate) set_swno();
  else field("I-SWNO").set_text("");
  (input_mode_ == kCreate ? field("I-DATE") : field("I-SWNO")).set_focus();
  disp_func();
}

void SlipScreen::choose_mode(int mode) { combo("IMODE").select(mode); }

void SlipScreen::hand_over(const char* dll, const char* screen_name, std::int64_t slip, bool to_hrb010, bool at_once) {
  if (slip != 0) {
    if (to_hrb010) shared::record<HRB010_COMMON_EXTERNAL_WORK>().set(HRB010_COMMON_EXTERNAL_WORK::VALUE, slip);
    else shared::record<HRB020_COMMON_EXTERNAL_WORK>().set(HRB020_COMMON_EXTERNAL_WORK::HRB020_SWNO, slip);
  }
  auto& sys = shared::record<SYSTEM_WORK_COMMON_EXT_AREA>();
  sys.set(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_DLL_NAME, text::fit(dll, 64));
  sys.set(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_SHEET_NAME, text::fit(screen_name, 64));
  if (at_once) close_myself();
  else timer("CLOSE-TIMER").set_active(true);
}

// The pickers of the slip grid: accounts for a code cell, sub-accounts for a sub-account cell,
// descriptions for a description cell; the answer goes into the cell the key was pressed on.
void SlipScreen::pick(Pick what) {
  const Control& g = grid("I-MTBL");
  pick_row_ = g.current_row();
  pick_col_ = g.current_col();
  const int line = (pick_row_ + 1) / 2;
  const bool debit = pick_col_ < 7;
  if (what == Pick::Memo) {
    auto& t = shared::record<TEKIYOUHYOUJI_COMMON_AREA>();
    t.set(TEKIYOUHYOUJI_COMMON_AREA::TH_KBN, 1);   // the slip entries: the general descriptions first
    t.set(TEKIYOUHYOUJI_COMMON_AREA::TH_KAR1, cell_num(line, Item::DrAccount) % 1000);
    t.set(TEKIYOUHYOUJI_COMMON_AREA::TH_KAR2, cell_num(line, Item::DrSub) % 1000);
    t.set(TEKIYOUHYOUJI_COMMON_AREA::TH_KAS1, cell_num(line, Item::CrAccount) % 1000);
    t.set(TEKIYOUHYOUJI_COMMON_AREA::TH_KAS2, cell_num(line, Item::CrSub) % 1000);
    // No choice and no text go in first: a picker left without a choice brings nothing back.
    t.set(TEKIYOUHYOUJI_COMMON_AREA::TH_TKNO, 0);
    t.set(TEKIYOUHYOUJI_COMMON_AREA::TH_TEKI, "");
    if (!open_child("MEMOPICK.DLL", "MEMOPICK", "MEMOPICK")) focus_back();
    disp_func();
    return;
  }
  // The main account of the side (its sub-account as it is for the main-account picker); the
  // sub-account picker opens only for a main account that has sub-accounts, the keys untouched.
  auto& k = shared::record<KAMOKUHYOUJI_COMMON_AREA>();
  if (what == Pick::Sub && !has_subs(line, debit)) return;
  k.set(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM, cell_num(line, side_items(debit).account) % 1000);
  if (what == Pick::Sub) k.set(KAMOKUHYOUJI_COMMON_AREA::KH_HOJYO, cell_num(line, side_items(debit).sub) % 1000);
  if (what == Pick::Main) open_child("MAINPICK.DLL", "MAINPICK", "MAINPICK");
  else open_child("SUBPICK.DLL", "SUBPICK", "SUBPICK");
  disp_func();
}

void SlipScreen::picked(const std::string& child) {
  Control& g = grid("I-MTBL");
  const int line = (pick_row_ + 1) / 2;
  if (line < 1 || line > p_.lines) return;
  if (child == "MEMOPICK") {
    const std::string text(text::rtrim(shared::record<TEKIYOUHYOUJI_COMMON_AREA>().get(TEKIYOUHYOUJI_COMMON_AREA::TH_TEKI)));
    if (!text.empty()) g.set_cell(pick_row_, pick_col_, text);
  } else {
    auto& k = shared::record<KAMOKUHYOUJI_COMMON_AREA>();
    const std::int64_t code =
        k.get_int(child == "MAINPICK" ? KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM : KAMOKUHYOUJI_COMMON_AREA::KH_HOJYO);
    if (code == 0) return;
    // The code into the account cell the picker was opened on, and that cell's check.
    const bool debit = pick_col_ < 7;
    const bool lower = pick_row_ % 2 == 0;
    if (pick_col_ != at(line, side_items(debit).account).col) return;
    g.set_cell_value(pick_row_, pick_col_, Decimal(code));
    if (child == "MAINPICK" && !lower) (void)main_check(line, debit, nullptr);
    else if (child == "SUBPICK" && lower) (void)sub_check(line, debit, nullptr);
  }
}

// PF1 説明: the help topic of the item the focus is on.
void SlipScreen::help() {
  std::int64_t topic = 1020000;
  if (focus_area_ == 20) topic = 1020003;
  if (focus_area_ == 30) {
    const Control& g = grid("I-MTBL");
    const bool upper = g.current_row() % 2 == 1;
    switch (g.current_col()) {
      case 5: case 8: topic = upper ? 1020005 : 1020006; break;
      case 2: case 12: topic = upper ? 1020007 : 1020009; break;
      case 7: topic = 1020008; break;
      default: break;
    }
  }
  help_topic(topic);
  focus_back();
}

// The general ledger runs beside the slip: opened without anything passed, the screen stays enabled.
void SlipScreen::open_ledger() {
  child_ = "HRB070";
  (void)open_screen("HRB070.DLL", "HRB070");
}

// 項目消去: the current cell of the slip grid emptied.
void SlipScreen::clear_item() {
  Control& g = grid("I-MTBL");
  if (g.current_row() < 1 || g.current_col() < 2) return;
  // The line's sides as they were (its next Enter works them out); the totals as the cells show.
  g.set_cell(g.current_row(), g.current_col(), "");
  show_totals();
}

void SlipScreen::close_timer() {
  timer("CLOSE-TIMER").set_active(false);
  close_myself();
}

// A close key's question: over lines typed and not registered its default is No (the run time's
// rule), so that Enter on it keeps them.
void SlipScreen::quit() {
  if (message_box(sj("終了しますか？"), sj("振替伝票入力の終了確認"), form::box::YesNo | form::box::IconQuestion) ==
      form::box::IdYes)
    close_myself();
}

bool SlipScreen::open_child(const char* dll, const char* screen_name, const char* tag) {
  pick_row_ = grid("I-MTBL").current_row();
  pick_col_ = grid("I-MTBL").current_col();
  if (std::string(tag) == "JRDICT") shared::record<JRDICT_COMMON_AREA>().set(JRDICT_COMMON_AREA::SWJ_RESULT, 0);
  if (open_screen(dll, screen_name) < 0) return false;
  child_ = tag;
  set_screen_enabled(false);
  return true;
}

void SlipScreen::closechild() {
  set_screen_enabled(true);
  const std::string child = child_;
  child_.clear();
  if (child == "MAINPICK" || child == "SUBPICK" || child == "MEMOPICK") {
    picked(child);
  } else if (child == "TAXPICK") {
    const std::int64_t d = shared::record<ZEIKBN_COMMON_AREA>().get_int(ZEIKBN_COMMON_AREA::VALUE);
    if (d >= 1 && d <= 4) {
      const Cell c = {pick_row_, pick_col_};
      grid("I-MTBL").select_cell(c.row, c.col);
      change_tax(static_cast<int>(d), -1, 0);
    }
  } else if (child == "FUSEN") {
    auto& pin = shared::record<PINNOTE_INTERFACE>();
    check("CK-FUSEN").set_checked(pin.get(PINNOTE_INTERFACE::PIN_STATE) == 1);
    memo_ = std::string(pin.get(PINNOTE_INTERFACE::PIN_MEMO));
  } else if (child == "DTHANI") {
    range_ = offered_range();
    set_num_field("I-DATE-S", calendar::six_digit_date(range_.start));
    set_num_field("I-DATE-E", calendar::six_digit_date(range_.end));
  } else if (child == "HRB025S") {
    // The method as the settings left it; a master that cannot be read now is told and the screen
    // closes, for the method the slips would be posted by is not known.
    DJM::Rec jm;
    if (!read_master_at_opening(*this, jm_file_, ids_, jm)) {
      close_myself();
      return;
    }
    if (jm.get_int(DJM::JM_KEY) == 1) jm_ = jm;
    bunri_slc();
  } else if (child == "JRDICT") {
    // Only a choice expands: a dictionary closed without one leaves the slip as it is.
    const std::int64_t result = shared::record<JRDICT_COMMON_AREA>().get_int(JRDICT_COMMON_AREA::SWJ_RESULT);
    if (result == 1 || result == 2) tenkai_swj();
  } else if (child == "JRFIND") {
    auto& f = shared::record<JRFIND_COMMON_AREA>();
    const std::int64_t slip = f.get_int(JRFIND_COMMON_AREA::JRF_SWNO);
    const int kind = static_cast<int>(f.get_int(JRFIND_COMMON_AREA::JRF_DNTYPE));
    if (slip == 0) {
      // nothing chosen
    } else if (kind == p_.own_kind) {
      field("I-SWNO").set_value(slip);
      display_data();
      field("I-SWNO").set_focus();
    } else if (kind == kSingleLineEntry) {
      hand_over("HRB010.DLL", "HRB010", slip, true, false);
    } else if (kind == kTransferSlip) {
      hand_over("HRB020.DLL", "HRB020", slip, false, false);
    } else if (kind == kMultiLineSlip) {
      hand_over("HRB025.DLL", "HRB025", slip, false, false);
    }
  }
  // The focus back to the place that had it (a cell an answer went into), the keys for it.
  focus_back();
  disp_func();
}

void SlipScreen::disp_func() {
  // 仕訳方法 only on the forty-line slip, while HRB020-KUBUN-EXTERNAL-WORK holds 1.
  const bool method_key =
      !p_.force_split && shared::record<HRB020_KUBUN_EXTERNAL_WORK>().get_int(HRB020_KUBUN_EXTERNAL_WORK::VALUE) == 1;
  const std::span<const form::KeyRow<SlipScreen>> method =
      method_key ? std::span<const form::KeyRow<SlipScreen>>(Keys::kMethod) : std::span<const form::KeyRow<SlipScreen>>();
  if (focus_area_ == 30) {
    const Control& g = grid("I-MTBL");
    const int col = g.current_col();
    using Rows = std::span<const form::KeyRow<SlipScreen>>;
    const Rows cell = col == 5 || col == 8 ? (g.current_row() % 2 ? Rows(Keys::kAccountCell) : Rows(Keys::kSubCell))
                      : col == 7          ? Rows(Keys::kDescriptionCell)
                                          : Rows();
    // The tax keys of a tax-amount cell, by the side's class: none when its digit 2 is 9.
    Rows rate, category, kind;
    if (const int side = tax_cell_side()) {
      const Side& last = (side == 1 ? last_r_ : last_s_)[static_cast<std::size_t>((g.current_row() + 1) / 2 - 1)];
      const int zk = last.tax_class, k = kind_digit(zk);
      if (transaction_digit(zk) != 9) {
        category = k == 1 || k == 2 ? Rows(Keys::kTaxable).subspan(1)
                   : k == 7         ? Rows(Keys::kExempt)
                   : k == 8         ? Rows(Keys::kNonTaxable)
                                    : Rows(Keys::kOutOfScope);
        if (k == 1 || k == 2) {
          rate = Rows(Keys::kTaxable).first(1);
          kind = last.tax_input == TaxEntry::Included ? Rows(Keys::kIncluded) : Rows(Keys::kExcluded);
        }
      }
    }
    keys_.draw(*this, {Keys::kCommon, Keys::kTable, cell, rate, category, kind, method});
    return;
  }
  // The confirmation field, and the screen before any place took the focus: 入力完了 alone.
  if (focus_area_ != 10 && focus_area_ != 20) {
    keys_.draw(*this, {Keys::kCommon, Keys::kConfirm, method});
    return;
  }
  using Rows = std::span<const form::KeyRow<SlipScreen>>;
  const Rows modes = input_mode_ == kChange   ? Rows(Keys::kModesChange)
                     : input_mode_ == kDelete ? Rows(Keys::kModesDelete)
                     : focus_area_ == 10      ? Rows(Keys::kModesCreate)
                                              : Rows();
  keys_.draw(*this, {Keys::kCommon, modes, Keys::kHead, method});
}

}  // namespace hrb::journal::slip

#include "hrb220.h"

#include <array>

#include "common/calendar.h"
#include "common/era.h"
#include "common/fixed_asset_probe.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/unreadable.h"
#include "common/screen_fit.h"
#include "common/records/sls.h"
#include "books/common/period_sums.h"
#include "whole/whole.h"
#include "profit.h"
#include "runtime/platform/clock.h"
#include "runtime/form/module.h"
#include "runtime/text/text.h"

namespace hrb::company {

namespace {

using namespace form;

constexpr std::string_view kFace = "ＭＳ Ｐゴシック";
constexpr std::string_view kGothic = "ＭＳ ゴシック";
constexpr std::string_view kAmount = "---,---,---,--9";
constexpr std::string_view kProfit = "----,---,---,--9";

constexpr Row kHead[] = {
    screen("HRB220", "新年度作成", {171, 165, 639, 467}).fit(FitClass::Class0).font(kFace, 12),
    label("ITEM2", {70, 45, 240, 30}, "旧年度のデータをどうしますか？").font(kGothic, 15),
    label("ITEM3", {345, 50, 95, 20}, "１．そのまま残す"),
    label("ITEM4", {445, 50, 65, 20}, "２．消去する"),
    label("ITEM5", {60, 140, 375, 25}, "***********************************************************")
        .back(Color::rgb(192, 192, 192)),
    label("ITEM6", {525, 50, 65, 20}, "３．保存する"),
    label("LABEL1", {50, 175, 120, 20}, "損　益　処　分").font(kGothic, 14),
    label("LABEL2", {50, 200, 115, 20}, "借方科目名"),
    label("LABEL4", {425, 200, 115, 20}, "貸方科目名"),
    label("LABEL5", {165, 200, 80, 20}, "借方科目ｺｰﾄﾞ"),
    label("LABEL6", {345, 200, 80, 20}, "貸方科目ｺｰﾄﾞ"),
    label("LABEL7", {245, 200, 100, 20}, "金　　　額"),
    label("LABEL13", {100, 405, 285, 25}, "損益処分の入力が完了したら、[F6]を押して下さい。"),
    label("LABEL22", {165, 340, 80, 20}, "合　　　計").hidden().disabled(),
    label("LABEL24", {150, 110, 145, 20}, "固定資産マスタの連番整理"),
    label("LABEL25", {345, 110, 75, 20}, "１．整理する"),
    label("LABEL26", {445, 110, 75, 20}, "２．整理しない"),
    label("SAMPLCOLOR1", {580, 250, 15, 15}).back(Color::rgb(0, 255, 255)).hidden().disabled(),
    label("SAMPLCOLOR2", {605, 250, 20, 20}).back(Color::rgb(255, 0, 0)).hidden().disabled(),
    label("SAMPLCOLOR3", {605, 280, 20, 15}).back(Color::rgb(255, 255, 0)).hidden().disabled(),
    field("GJCD", {20, 10, 55, 20}, "9(6)").display_only(),
    label("GJNM", {75, 10, 235, 20}),
    label("GBSMSG", {440, 155, 45, 20}, "ＢＳ損益").hidden(),
    label("GPLMSG", {440, 175, 45, 20}, "ＰＬ損益").hidden(),
    field("GBSSONEKI", {485, 155, 95, 20}, kProfit).display_only().hidden(),
    field("GPLSONEKI", {485, 175, 95, 20}, kProfit).display_only().hidden(),
    fkey("PF6", Key::F6, {390, 405, 115, 25}, "年度更新開始 [F6]").disabled(),
    fkey("PF12", Key::F12, {545, 405, 70, 25}, "終了 [F12]"),
    field("GSLC", {305, 50, 30, 20}, "9"),
    field("GRKBN", {305, 110, 30, 20}, "9"),
};

constexpr Row kTail[] = {
    label("GSMSG", {180, 175, 65, 20}, "当期損益"),
    field("GSONEKI", {245, 175, 100, 20}, kProfit).display_only(),
    field("GSGAKG", {245, 340, 100, 20}, kAmount).hidden().disabled(),
    label("GSYORIMSG", {50, 370, 490, 20}).back(Color::rgb(255, 255, 255)),
    fkey("PF3", Key::F1, {10, 405, 60, 25}, "説明 [F1]"),
    label("LABEL27", {325, 10, 50, 20}, "会計期間"),
    label("LABEL28", {485, 12, 20, 20}, "～"),
    field("GKYMDE", {545, 12, 65, 20}, "99/99/99").display_only(),
    edit("GNENGO1", {380, 12, 35, 20}, "平成").font(kGothic, 12).disabled(),
    field("GKYMDS", {415, 12, 65, 20}, "99/99/99").display_only(),
    edit("GNENGO2", {510, 12, 35, 20}, "平成").font(kGothic, 12).disabled(),
    label("LABEL29", {150, 80, 145, 20}, "新年度の西暦/和暦"),
    label("LABEL30", {345, 80, 75, 20}, "１．和暦"),
    label("LABEL31", {445, 80, 75, 20}, "２．西暦"),
    field("RKKBN", {305, 80, 30, 20}, "9"),
};

// The seven controls of an appropriation line, in form order, with their left edge and width.
struct LineColumn {
  std::array<std::string_view, 6> names;
  int left, width;
  std::string_view picture;
};
constexpr LineColumn kLine[] = {
    {{"GKRNM1", "GKRNM2", "GKRNM3", "GKRNM4", "GKRNM5", "GKRNM6"}, 50, 115, "X(20)"},
    {{"GKRSY1", "GKRSY2", "GKRSY3", "GKRSY4", "GKRSY5", "GKRSY6"}, 165, 40, "999"},
    {{"GKRHJ1", "GKRHJ2", "GKRHJ3", "GKRHJ4", "GKRHJ5", "GKRHJ6"}, 205, 40, "999"},
    {{"GSGAK1", "GSGAK2", "GSGAK3", "GSGAK4", "GSGAK5", "GSGAK6"}, 245, 100, kAmount},
    {{"GKSSY1", "GKSSY2", "GKSSY3", "GKSSY4", "GKSSY5", "GKSSY6"}, 345, 40, "999"},
    {{"GKSHJ1", "GKSHJ2", "GKSHJ3", "GKSHJ4", "GKSHJ5", "GKSHJ6"}, 385, 40, "999"},
    {{"GKSNM1", "GKSNM2", "GKSNM3", "GKSNM4", "GKSNM5", "GKSNM6"}, 425, 115, "X(20)"},
};
enum Col { DrName, DrMain, DrSub, Amount, CrMain, CrSub, CrName };

std::string name(Col c, int line) { return std::string(kLine[c].names[line - 1]); }

constexpr Row kInstructions[] = {
    // The texts are drawn one size below the design's 16, at which the front end's font would cut
    // their ends off.
    screen("HRB220A", "新年度作成エラーメッセージ", {72, 115, 907, 403}).font("MS UI Gothic", 15),
    label("LABEL1", {25, 35, 835, 20},
          "固定資産マスタがブロックされて書き換え出来ないようになってしまっている為、年度更新が出来ない状態になっていると思われます。"),
    label("LABEL2", {25, 55, 405, 20}, "解決策として、以下の手順でデータを普及をお願い致します。"),
    label("LABEL3", {25, 85, 475, 20}, "１．該当事業所のデータを「事業所保存」でフロッピー等に保存してください。"),
    label("LABEL4", {25, 105, 475, 20}, "２．「事業所選択削除」で該当事業所のファイルＮＯを確認してください。"),
    label("LABEL5", {25, 125, 785, 20},
          "３．「事業所登録」で今保存した事業所を登録してください。その際「既にある事業所とは別に登録する」を選択してください。"),
    label("LABEL6", {25, 155, 740, 20},
          "以上で普及できましたが、事業所は２つ登録された状態になりますので、新年度作成が完了したことを確認したうえで、"),
    label("LABEL10", {25, 175, 250, 20}, "もう一つの事業所を削除してください。"),
    label("LABEL7", {25, 205, 835, 20},
          "処理対象になっている事業所とは別に同じ事業所登録されていますので、その事業所を「事業所選択削除」で削除してください。"),
    label("LABEL29", {25, 235, 835, 20},
          "事業所の削除を行ってもブロックされている固定資産マスタが削除されずに残ってしまう場合がありますので、"),
    label("LABEL8", {25, 255, 835, 20},
          "ハルニレを終了して、マイコンピュータからハルニレのインストールフォルダーの下のＤＡＴＡフォルダーにある事業所データの中から、"),
    button("PUSH1", {380, 330, 130, 30}, "ＯＫ").font("MS UI Gothic", 12),
    label("LABEL9", {25, 275, 865, 20},
          "２で確認したファイルＮＯのデータを探し、「Ｄ○○○○ＫＳ．ＤＡＴ」（○○○○はファイルＮＯ）のデータがあればこれをを削除してください。"),
    label("LABEL30", {25, 295, 540, 20}, "間違って違うファイルを削除してしまうと戻せませんので、注意して操作してください。"),
};

}  // namespace

form::FormDef HRB220::layout() {
  form::FormDef f{std::span<const Row>(kHead)};
  for (int line = 1; line <= 6; ++line)
    for (const LineColumn& c : kLine) {
      const int top = 200 + 20 * line;
      const std::string_view n = c.names[line - 1];
      Row r = c.picture == "X(20)" ? Row(form::field(n, {c.left, top, c.width, 20}, c.picture).display_only())
                                   : Row(form::field(n, {c.left, top, c.width, 20}, c.picture));
      f.add(r);
    }
  f.add(std::span<const Row>(kTail));
  return f;
}

HRB220::HRB220(form::Runtime& rt) : Program(rt, layout()), km_(DKM::decl()) {
  on("HRB220-START", std::function<void()>([] {}));
  on("HRB220-OPENED", &HRB220::opened);
  on("HRB220-CLOSE", &HRB220::close_files);
  on("HRB220-CLOSECHILD", &HRB220::closechild);
  for (int n = 1; n <= 6; ++n) {
    on(name(DrMain, n) + "-RETURN", std::function<void()>([this, n] { main_code_return(n, true); }));
    on(name(DrSub, n) + "-RETURN", std::function<void()>([this, n] { sub_code_return(n, true); }));
    on(name(Amount, n) + "-RETURN", std::function<void()>([this, n] { amount_return(n); }));
    on(name(CrMain, n) + "-RETURN", std::function<void()>([this, n] { main_code_return(n, false); }));
    on(name(CrSub, n) + "-RETURN", std::function<void()>([this, n] { sub_code_return(n, false); }));
    // A line's amount is added into the closing period's totals of both its accounts.
    stores_into(name(Amount, n), 0, DKM::KM_TTKR.at(14));
  }
  on("PF6-CLICK", &HRB220::pf6_click);
  on_close("PF12");
  on("GSLC-RETURN", &HRB220::gslc_return);
  on("GSLC-EDIT", std::function<void()>([this] { button("PF6").set_enabled(false); }));
  on("RKKBN-RETURN", &HRB220::rkkbn_return);
  on("GSGAKG-RETURN", std::function<void()>([this] { field("GKSSY6").set_focus(); }));
  on("GRKBN-RETURN", &HRB220::grkbn_return);
  on("GRKBN-EDIT", std::function<void()>([this] { button("PF6").set_enabled(false); }));
  on("PF3-CLICK", std::function<void()>([] { common::help_key(1220000); }));
}

void HRB220::opened() {
  common::change_reso(*this);
  failed_open_ = false;
  // A file whose journal the start kept stops the update before anything is asked (the account
  // master's would not even open): told, naming each journal, and the screen closes.
  if (const std::string kept = held_back(ids_, ids_.company_file_no()); !kept.empty()) {
    message_box(kept);
    return close_myself();
  }
  // A fixed-asset master that cannot be opened for update would stop the year update half way:
  // the instructions say how to get the company's data out of it.  A company without the file
  // has nothing to block.
  const files::FileStatus ks = common::probe_fixed_assets(ids_, files::OpenMode::IO);
  // A call the system failed (an input-output error, a full disk) is no block of the file: told
  // by its name and code, and the screen closes (the same opening again may well go through).
  if (common::system_failure(ks)) {
    message_box(common::open_failure_text(common::label_of("DKS "), ks));
    return close_myself();
  }
  if (!ks.ok() && ks != files::status::kMissing) {
    failed_open_ = true;
    open_screen(text::fit("HRB220.DLL", 260), text::fit("HRB220A", 14));
    return;
  }
  // The account master gone as a whole is told as what is not whole, with what mends it, rather
  // than as a file that does not open, or as accounts it lacks.
  if (const files::Got<std::vector<recovery::GoneFile>> gone = recovery::files_gone(ids_); gone.read() && recovery::is_gone(*gone, "DKM ")) {
    message_box(recovery::not_whole_text(recovery::not_whole(ids_), "年度更新"));
    return close_myself();
  }
  // Every file of the opening that fails is told by its name and code before the screen closes
  // (the account master as the new year leaves it until the restart among them).
  const common::OpenBoxes boxes = common::open_boxes(*this);
  const common::NamedOpen accounts[] = {common::named_open(km_, ids_, "DKM ", files::OpenMode::Input)};
  if (!common::open_in_order(accounts, [this] { close_files(); }, boxes.retry, boxes.tell)) return close_myself();
  // The era table the update rolls an era company's dates by.
  const files::Got<common::EraTable> eras = common::read_era_table(ids_);
  if (!eras) {
    boxes.tell(common::open_failure_text(common::label_of("SCMS"), eras.status()));
    return close_myself();
  }
  files::KeyedFile jm(DJM::decl());
  const common::MasterOpening master = common::open_company_master(*this, jm, ids_, files::OpenMode::Input, jm_);
  if (jm.is_open()) files::ignore(jm.close(), "opened for reading");
  switch (master) {
    case common::MasterOpening::Read: break;
    case common::MasterOpening::NoCompany: message_box(sj("事業所が選択されていません！")); return close_myself();
    case common::MasterOpening::Failed: return close_myself();
  }
  soneki_done_ = false;
  field("GJCD").set_value(jm_.get_int(DJM::JM_JCOD));
  label("GJNM").set_caption(jm_.get(DJM::JM_NAME));
  if (jm_.get_int(DJM::JM_HZKB) == 0) {
    label("ITEM5").set_caption(sj("旧年度のデータは、まだ保存されていません"));
    label("ITEM5").set_back_color(label("SAMPLCOLOR3").back_color());
  } else {
    label("ITEM5").set_caption(sj("旧年度のデータは、フロッピーに保存されています"));
    label("ITEM5").set_back_color(label("SAMPLCOLOR1").back_color());
  }
  // The era's name before each date of a company on era years; blank for western years.
  const std::string era = jm_.get_int(DJM::JM_RKBN) == 1 ? std::string(jm_.get(DJM::JM_NENGOUNM)) : std::string();
  field("GNENGO1").set_text(era);
  field("GNENGO2").set_text(era);
  field("GKYMDS").set_value(calendar::six_digit_date(jm_.get_int(DJM::JM_KYMD)));
  field("GKYMDE").set_value(calendar::six_digit_date(jm_.get_int(DJM::JM_SYMD.at(13))));
  code_back_ = field(name(DrMain, 1)).back_color();
  item_on(false);
  field("GSLC").set_focus();
  // The judgement reads the whole company: it runs once the screen is drawn, before the user
  // answers anything.
  after_display([this] { judge_opening(); });
}

// What is not whole is told first, before any figure of the screen's own: over an account set
// aside the two profits differ, which would say nothing of why.  The screen stays for the answers
// (a save first among them); the update judges the company again under its hold and refuses it
// then.  A read that fails is told, and the screen closes.
void HRB220::judge_opening() {
  const recovery::NotWhole w = recovery::not_whole(ids_);
  not_whole_ = w.whole() ? std::string() : recovery::not_whole_text(w, "年度更新");
  if (!not_whole_.empty()) message_box(not_whole_);
  if (!w.failed.ok()) return close_myself();
}

void HRB220::close_files() { files::ignore(km_.close(), "opened for reading"); }

void HRB220::closechild() {
  if (failed_open_) return close_myself();
  set_screen_enabled(true);
  field("GSLC").set_text("");
  field("GSLC").set_focus();
}

// ---------------------------------------------------------------- the answers

void HRB220::gslc_return() {
  const std::int64_t a = field("GSLC").value().to_int();
  if (a < 1 || a > 3) return (void)field("GSLC").set_focus();
  if (a == 3) {
    set_screen_enabled(false);
    if (open_screen(text::fit("HRB250.DLL", 260), text::fit("HRB250", 14)) < 0) {
      message_box(sj("事業所保存のウインドウが開けませんでした！"));
      set_screen_enabled(true);
    }
  }
  field("RKKBN").set_focus();
}

void HRB220::rkkbn_return() {
  const std::int64_t a = field("RKKBN").value().to_int();
  if (a != 1 && a != 2) return (void)field("RKKBN").set_focus();
  calendar_ = static_cast<int>(a);
  field("GRKBN").set_focus();
}

void HRB220::grkbn_return() {
  const std::int64_t a = field("GRKBN").value().to_int();
  if (a != 1 && a != 2) return (void)field("GRKBN").set_focus();
  if (!soneki_done_ && !refigure()) return;
  ready_for_f6();
}

// The lines ready: the focus on line 1's first field that takes input, and F6 on.
void HRB220::ready_for_f6() {
  field(field(name(DrMain, 1)).enabled() ? name(DrMain, 1) : name(Amount, 1)).set_focus();
  button("PF6").set_enabled(true);
}

// SONEKI and RIEKISYOBUN, and the two profits compared: false (the focus placed) when the
// account master could not be read or the profits differ, F6 then staying off.
bool HRB220::refigure() {
  if (!soneki()) return field("GRKBN").set_focus(), false;
  riekisyobun();
  if (profits_differ()) return field("GSLC").set_focus(), false;
  return true;
}

// Two profits that differ are shown beside each other and told; the next Enter on the
// renumbering answer goes on without computing again.
bool HRB220::profits_differ() {
  if (bs_profit_ == pl_profit_) return false;
  for (const char* c : {"GBSMSG", "GPLMSG"}) label(c).set_visible(true);
  for (const char* c : {"GBSSONEKI", "GPLSONEKI"}) field(c).set_visible(true);
  field("GBSSONEKI").set_value(bs_profit_);
  field("GPLSONEKI").set_value(pl_profit_);
  // The difference of a company that is not whole is what was told of it already (at the opening,
  // or by the update at F6): it is not told again, and no box says only that the profits differ.
  if (not_whole_.empty()) message_box(sj("ＢＳとＰＬの当期損益が一致しません！"));
  soneki_done_ = true;
  label("ITEM5").set_caption(sj("ＢＳとＰＬの当期損益が一致しません！"));
  label("ITEM5").set_back_color(label("SAMPLCOLOR2").back_color());
  return true;
}

// ---------------------------------------------------------------- profit and lines

void HRB220::item_on(bool on) {
  for (Col c : {DrMain, DrSub, CrMain, CrSub, Amount})
    for (int n = 1; n <= 6; ++n) field(name(c, n)).set_enabled(on);
}

bool HRB220::soneki() {
  const LineFigures f = line_figures(km_);
  if (told_failure(files::Outcome(f.failed))) return false;
  figures_ = f;
  if (f.bs) bs_profit_ = *f.bs;
  if (f.pl) pl_profit_ = *f.pl;
  return true;
}

files::Got<DKM::Rec> HRB220::by_code(std::int64_t kmcd) {
  DKM::Rec key;
  key.set(DKM::KM_KMCD, kmcd);
  return km_.get(key);
}

files::Got<DKM::Rec> HRB220::by_external(std::int64_t external, std::int64_t sub) {
  DKM::Rec key;
  key.set(DKM::KM_GBCD, external % 1000);
  key.set(DKM::KM_HJCD, sub % 1000);
  return km_.get(key, 1);
}

// A read of the account master that failed (not an account that is not there): told with the
// file and its code, true then; the caller goes no further on what it could not read.
bool HRB220::told_failure(const files::Outcome& read) {
  if (!read.failed()) return false;
  message_box(common::unreadable_text("科目マスタ", km_.host_path().string(), read.status()));
  return true;
}

void HRB220::off_codes(int line, bool debit) {
  const form::Color bg = screen().self().back_color();
  for (Col c : debit ? std::array{DrMain, DrSub} : std::array{CrMain, CrSub}) {
    field(name(c, line)).set_enabled(false);
    field(name(c, line)).set_back_color(bg);
  }
}

// The lines this step fills (line 1, and lines 2 and 3 of an individual) as they were before any
// was filled: codes blank and taking typing again, so that figures worked again fill them from
// nothing.  Filled once from a profit and again from a loss (another program's entry between the
// two F6), line 1 kept the profit's credit code on the side the loss disables, and every F6 was
// refused "損益額と利益処分額が合いません".  Amounts and names are filled over by the step itself.
void HRB220::fresh_lines() {
  const bool corporation = jm_.get_int(DJM::JM_HOUJINKBN) == 1;
  for (int n = 1; n <= (corporation ? 1 : 3); ++n)
    for (Col c : {DrMain, DrSub, CrMain, CrSub}) {
      field(name(c, n)).clear();
      field(name(c, n)).set_back_color(code_back_);
    }
}

void HRB220::riekisyobun() {
  line2_owner_ = line3_owner_ = false;
  const bool corporation = jm_.get_int(DJM::JM_HOUJINKBN) == 1;
  const files::Got<DKM::Rec> carried = by_code(corporation ? kCarriedCorporation : kCarriedIndividual);
  if (!carried) {
    if (!told_failure(carried)) message_box(sj("「前期繰越損益」が科目マスタにありません"));
    return;
  }
  item_on(true);
  fresh_lines();
  const std::string carried_name(carried->get(DKM::KM_NAM));
  const std::int64_t carried_code = carried->get_int(DKM::KM_GBCD);
  if (bs_profit_ < 0) {
    field(name(CrName, 1)).set_text(sj("当期損失"));
    off_codes(1, false);
    field(name(DrName, 1)).set_text(carried_name);
    field(name(DrMain, 1)).set_value(carried_code);
    label("GSMSG").set_caption(sj("当期損失"));
  } else {
    field(name(DrName, 1)).set_text(sj("当期利益"));
    off_codes(1, true);
    field(name(CrName, 1)).set_text(carried_name);
    field(name(CrMain, 1)).set_value(carried_code);
    label("GSMSG").set_caption(sj("当期利益"));
  }
  const std::int64_t shown = bs_profit_ < 0 ? -bs_profit_ : bs_profit_;
  field("GSONEKI").set_value(shown);
  field(name(Amount, 1)).set_value(shown);
  if (corporation) return;
  for (int n : {2, 3}) {
    field(name(DrName, n)).set_text(carried_name);
    field(name(CrName, n)).set_text(carried_name);
    field(name(DrMain, n)).set_value(carried_code);
    field(name(CrMain, n)).set_value(carried_code);
  }
  const files::Got<DKM::Rec> drawings = by_code(kDrawings);
  if (!drawings) {
    if (!told_failure(drawings)) message_box(sj("「店主貸」が科目マスタにありません"));
    return;
  }
  if (const std::int64_t zan = figures_.drawings.value_or(0); zan != 0) {
    close_owner_account(2, *drawings, zan);
    line2_owner_ = true;
  }
  const files::Got<DKM::Rec> borrowings = by_code(kBorrowings);
  if (!borrowings) {
    if (!told_failure(borrowings)) message_box(sj("「店主借」が科目マスタにありません"));
    return;
  }
  if (const std::int64_t zan = figures_.borrowings.value_or(0); zan != 0) {
    const int line = line2_owner_ ? 3 : 2;
    close_owner_account(line, *borrowings, zan);
    (line == 2 ? line2_owner_ : line3_owner_) = true;
  }
  for (int n : {2, 3})
    if (!(n == 2 ? line2_owner_ : line3_owner_))
      for (Col c : {DrName, DrMain, CrName, CrMain}) field(name(c, n)).set_text("");
}

// An owner's account with a debit balance is credited with it, one with a credit balance is
// debited, so that the update empties it into the profit carried forward.
void HRB220::close_owner_account(int line, const DKM::Rec& owner, std::int64_t balance) {
  const bool debit_balance = debit_side(owner) == (balance > 0);
  const Col nm = debit_balance ? CrName : DrName, code = debit_balance ? CrMain : DrMain;
  field(name(nm, line)).set_text(owner.get(DKM::KM_NAM));
  field(name(code, line)).set_value(owner.get_int(DKM::KM_GBCD));
  field(name(Amount, line)).set_value(balance < 0 ? -balance : balance);
  off_codes(line, true);
  off_codes(line, false);
}

void HRB220::after_credit(int line) {
  if (line == 6) return (void)field(name(Amount, 1)).set_focus();
  field(field(name(DrMain, line + 1)).enabled() ? name(DrMain, line + 1) : name(Amount, line + 1)).set_focus();
}

// The account a line's code names, its name shown; only the capital accounts 400-416 are taken.
// False (the message shown, the focus back on the side's main code `code`, also after its
// sub-account code) otherwise.
bool HRB220::take_account(DKM::Rec& r, const std::string& code, int line, bool debit, std::int64_t external,
                          std::int64_t sub) {
  files::Got<DKM::Rec> got = by_external(external, sub);
  if (!got) {
    if (!told_failure(got)) message_box(sj("科目コードが違います！"));
    field(code).set_focus();
    return false;
  }
  r = *got;
  field(name(debit ? DrName : CrName, line)).set_text(r.get(DKM::KM_NAM));
  const std::int64_t main = r.get_int(DKM::KM_SYCD);
  if (main < 400 || main > 416) {
    message_box(sj("科目コードの指定が違います"));
    field(code).set_focus();
    return false;
  }
  return true;
}

void HRB220::main_code_return(int line, bool debit) {
  const std::string code = name(debit ? DrMain : CrMain, line);
  const std::int64_t typed = field(code).value().to_int() % 1000;
  // A zero code empties its side: the credit side of every line, the debit side of lines 2 to 6
  // (line 1's debit code is looked up as it stands).
  if (typed == 0 && (!debit || line > 1)) {
    for (Col c : debit ? std::array{DrName, DrMain, DrSub} : std::array{CrName, CrMain, CrSub}) field(name(c, line)).set_text("");
    if (debit) return (void)field(name(CrMain, line)).set_focus();
    return (void)field(name(DrMain, line == 6 ? 6 : line + 1)).set_focus();
  }
  DKM::Rec r;
  if (!take_account(r, code, line, debit, typed, 0)) return;
  if (r.get_int(DKM::KM_HJKB) == 1) return (void)field(name(debit ? DrSub : CrSub, line)).set_focus();
  if (debit) return (void)field(name(Amount, line)).set_focus();
  after_credit(line);
}

void HRB220::sub_code_return(int line, bool debit) {
  // The credit sub-account codes of lines 2 to 6 only move on: the update's check of the lines
  // refuses a wrong one.
  if (!debit && line > 1) return (void)field(line == 6 ? name(Amount, 1) : name(DrMain, line + 1)).set_focus();
  const std::string main = name(debit ? DrMain : CrMain, line);
  DKM::Rec r;
  if (!take_account(r, main, line, debit, field(main).value().to_int(), field(name(debit ? DrSub : CrSub, line)).value().to_int()))
    return;
  if (debit) return (void)field(name(Amount, line)).set_focus();
  after_credit(line);
}

void HRB220::amount_return(int line) {
  // Each amount as the update takes it (its integer part, 11 digits with its sign), the total
  // kept to 11 digits.
  std::int64_t total = 0;
  for (int n = 1; n <= 6; ++n) total = amount_digits(total + amount_digits(field(name(Amount, n)).value().to_int()));
  field("GSGAKG").set_value(total);
  if (line == 6 || field(name(CrMain, line)).enabled()) return (void)field(name(CrMain, line)).set_focus();
  after_credit(line);
}

// ---------------------------------------------------------------- F6

// NENDCHK: a registered company with the same code and name whose year begins a year later.
files::Got<bool> HRB220::nendchk() {
  const std::int64_t next = jm_.get_int(DJM::JM_KYMD) + 10000;
  return registered_like(ids_, jm_, next);
}

files::Got<bool> HRB220::same_year_listed() {
  return registered_like(ids_, jm_, jm_.get_int(DJM::JM_KYMD), ids_.company_file_no());
}

void HRB220::pf6_click() {
  // The year rolled on for the one company, whatever another program makes current meanwhile.
  const common::CompanyPin pin;
  if (common::told_if_changed(*this, pin)) return;
  if (message_box(sj("年度更新を開始しますか"), sj("年度更新"), 36) != form::box::IdYes)
    return (void)field("GSLC").set_focus();
  // A list that cannot be read is told: the question it answers is never skipped for it.
  const auto list_failed = [this](const files::Got<bool>& like) {
    if (!like.failed()) return false;
    message_box(common::unreadable_text(common::label_of("SLS "), ids_.fget_prc("SLS "), like.status()));
    field("GSLC").set_focus();
    return true;
  };
  const files::Got<bool> next_listed = nendchk();
  if (list_failed(next_listed)) return;
  if (*next_listed && message_box(sj("新年度はすでに登録されていますが、このまま続行しますか？"), sj("年度更新"), 36) !=
                          form::box::IdYes)
    return (void)field("GSLC").set_focus();
  // A copy of this very year left by an earlier run: another would be listed beside it.
  const bool keep = field("GSLC").value().to_int() == 1;
  const files::Got<bool> same_listed = keep ? same_year_listed() : files::Got<bool>(files::status::kOk, false);
  if (list_failed(same_listed)) return;
  if (*same_listed &&
      message_box(sj("この年度の事業所はすでに登録されていますが、もう一つ残しますか？"), sj("年度更新"), 36) !=
          form::box::IdYes)
    return (void)field("GSLC").set_focus();
  switch (kousin()) {
    case Kousin::Done:
      label("GSYORIMSG").set_caption(sj("年度更新　正常終了"));
      message_box(sj("年度更新は正常終了しました。"));
      return close_myself();
    case Kousin::Left:
      // In, with the rest of its commit left to the next start: told, and never run again here.
      label("GSYORIMSG").set_caption(sj("年度更新　終了"));
      message_box(rest_);
      return close_myself();
    case Kousin::Stopped: return;   // the focus stays where it was, and F6 with it
    case Kousin::Refused: break;
  }
  field("GSLC").set_focus();
}

// The update stops before anything is written: the screen again, the message, the field to mend.
bool HRB220::stop(const std::string& focus, const char* utf8) {
  set_screen_enabled(true);
  message_box(sj(utf8));
  field(focus).set_focus();
  return false;
}

// SYOBUN-GOKEI: each side's amount counts for the profit when its account is on the side the
// line posts (a debit-side account debited, a credit-side account credited) and against it
// otherwise; an individual's lines that close the owner's accounts are left out.
// A read of the account master that failed gives the failure, never a total without the line.
files::Got<std::int64_t> HRB220::syobun_gokei() {
  const bool individual = jm_.get_int(DJM::JM_HOUJINKBN) == 2;
  std::int64_t total = 0;
  for (int n = 1; n <= 6; ++n) {
    if (individual && ((n == 2 && line2_owner_) || (n == 3 && line3_owner_))) continue;
    const std::int64_t dr = field(name(DrMain, n)).value().to_int() % 1000, cr = field(name(CrMain, n)).value().to_int() % 1000;
    const std::int64_t amount = amount_digits(field(name(Amount, n)).value().to_int());
    if (dr != 0) {
      const files::Got<DKM::Rec> r = by_external(dr, 0);
      if (r.failed()) return {r.status(), 0};
      if (!r) continue;
      total = amount_digits(total + (debit_side(*r) ? amount : -amount));
    }
    if (cr != 0) {
      const files::Got<DKM::Rec> r = by_external(cr, 0);
      if (r.failed()) return {r.status(), 0};
      if (!r) continue;
      total = amount_digits(total + (debit_side(*r) ? -amount : amount));
    }
  }
  return {files::status::kOk, total};
}

bool HRB220::check_lines() {
  const files::Got<std::int64_t> total = syobun_gokei();
  if (told_failure(total)) return false;
  if (*total != bs_profit_) return stop(name(DrMain, 1), "損益額と利益処分額が合いません");
  const bool corporation = jm_.get_int(DJM::JM_HOUJINKBN) == 1;
  for (int n = 1; n <= 6; ++n) {
    if ((n == 2 || n == 3) && !corporation) continue;
    if (field(name(DrMain, n)).value().to_int() % 1000 > 0 && field(name(Amount, n)).value().is_zero())
      return stop(name(Amount, n), "金額を入力して下さい");
  }
  for (bool debit : {true, false})
    for (int n = 1; n <= 6; ++n) {
      const std::string main = name(debit ? DrMain : CrMain, n);
      const std::int64_t code = field(main).value().to_int() % 1000;
      if (code <= 0) continue;
      const files::Got<DKM::Rec> r = by_external(code, field(name(debit ? DrSub : CrSub, n)).value().to_int());
      if (told_failure(r)) return false;
      if (!r) return stop(main, "入力された科目コードに誤りがあります");
    }
  return true;
}

// KOUSIN: the answers and the lines checked, then the year update (year_update.h).  An update
// that stops with the company as it was (another program holding a file, a copy that cannot be
// made) is told, and the screen is left as F6 found it: its progress line as it was, the answers
// and the focus where they were, so that F6, still on, runs it again once the cause is gone.
HRB220::Kousin HRB220::kousin() {
  const std::int64_t keep = field("GSLC").value().to_int();
  if (keep != 1 && keep != 2) return stop("GSLC", "正しく設定されていません"), Kousin::Refused;
  const std::int64_t calendar = field("RKKBN").value().to_int();
  if (calendar != 1 && calendar != 2) return stop("RKKBN", "正しく設定されていません"), Kousin::Refused;
  calendar_ = static_cast<int>(calendar);
  const std::int64_t renumber = field("GRKBN").value().to_int();
  if (renumber != 1 && renumber != 2) return stop("GRKBN", "正しく設定されていません"), Kousin::Refused;
  const std::string shown = label("GSYORIMSG").caption();
  set_screen_enabled(false);
  label("GSYORIMSG").set_caption(sj("利益処分内容の検査中"));
  if (!check_lines()) return Kousin::Refused;

  YearRequest q;
  q.keep = keep == 1;
  q.calendar = calendar_;
  q.renumber = renumber == 1;
  q.today = platform::now().yyyymmdd();
  q.shown = figures_;
  for (int n = 1; n <= 6; ++n) {
    AppropriationLine& l = q.lines[n - 1];
    l.dr_main = field(name(DrMain, n)).value().to_int() % 1000;
    l.dr_sub = field(name(DrSub, n)).value().to_int() % 1000;
    l.cr_main = field(name(CrMain, n)).value().to_int() % 1000;
    l.cr_sub = field(name(CrSub, n)).value().to_int() % 1000;
    l.amount = amount_digits(field(name(Amount, n)).value().to_int());
  }
  // The company's files are moved in the commit: none of them stays open here.
  files::ignore(km_.close(), "opened for reading");
  YearUpdate update(ids_, [this](std::string_view text) { label("GSYORIMSG").set_caption(text); });
  const YearOutcome r = update.run(q);
  if (r.ok && !r.half_done) return Kousin::Done;
  if (r.ok) {
    rest_ = r.message;
    return Kousin::Left;
  }
  files::ignore(km_.open(ids_.fget_prc("DKM "), files::OpenMode::Input), "a failed open fails the next read");
  label("GSYORIMSG").set_caption(shown);
  set_screen_enabled(true);
  // Not whole (told as the update judged it), another program's hold, a copy that failed: the
  // screen as F6 found it, the focus and F6 with it, nothing written.
  if (r.not_whole) not_whole_ = r.message;
  if (!r.stale) {
    message_box(r.message);
    return Kousin::Stopped;
  }
  // Another program changed the figures the lines were made from: they are worked out again and
  // the first lines filled anew (what the user typed on lines 4 to 6 stays), so that F6 books what
  // the company holds now, once the user has looked at it.
  message_box(r.message + "\r" + sj("当期損益と損益処分を計算し直しました。確かめて、もう一度[F6]を押して下さい。"));
  // The update judged the company whole before it found the figures changed: profits that now
  // differ are told as such, whatever the opening found.
  not_whole_.clear();
  soneki_done_ = false;
  button("PF6").set_enabled(false);
  if (refigure()) ready_for_f6();
  return Kousin::Stopped;
}

// ---------------------------------------------------------------- HRB220A

form::FormDef HRB220A::layout() { return form::FormDef(kInstructions); }

HRB220A::HRB220A(form::Runtime& rt) : Program(rt, layout()) {
  on("HRB220A-START", std::function<void()>([] {}));
  on("PUSH1-CLICK", std::function<void()>([this] { close_myself(); }));
}

}  // namespace hrb::company

HRB_MODULE(r) {
  r.add<hrb::company::HRB220>("HRB220");
  r.add<hrb::company::HRB220A>("HRB220A");
}

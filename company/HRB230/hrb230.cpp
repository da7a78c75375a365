/*
 * Drives the company list screen by joining a table of controls to event handlers, while the
 * CompanyList member does the reading, marking, switching, deleting and rebuilding. A row typed in
 * GNO or clicked in DSPTBL ends in choose(), where list_.mode decides between making the company
 * current and deleting it. The handlers here settle which questions are asked, where the focus
 * goes and whether the screen closes. They share list_, whose flags are read straight after the
 * call that may have changed them. Opening sets the order, mode and ranges before the list is
 * loaded, and may hand a rebuild to the timer.
 */
#include "hrb230.h"

#include "common/help_key.h"
#include "common/records/djm.h"
#include "common/records/system_work_common_ext2_area.h"
#include "common/screen_fit.h"
#include "runtime/form/module.h"
#include "runtime/platform/clock.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "store/companies/registration.h"

namespace hrb::company {

namespace {
// Serves both as the first caption of GMSG and as the prompt handed to list_ for the return from
// deletion to choosing, so the two wordings cannot drift apart.
constexpr std::string_view kChooseText = "新たに処理したい事業所を上の表より選択しその行番号を指定して下さい。";

using namespace form;

// Control names are half of the event names bound in the constructor: renaming PF4 here without
// changing "PF4-CLICK" there cuts the key off. Some controls overlap on purpose. The extraction
// panel RECT1 runs from y 56 to 260, within DSPTBL's 38 to 294, so its controls start hidden and
// disabled. RECT2 runs from 298 to 428 and covers both one-row tables, OLDTBL and NEWTBL.
constexpr Row kForm[] = {
    screen("HRB230", "事業所変更", {112, 84, 800, 570}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    label("LABEL24", {10, 4, 400, 16}, "リストは最大1800件表示できます。"),
    label("LABEL25", {10, 20, 640, 16}, "表示されない事業所がある場合は抽出ボタンから事業所を絞り込んでください。"),
    grid("DSPTBL", {10, 38, 780, 256}, 0, kCompanyColumns).col0_width(40).row_height(18),
    // The extraction panel (F2): the order and the ranges, hidden until it is asked for.
    rectangle("RECT1", {80, 56, 660, 204}).hidden().disabled().back(Color::rgb(192, 192, 192)),
    group_box("GROUP1", {90, 64, 170, 186}, "表示順序").hidden().disabled(),
    option("RADIO1", {104, 88, 150, 22}, "事業所ｺｰﾄﾞ順", "ORDER").hidden().disabled(),
    option("RADIO2", {104, 118, 150, 22}, "ﾌﾘｶﾞﾅ順", "ORDER").hidden().disabled(),
    option("RADIO3", {104, 148, 150, 22}, "年度順", "ORDER").hidden().disabled(),
    option("RADIO4", {104, 178, 150, 22}, "保存日付順", "ORDER").hidden().disabled(),
    option("RADIO5", {104, 208, 150, 22}, "選択日付順", "ORDER").hidden().disabled(),
    group_box("GROUP2", {270, 64, 460, 186}, "表示範囲").hidden().disabled(),
    label("LABEL5", {280, 90, 90, 18}, "事業所ｺｰﾄﾞ").hidden().disabled(),
    field("GJNOS", {374, 88, 64, 22}, "Z(5)9").hidden().disabled(),
    label("LABEL10", {536, 90, 18, 18}, "～").hidden().disabled(),
    field("GJNOE", {558, 88, 64, 22}, "Z(5)9").hidden().disabled(),
    label("LABEL6", {280, 120, 90, 18}, "ﾌ ﾘ ｶ ﾞﾅ").hidden().disabled(),
    field("GKANAS", {374, 118, 156, 22}, "X(20)").hidden().disabled(),
    label("LABEL11", {536, 120, 18, 18}, "～").hidden().disabled(),
    field("GKANAE", {558, 118, 156, 22}, "X(20)").hidden().disabled(),
    label("LABEL7", {280, 150, 90, 18}, "年度").hidden().disabled(),
    field("GNENS", {374, 148, 44, 22}, "ZZZ9").hidden().disabled(),
    label("LABEL12", {536, 150, 18, 18}, "～").hidden().disabled(),
    field("GNENE", {558, 148, 44, 22}, "ZZZ9").hidden().disabled(),
    label("LABEL8", {280, 180, 90, 18}, "最終保存日").hidden().disabled(),
    field("GHZONS", {374, 178, 90, 22}, "ZZZ9/99/99").date(Date::bound()).hidden().disabled(),
    label("LABEL13", {536, 180, 18, 18}, "～").hidden().disabled(),
    field("GHZONE", {558, 178, 90, 22}, "ZZZ9/99/99").date(Date::bound()).hidden().disabled(),
    label("LABEL9", {280, 210, 90, 18}, "最終選択日").hidden().disabled(),
    field("GSLCS", {374, 208, 90, 22}, "ZZZ9/99/99").date(Date::bound()).hidden().disabled(),
    label("LABEL14", {536, 210, 18, 18}, "～").hidden().disabled(),
    field("GSLCE", {558, 208, 90, 22}, "ZZZ9/99/99").date(Date::bound()).hidden().disabled(),
    // The current and the chosen company.
    label("LABEL1", {10, 300, 400, 18}, "現　在　処　理　中　の　事　業　所"),
    grid("OLDTBL", {10, 318, 780, 42}, 1, kCompanyColumns).col0_width(40).row_height(18),
    label("LABEL2", {10, 366, 400, 18}, "新　た　に　処　理　し　た　い　事　業　所"),
    grid("NEWTBL", {10, 384, 780, 42}, 1, kCompanyColumns).col0_width(40).row_height(18),
    rectangle("RECT2", {10, 298, 780, 130}).hidden().back(Color::rgb(192, 192, 192)),
    label("LABEL20", {250, 352, 320, 22}, "事業所登録リストファイル作成中").hidden().font_size(16),
    label("GMSG", {10, 442, 560, 20}, kChooseText),
    field("GNO", {576, 440, 50, 22}, "ZZZ9"),
    label("LABEL22", {640, 442, 64, 18}, "ﾌｧｲﾙNo,"),
    field("GFLNO", {706, 440, 50, 22}, "ZZZ9").display_only(),
    label("SAMPLCOLOR", {760, 470, 16, 16}).hidden().back(Color::rgb(151, 255, 255)),
    label("SAMPLCOLOR2", {778, 470, 16, 16}).hidden().back(Color::rgb(255, 128, 255)),
    fkey("PF1", Key::F1, {6, 522, 62, 30}, "説明"),
    fkey("PF2", Key::F2, {72, 522, 62, 30}, "抽出"),
    fkey("PF3", Key::F3, {138, 522, 62, 30}).disabled(),
    fkey("PF4", Key::F4, {204, 522, 62, 30}, "削除"),
    fkey("PF5", Key::F5, {270, 522, 62, 30}).disabled(),
    fkey("PF6", Key::F6, {336, 522, 62, 30}).disabled(),
    fkey("PF7", Key::F7, {402, 522, 62, 30}).disabled(),
    fkey("PF8", Key::F8, {468, 522, 62, 30}).disabled(),
    fkey("PF9", Key::F9, {534, 522, 62, 30}, "再作成"),
    fkey("PF10", Key::F10, {600, 522, 62, 30}, "F10").disabled(),
    fkey("PF11", Key::F11, {666, 522, 62, 30}, "F11").disabled(),
    fkey("PF12", Key::F12, {732, 522, 62, 30}, "終了"),
    timer("TIMER1", 100),
};
}  // namespace

// Static, because the constructor passes the result to Program before any member of this object
// exists.
form::FormDef HRB230::layout() { return form::FormDef(kForm); }

// list_ is built from ids_, cmk_ and ls_, so the header must keep declaring it after them: members
// are constructed in declaration order, whatever the order written here.
HRB230::HRB230(form::Runtime& rt)
    : Program(rt, layout()), cmk_(CMK::kSize), ls_(SLS::decl()), list_(*this, ids_, cmk_, ls_) {
  on("HRB230-START", std::function<void()>([] {}));
  on("HRB230-OPENED", &HRB230::hrb230_opened);
  on("HRB230-CLOSE", &HRB230::hrb230_close);
  on("PF1-CLICK", &HRB230::pf1_click);
  on("PF2-CLICK", &HRB230::pf2_click);
  for (int i = 1; i <= 5; ++i)
    on("RADIO" + std::to_string(i) + "-CLICK", std::function<void()>([this, i] {
         // Orders count from 0 and buttons from 1, so RADIO5 gives order 4. The loop's i is
         // captured by value, since the loop has ended long before a click arrives. The table is
         // not refilled here; the order takes effect when F2 closes the panel.
         list_.dsp_order = i - 1;
         field("GJNOS").set_focus();
       }));
  // Enter in a lower bound just moves on to its upper bound; the pair is handed over together once
  // Enter is pressed in the upper one.
  on("GJNOS-RETURN", std::function<void()>([this] { field("GJNOE").set_focus(); }));
  on("GKANAS-RETURN", std::function<void()>([this] { field("GKANAE").set_focus(); }));
  on("GNENS-RETURN", std::function<void()>([this] { field("GNENE").set_focus(); }));
  on("GHZONS-RETURN", std::function<void()>([this] { field("GHZONE").set_focus(); }));
  on("GSLCS-RETURN", std::function<void()>([this] { field("GSLCE").set_focus(); }));
  on("GJNOE-RETURN", std::function<void()>([this] { range_return("GJNOS", "GJNOE", "GKANAS", false); }));
  on("GKANAE-RETURN", std::function<void()>([this] { range_return("GKANAS", "GKANAE", "GNENS", true); }));
  on("GNENE-RETURN", std::function<void()>([this] { range_return("GNENS", "GNENE", "GHZONS", false); }));
  on("GHZONE-RETURN", std::function<void()>([this] { range_return("GHZONS", "GHZONE", "GSLCS", false); }));
  // The last of the five ranges, so there is no next field to name.
  on("GSLCE-RETURN", std::function<void()>([this] { range_return("GSLCS", "GSLCE", nullptr, false); }));
  on("GNO-RETURN", &HRB230::gno_return);
  on("DSPTBL-CLICK", &HRB230::dsptbl_click);
  // The two one-row tables show the current and the chosen company and choose nothing themselves;
  // a click gives the focus back to the row number.
  on("OLDTBL-CLICK", std::function<void()>([this] { field("GNO").set_focus(); }));
  on("NEWTBL-CLICK", std::function<void()>([this] { field("GNO").set_focus(); }));
  on_close("PF12");
  on("PF4-CLICK", &HRB230::pf4_click);
  on("PF9-CLICK", &HRB230::pf9_click);
  on("TIMER1-TIMER", &HRB230::timer1_timer);
}

void HRB230::hrb230_opened() {
  common::change_reso(*this);
  // Must agree with dsp_order = 0 below, or the panel would show another order than the one the
  // table is loaded in.
  option("RADIO1").set_checked(true);                    // the order the form starts with
  list_.mode = 0;
  list_.set_range_defaults();
  list_.chkitem = false;
  list_.dsp_order = 0;
  switch (list_.opening()) {
    case CompanyList::Opening::Shown: return (void)field("GNO").set_focus();
    // The rebuild waits for the timer's event instead of running inside the opening handler.
    case CompanyList::Opening::Rebuild: return (void)timer("TIMER1").set_active(true);
    case CompanyList::Opening::Unreadable: return;   // told; F9 再作成 offered
    case CompanyList::Opening::Failed: return close_myself();
  }
}

void HRB230::hrb230_close() {
  // Set without any condition, so the value does not tell whether a company was switched.
  shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
  files::ignore(cmk_.close(), "its writes were committed as each event returned");
  files::ignore(ls_.close(), "its writes were committed as each event returned");
}

void HRB230::pf1_click() { common::help_key(1230000); }

void HRB230::pf2_click() { list_.pf2_click(); }

void HRB230::range_return(const char* from, const char* to, const char* next, bool) { list_.range_return(from, to, next); }

// ---------------------------------------------------------------- choosing a company

void HRB230::gno_return() {
  auto n = field("GNO").value().to_int();
  // With three rows shown, 1 to 3 go on, while 0 or 4 puts the focus back without a message.
  if (n < 1 || n > list_.dsp_rows) return (void)field("GNO").set_focus();
  choose(true);
}

void HRB230::dsptbl_click() {
  // The clicked row goes through GNO, so that a click and a typed number leave the same value
  // there. Row 0 is no company and ends the click.
  field("GNO").set_value(grid("DSPTBL").click_row());
  if (field("GNO").value() == 0) return;
  choose(false);
}

void HRB230::unmark_choice() { list_.unmark_choice(); }

// Shows the row as the new choice first, then asks. The refusal is tested before the mode, so it
// holds for switching and deleting alike. `typed` matters to deletion alone, which ends
// differently for a typed row than for a clicked one.
void HRB230::choose(bool typed) {
  list_.dspnewls();
  // An entry whose read failed, or named as damaged, is neither chosen nor deleted (told): its
  // number could name another company.
  if (list_.refused) return (void)field("GNO").set_focus();
  if (list_.mode != 0) return delete_questions(typed);
  if (message_box(sj("処理対象事業所を変更しますか？"), sj("事業所の選択"), 36) != form::box::IdYes)
    return unmark_choice();
  switch_company();
}

// The screen closes even when the switch failed, as updnewls() has already told the failure;
// answering No to the question before it is what keeps the screen open.
void HRB230::switch_company() {
  // Made current and stamped with the date of the choice, or told and nothing stamped.
  (void)list_.updnewls();
  close_myself();
}

// ---------------------------------------------------------------- deleting a company

void HRB230::delete_questions(bool typed) {
  if (message_box(sj("この事業所を削除しますか"), sj("事業所の削除"), 292) != form::box::IdYes) return unmark_choice();
  // Asked for a company with no save on record: with LS_HZKB 0 there are two questions, with
  // LS_HZKB 1 the first one is enough.
  if (list_.ls_rec.get(SLS::LS_HZKB) == 0 &&
      message_box(sj("この事業所は、保存されていませんが、削除しますか"), sj("事業所の削除"), 292) == form::box::IdNo)
    return unmark_choice();
  const bool deleted = list_.jmdelete();
  // A typed deletion that leaves nothing to list closes the screen, unless rebuild_only is set,
  // when it stays open. A clicked deletion goes on below in either case.
  if (typed && list_.nodata && !list_.rebuild_only) return close_myself();
  // Reached after a refused deletion too, which is why the result was kept in `deleted` for the
  // test that follows.
  back_to_selection();
  // A deletion typed by its row leaves no company marked current until the control file is read
  // again; a deletion refused changed nothing.
  if (typed && deleted) list_.current = 0;
}

void HRB230::back_to_selection() { list_.back_to_choice(sj(kChooseText)); }

void HRB230::pf4_click() { list_.pf4_click(sj(kChooseText)); }

// ---------------------------------------------------------------- rebuilding the list

void HRB230::pf9_click() {
  // A rebuild that fails or finds no company returns false, and there is then nothing to choose
  // from on this screen.
  if (!list_.rebuild(CompanyList::RebuildFrom::Key)) close_myself();
}

void HRB230::timer1_timer() {
  // Switched off before the rebuild, which shows message boxes: a timer still running could fire
  // again meanwhile and start a second rebuild inside the first.
  timer("TIMER1").set_active(false);
  if (!list_.rebuild(CompanyList::RebuildFrom::Opening)) close_myself();
}

}  // namespace hrb::company

// Registers the class under the name by which the screen is opened; it is also the screen name in
// kForm and the prefix of the START, OPENED and CLOSE events.
HRB_MODULE(r) { r.add<hrb::company::HRB230>("HRB230"); }

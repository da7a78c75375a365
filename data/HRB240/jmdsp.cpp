// HRB240-JMDSP, the registration's company list: the company list of the company selection
// (choosers/company_list/company_list.h) with 1900 rows, on which the user chooses the registered company
// that the data set is to overwrite.  Only a company with the data set's code, fiscal year and
// name can be chosen; the choice goes back through GLOBAL-JMDSP-EXTERNAL-WORK, leaving without one
// as the answer 0 in GLOBAL-DOUBLE-EXTERNAL-WORK.
#include "data/HRB240/hrb240.h"

#include "common/help_key.h"
#include "common/records/djm.h"
#include "common/records/global_double_external_work.h"
#include "common/records/global_jmdsp_external_work.h"
#include "common/records/system_work_common_ext2_area.h"
#include "common/screen_fit.h"
#include "runtime/platform/clock.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "choosers/company_list/company_list.h"
#include "store/companies/registration.h"

namespace hrb::hrb240 {

namespace {

using namespace form;
using J = GLOBAL_JMDSP_EXTERNAL_WORK;
using D = GLOBAL_DOUBLE_EXTERNAL_WORK;

constexpr Color kGrey = Color::rgb(192, 192, 192);
// This is the message GMSG starts with, and it is also passed to back_to_choice() and pf4_click(),
// so the same wording serves whenever the screen is in choosing mode. It is UTF-8 here; those two
// calls convert it with sj() first.
constexpr std::string_view kChooseText = "上書き登録したい事業所を上の表より選択しその行番号を指定して下さい。";

constexpr Column kListColumns[] = {
    locked(column("ｺｰﾄﾞ", 60, "Z(5)9")),           locked(column("事業所名", 150)),
    locked(column("年度", 50)),                     locked(column("期首年月日", 85, "ZZZ9/99/99")),
    locked(column("期末年月日", 85, "ZZZ9/99/99")), locked(column("状態", 50)),
    locked(column("最終No", 50, "ZZZZ9")),          locked(column("最終保存日", 85, "ZZZ9/99/99")),
    locked(column("最終選択日", 85, "ZZZ9/99/99")), locked(column("備考", 40))};
// Both one-row grids, OLDTBL and NEWTBL, share this layout. It differs from the big list in a
// narrower code column and in the heading of the eighth column.
constexpr Column kRowColumns[] = {
    locked(column("ｺｰﾄﾞ", 50, "Z(5)9")),           locked(column("事業所名", 150)),
    locked(column("年度", 50)),                     locked(column("期首年月日", 85, "ZZZ9/99/99")),
    locked(column("期末年月日", 85, "ZZZ9/99/99")), locked(column("状態", 50)),
    locked(column("最終No", 50, "ZZZZ9")),          locked(column("選択日", 85, "ZZZ9/99/99")),
    locked(column("最終選択日", 85, "ZZZ9/99/99")), locked(column("備考", 40))};

// The order and range controls (RECT1, the groups, the radios and the from/to fields) lie over the
// area of DSPTBL and start hidden and disabled; nothing in this class shows them itself. The names
// given here are what the handlers are bound to, so renaming a control means renaming its "-CLICK"
// or "-RETURN" event in the constructor too.
constexpr Row kForm[] = {
    screen("HRB240-JMDSP", "事業所フロッピー登録", {0, 0, 800, 570}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12).background(kGrey),
    grid("DSPTBL", {5, 40, 785, 280}, 0, kListColumns).col0_width(25),
    field("GNO", {580, 465, 40, 20}, "ZZZ9"),
    rectangle("RECT1", {60, 65, 680, 255}).hidden().disabled().back(kGrey),
    label("LABEL1", {30, 335, 735, 20}, "現　在　処　理　中　の　事　業　所"),
    label("LABEL2", {30, 410, 735, 20}, "上　書　き　登　録　し　た　い　事　業　所"),
    group_box("GROUP1", {130, 85, 140, 220}, "表示順序").hidden().disabled(),
    option("RADIO1", {150, 120, 115, 20}, "事業所ｺｰﾄﾞ順", "ORDER").hidden().disabled().checked(),
    option("RADIO2", {150, 155, 70, 20}, "ﾌﾘｶﾞﾅ順", "ORDER").hidden().disabled(),
    option("RADIO3", {150, 190, 65, 20}, "年度順", "ORDER").hidden().disabled(),
    option("RADIO4", {150, 225, 90, 20}, "保存日付順", "ORDER").hidden().disabled(),
    option("RADIO5", {150, 260, 90, 20}, "選択日付順", "ORDER").hidden().disabled(),
    group_box("GROUP2", {290, 85, 410, 220}, "表示範囲").hidden().disabled(),
    label("LABEL5", {320, 120, 70, 20}, "事業所ｺｰﾄﾞ").hidden().disabled(),
    label("LABEL6", {320, 155, 60, 20}, "ﾌ ﾘ ｶ ﾞﾅ").hidden().disabled(),
    label("LABEL7", {320, 190, 50, 20}, "年度").hidden().disabled(),
    label("LABEL8", {320, 225, 75, 20}, "最終保存日").hidden().disabled(),
    label("LABEL9", {320, 260, 75, 20}, "最終選択日").hidden().disabled(),
    label("LABEL10", {460, 120, 20, 20}, "～").hidden().disabled(),
    label("LABEL11", {520, 155, 20, 20}, "～").hidden().disabled(),
    label("LABEL12", {445, 190, 20, 20}, "～").hidden().disabled(),
    label("LABEL13", {485, 225, 20, 20}, "～").hidden().disabled(),
    label("LABEL14", {485, 260, 20, 20}, "～").hidden().disabled(),
    fkey("PF1", Key::F1, {30, 500, 55, 25}, "説明"),
    fkey("PF2", Key::F2, {85, 500, 55, 25}, "抽出"),
    fkey("PF3", Key::F3, {140, 500, 55, 25}, "F3").disabled(),
    fkey("PF4", Key::F4, {195, 500, 55, 25}, "削除"),
    fkey("PF5", Key::F5, {290, 500, 55, 25}, "F5").disabled(),
    fkey("PF6", Key::F6, {345, 500, 55, 25}, "F6").disabled(),
    fkey("PF7", Key::F7, {400, 500, 55, 25}, "F7").disabled(),
    fkey("PF8", Key::F8, {455, 500, 55, 25}, "F8").disabled(),
    fkey("PF9", Key::F9, {555, 500, 55, 25}, "再作成"),
    fkey("PF10", Key::F10, {610, 500, 55, 25}, "F10").disabled(),
    fkey("PF11", Key::F11, {665, 500, 55, 25}, "F11").disabled(),
    fkey("PF12", Key::F12, {720, 500, 55, 25}, "終了"),
    label("GMSG", {105, 465, 475, 21}, kChooseText).back(kGrey),
    grid("OLDTBL", {30, 355, 755, 35}, 1, kRowColumns).col0_width(20).row_height(15).caption_height(16),
    grid("NEWTBL", {30, 430, 755, 35}, 1, kRowColumns).col0_width(20).row_height(15).caption_height(16),
    label("SAMPLCOLOR", {10, 375, 15, 15}).hidden().back(Color::rgb(151, 255, 255)),
    label("SAMPLCOLOR2", {10, 350, 14, 15}).hidden().back(Color::rgb(255, 128, 255)),
    rectangle("RECT2", {15, 330, 760, 165}).hidden().disabled().back(Color::rgb(255, 255, 192)),
    label("LABEL20", {210, 365, 380, 70}, "事業所登録リストファイル作成中").hidden().disabled().back(Color::rgb(255, 255, 192)),
    field("GFLNO", {710, 475, 35, 15}, "9999").display_only(),
    label("LABEL22", {670, 475, 45, 15}, "ﾌｧｲﾙNo,"),
    field("GJNOS", {405, 120, 55, 20}, "Z(5)9").hidden().disabled(),
    field("GJNOE", {480, 120, 55, 20}, "Z(5)9").hidden().disabled(),
    field("GKANAS", {405, 155, 115, 20}, "X(20)").hidden().disabled(),
    field("GKANAE", {540, 155, 115, 20}, "X(20)").hidden().disabled(),
    field("GNENS", {405, 190, 40, 20}, "ZZZ9").hidden().disabled(),
    field("GNENE", {465, 190, 40, 20}, "ZZZ9").hidden().disabled(),
    field("GHZONS", {405, 225, 80, 20}, "ZZZ9/99/99").date(Date::bound()).hidden().disabled(),
    field("GHZONE", {505, 225, 80, 20}, "ZZZ9/99/99").date(Date::bound()).hidden().disabled(),
    field("GSLCS", {405, 260, 80, 20}, "ZZZ9/99/99").date(Date::bound()).hidden().disabled(),
    field("GSLCE", {505, 260, 80, 20}, "ZZZ9/99/99").date(Date::bound()).hidden().disabled(),
    timer("TIMER1", 100),
};

// The registration's company list.
class JMDSP : public Program {
 public:
  // Binds each event name to its handler. The handlers stay thin: the list work is done by list_,
  // which gets this form and the three file members, while the class keeps the choice itself and
  // the questions asked about it.
  explicit JMDSP(Runtime& rt)
      : Program(rt, FormDef(kForm)), cmk_(CMK::kSize), ls_(SLS::decl()), list_(*this, ids_, cmk_, ls_, {.max_rows = 1900}) {
    on("HRB240-JMDSP-START", std::function<void()>([] {}));
    on("HRB240-JMDSP-OPENED", &JMDSP::opened);
    on("HRB240-JMDSP-CLOSE", &JMDSP::closing);
    on("PF1-CLICK", std::function<void()>([] { common::help_key(1230000); }));
    on("PF2-CLICK", &JMDSP::pf2_click);
    // The radio's number less one is the order handed to the list: RADIO1 gives 0, the same value
    // opened() sets, and RADIO3 gives 2. The focus then goes to the first range field, so the user
    // can type on from there.
    for (int i = 1; i <= 5; ++i)
      on("RADIO" + std::to_string(i) + "-CLICK", std::function<void()>([this, i] {
           list_.dsp_order = i - 1;
           field("GJNOS").set_focus();
         }));
    // Each row holds a range's from field, its to field and the from field of the next range.
    // Return in a from field moves to its to field; Return in a to field passes all three names to
    // the list. The last range has no successor, hence the null.
    const char* pairs[][3] = {{"GJNOS", "GJNOE", "GKANAS"}, {"GKANAS", "GKANAE", "GNENS"}, {"GNENS", "GNENE", "GHZONS"},
                              {"GHZONS", "GHZONE", "GSLCS"}, {"GSLCS", "GSLCE", nullptr}};
    for (auto& p : pairs) {
      // The pointers are copied into locals because the lambdas outlive this array. They capture
      // the pointers by value, and those point at string literals, which stay valid as long as the
      // program runs.
      const char *from = p[0], *to = p[1], *next = p[2];
      on(std::string(from) + "-RETURN", std::function<void()>([this, to] { field(to).set_focus(); }));
      on(std::string(to) + "-RETURN", std::function<void()>([this, from, to, next] { range_return(from, to, next); }));
    }
    on("GNO-RETURN", &JMDSP::gno_return);
    on("DSPTBL-CLICK", &JMDSP::dsptbl_click);
    // The two one-row grids take no input, so a click on either sends the focus back to the row
    // number.
    on("OLDTBL-CLICK", std::function<void()>([this] { field("GNO").set_focus(); }));
    on("NEWTBL-CLICK", std::function<void()>([this] { field("GNO").set_focus(); }));
    on("PF4-CLICK", &JMDSP::pf4_click);
    on("PF9-CLICK", &JMDSP::pf9_click);
    // The choice is cleared before closing, so that closing() reports the exit as leaving without
    // a company.
    on_close("PF12", [this] {
      chosen_ = 0;
      close_myself();
    });
    on("TIMER1-TIMER", &JMDSP::timer1_timer);
  }

 private:
  // Members are initialised in the order they are declared, and list_ is constructed from the
  // three above it, so it has to stay after them.
  common::FileIds ids_;
  files::RelativeFile cmk_;
  files::KeyedFile ls_;
  company::CompanyList list_;
  int chosen_ = 0;   // the company confirmed for the overwrite; 0 none

  // Puts the list into its starting state and then acts on the outcome of opening it. Mode 0 is
  // choosing; any other value makes choose() ask the deletion questions instead.
  void opened() {
    common::change_reso(*this);
    list_.mode = 0;
    list_.set_range_defaults();
    list_.chkitem = false;
    list_.dsp_order = 0;
    switch (list_.opening()) {
      case company::CompanyList::Opening::Shown: return (void)field("GNO").set_focus();
      // The rebuild is not run from here: the timer is started and timer1_timer() does the work
      // once this handler has returned.
      case company::CompanyList::Opening::Rebuild: return (void)timer("TIMER1").set_active(true);
      case company::CompanyList::Opening::Unreadable: return;   // told; F9 再作成 offered
      case company::CompanyList::Opening::Failed: return close_myself();
    }
  }

  // Hands the result to the caller. With a choice the file number and the entry's LS_HZKB go into
  // the shared record and ANSWER is left untouched; without one only ANSWER is set, to 0. The EXT2
  // value becomes 1 either way.
  void closing() {
    auto& j = shared::record<J>();
    if (chosen_ != 0) {
      j.set(J::FLNO, chosen_);
      // Taken from the entry list_ holds at this moment, which is the chosen one because
      // confirmed() closes the screen directly after the choice.
      j.set(J::HZKB, list_.ls_rec.get_int(SLS::LS_HZKB));
    } else {
      shared::record<D>().set(D::ANSWER, 0);
    }
    shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
    files::ignore(cmk_.close(), "its writes were committed as each event returned");
    files::ignore(ls_.close(), "its writes were committed as each event returned");
  }

  void pf2_click() { list_.pf2_click(); }
  void range_return(const char* from, const char* to, const char* next) { list_.range_return(from, to, next); }

  // Accepts rows 1 to dsp_rows and otherwise returns the focus to the field without a message.
  // With an empty list dsp_rows is 0, so every number is refused.
  void gno_return() {
    const auto n = field("GNO").value().to_int();
    if (n < 1 || n > list_.dsp_rows) return (void)field("GNO").set_focus();
    choose();
  }
  void dsptbl_click() {
    // The clicked row is written into GNO first because confirmed() reads the row back from there.
    // A click that yields row 0 is no choice and ends here.
    field("GNO").set_value(grid("DSPTBL").click_row());
    if (field("GNO").value() == 0) return;
    choose();
  }

  void unmark_choice() { list_.unmark_choice(); }

  // Whether the list entry is the data set's company: code, both dates and the whole name.
  bool matches(const SLS::Rec& e) const {
    // Code, dates and name have to be in the shared record before a row is chosen; this class
    // reads them but does not set them.
    const auto& j = shared::record<J>();
    return company::same_company(e, j.get_int(J::JCOD), j.get_int(J::KYMD), j.get_int(J::SYMD), j.get(J::NAME));
  }

  // Common path of a typed and a clicked row. The nodata flag is cleared first, so a value left
  // from an earlier call cannot reject this row; after dspnewls() it tells whether the entry could
  // be read.
  void choose() {
    list_.nodata = false;
    list_.dspnewls();
    // An entry that cannot be read (a damaged list) is not chosen.
    if (list_.nodata) return (void)field("GNO").set_focus();
    // Deletion branches off before the match test, since any listed company may be deleted, not
    // just the one that fits the data set.
    if (list_.mode != 0) return delete_questions();
    if (!matches(list_.ls_rec)) {
      message_box(sj("この事業所は上書き登録出来ません。"));
      return unmark_choice();
    }
    // Anything but Yes counts as a refusal and takes the mark off the row again.
    if (message_box(sj("この事業所に上書き登録しますか？"), sj("事業所の選択"), 36) != box::IdYes) return unmark_choice();
    confirmed();
  }

  void confirmed() {
    const int row = static_cast<int>(field("GNO").value().to_int());
    // The last four digits of the row's table entry are the company's file number: 20015 would
    // give 15. It is taken before updnewls() runs, so nothing that call does to the table can
    // change the result.
    const int chosen = list_.row_table[static_cast<std::size_t>(row)] % 10000;
    // Made current and stamped with the date of the choice, or told and nothing stamped.
    (void)list_.updnewls();
    chosen_ = chosen;
    close_myself();
  }

  // Asks once for a saved company and twice for one whose LS_HZKB is 0, which the second question
  // describes as not saved. Refusing takes the mark off and leaves the list in deletion mode.
  void delete_questions() {
    if (message_box(sj("この事業所を削除しますか"), sj("事業所の削除"), 292) != box::IdYes) return unmark_choice();
    if (list_.ls_rec.get_int(SLS::LS_HZKB) == 0 &&
        message_box(sj("この事業所は、保存されていませんが、削除しますか"), sj("事業所の削除"), 292) == box::IdNo)
      return unmark_choice();
    list_.jmdelete();
    // A deletion is not a choice, so if the screen closes on the next line the caller gets the
    // answer 0.
    chosen_ = 0;
    // Closes if the deletion left nodata set, unless the list reports rebuild_only; in that case
    // the screen stays open and returns to choosing.
    if (list_.nodata && !list_.rebuild_only) return close_myself();
    back_to_choice();
  }

  void back_to_choice() { list_.back_to_choice(sj(kChooseText)); }
  void pf4_click() { list_.pf4_click(sj(kChooseText)); }

  // Rebuilds the list on request. A rebuild that returns false closes the screen, and with chosen_
  // at 0 that counts as leaving without a choice.
  void pf9_click() {
    chosen_ = 0;
    if (!list_.rebuild(company::CompanyList::RebuildFrom::Key)) close_myself();
  }

  void timer1_timer() {
    // The timer is stopped before the rebuild, so that a later tick does not start the same work
    // again.
    timer("TIMER1").set_active(false);
    chosen_ = 0;
    if (!list_.rebuild(company::CompanyList::RebuildFrom::Opening)) close_myself();
  }
};

}  // namespace

// The name registered here is also the screen's name in kForm and the prefix of its START, OPENED
// and CLOSE events, so the three have to agree.
void add_company_list(form::ModuleRegistrar& r) { r.add<JMDSP>("HRB240-JMDSP"); }

}  // namespace hrb::hrb240

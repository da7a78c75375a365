// The company master editor HRB920 (事業所マスタ保守): a maintenance tool, opened from outside the
// system by its library and screen name, that shows every item of the current company's master
// record in one window and writes the record back on F2 (creating record "1" when the file has
// none).  It checks the company kind, the calendar kind, the fiscal year's first day (a day of the
// calendar) and the closing dates (each period closes after the one before, the last of the year
// on the year's last day, as the company calendar asks of every closing table); its
// dates name days of the calendar the screen shows (each refused as it is typed otherwise, as
// every date field's is); every other item is stored as typed, without a range check, and
// nothing but the company master is touched (the registration list keeps its name and code when
// they change here).
//
// The department grid shows each department's name with its code beside it, both in the places
// the company master keeps them, so that no byte is written with another meaning than it has.
// Bytes the editor does not show (the key, the auditor, the items after the fixed-asset method)
// keep what the file holds when F2 reads the record again.
//
// A master that is there but does not open, or whose record "1" cannot be read as the screen
// opens, is told and the screen closes: blank items written back by F2 would wipe the company's
// particulars.  F2's store is one change (common::WholeChange): a failure of the file on the way
// or at its commit is told with its code, and the screen stays with what was typed.
#include <optional>

#include "common/calendar.h"
#include "common/changed_since_loaded.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/records/djm.h"
#include "common/stores_over.h"
#include "common/whole_change.h"
#include "common/screen_fit.h"
#include "runtime/decimal/day.h"
#include "runtime/decimal/decimal.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/binding.h"
#include "runtime/form/definition.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb::company {
namespace {

using namespace form;
using files::OpenMode;

constexpr int kPeriods = 20;      // the closing dates of JM-SYMD
constexpr int kPeriodRows = 5;    // a column pair of the period grid holds five of them
constexpr int kDepartments = 9;

// A closing date of JM-SYMD, in the company's years; the closing adjustment's has day 99.
constexpr Column kClosing = date_column("締日", 67, "9999/99/99", Date::ymd().company().closing());
constexpr Column kPeriodColumns[] = {
    locked(column("Ｎｏ", 20, "Z9")), kClosing,
    locked(column("No", 20, "Z9")),   kClosing,
    locked(column("No", 20, "Z9")),   kClosing,
    locked(column("No", 20, "Z9")),   kClosing,
};
constexpr Column kDepartmentColumns[] = {
    text_column("部門名", 84, 12),
    column("ｺｰﾄﾞ", 32, "Z9"),
};

constexpr Row kForm[] = {
    screen("HRB920", "事業所マスタ保守", {0, 0, 642, 456})
        .fit(FitClass::Class0)
        .font("ＭＳ Ｐゴシック", 12)
        .background(colors::grey),
    label("LABEL1", {10, 5, 70, 20}, "ﾊﾞｰｼﾞｮﾝＮｏ"),
    label("LABEL2", {10, 25, 70, 20}, "事業所コード"),
    label("LABEL3", {180, 25, 80, 20}, "事業所区分"),
    label("LABEL4", {290, 25, 185, 20}, "１．一般会計　　　２．ケヤキ会会計"),
    label("LABEL5", {10, 45, 70, 20}, "事業所名"),
    label("LABEL6", {25, 65, 30, 20}, "略称"),
    label("LABEL7", {10, 85, 70, 20}, "カナ名称"),
    label("LABEL8", {10, 105, 70, 20}, "代表者名"),
    label("LABEL9", {10, 125, 70, 20}, "住所"),
    label("LABEL10", {10, 176, 70, 20}, "暦区分"),
    label("LABEL11", {120, 176, 57, 17}, "１．和暦"),
    label("LABEL12", {120, 193, 46, 21}, "２．西暦"),
    label("LABEL13", {189, 173, 40, 20}, "締日"),
    label("LABEL14", {10, 218, 70, 20}, "期首年月日"),
    label("LABEL15", {30, 245, 50, 20}, "課税方式"),
    label("LABEL16", {40, 265, 40, 20}, "主業種"),
    label("LABEL17", {5, 285, 75, 20}, "仕訳入力区分"),
    label("LABEL18", {30, 305, 52, 20}, "端数調整"),
    label("LABEL19", {25, 325, 57, 21}, "年号名称"),
    label("LABEL20", {15, 345, 60, 20}, "対西暦偏差"),
    label("LABEL21", {40, 365, 40, 20}, "決算期"),
    label("LABEL22", {125, 245, 50, 20}, "業種区分"),
    label("LABEL23", {125, 265, 50, 20}, "法人区分"),
    label("LABEL24", {125, 300, 100, 20}, "固定資産償却方法"),
    label("LABEL25", {352, 312, 74, 20}, "最終仕分番号"),
    label("LABEL26", {362, 344, 70, 20}, "最終選択日"),
    label("LABEL27", {362, 374, 70, 20}, "最終保存日"),
    label("LABEL28", {522, 345, 60, 20}, "補助区分"),
    label("LABEL29", {219, 375, 59, 20}, "パスワード"),
    label("LABEL30", {522, 374, 60, 20}, "保存区分"),
    field("GVRNO", {90, 5, 40, 20}, "XXXX"),
    field("GJCOD", {90, 25, 50, 20}, "Z(5)9"),
    field("GJKBN", {260, 25, 20, 20}, "9"),
    edit("GNAME", {90, 45, 290, 20}).max_bytes(40),
    edit("GRNAM", {90, 65, 150, 20}).max_bytes(20),
    edit("GKNAM", {90, 85, 150, 20}).max_bytes(20),
    edit("GDNAM", {90, 105, 260, 20}).max_bytes(36),
    edit("GADR1", {90, 125, 290, 20}).max_bytes(40),
    edit("GADR2", {90, 145, 290, 20}).max_bytes(40),
    field("GRKBN", {90, 176, 20, 20}, "9"),
    field("GKYMD", {90, 218, 82, 20}, "9999/99/99").date(Date::ymd().company()),
    grid("GTABLE", {229, 173, 390, 120}, kPeriodRows, kPeriodColumns).col0_width(12).row_height(19).font_size(10),
    field("GKZKB", {80, 245, 20, 20}, "9"),
    field("GSYGS", {80, 265, 20, 20}, "9"),
    field("GSNKB", {80, 285, 20, 20}, "9"),
    field("GHASU", {80, 305, 20, 20}, "9"),
    field("GNENGOUNM", {80, 325, 40, 20}, "XXXX"),
    field("GNENDIF", {80, 345, 40, 20}, "--,--9"),
    field("GKESSANKI", {80, 365, 25, 20}, "Z9"),
    field("GGYOUSYU", {175, 245, 20, 20}, "9"),
    field("GHOUJINKBN", {175, 265, 20, 20}, "9"),
    field("GSYOKYAKUKB", {225, 300, 20, 20}, "9"),
    field("GSWNO", {432, 312, 50, 20}, "9(5)"),
    field("GSTDT", {432, 344, 82, 20}, "9999/99/99").date(Date::ymd().western()),
    field("GHZDT", {432, 374, 82, 20}, "9999/99/99").date(Date::ymd().western()),
    field("GHJKB", {587, 345, 20, 20}, "9"),
    field("GHZKB", {587, 374, 20, 20}, "9"),
    field("GPSWD", {278, 374, 70, 20}, "X(8)").masked().ime(Ime::Off),
    grid("BUMONTBL", {480, 15, 140, 145}, kDepartments, kDepartmentColumns).col0_width(12).row_height(13).caption_height(16),
    fkey("PF1", Key::F1, {5, 410, 50, 20}, "説　明"),
    fkey("PF2", Key::F2, {55, 410, 50, 20}, "登　録"),
    fkey("PF3", Key::F3, {110, 410, 50, 20}, "F3"),
    fkey("PF4", Key::F4, {160, 410, 50, 20}, "F4"),
    fkey("PF5", Key::F5, {210, 410, 50, 20}, "F5"),
    fkey("PF6", Key::F6, {260, 410, 50, 20}, "F6"),
    fkey("PF7", Key::F7, {310, 410, 50, 20}, "F7"),
    fkey("PF8", Key::F8, {360, 410, 50, 20}, "F8"),
    fkey("PF9", Key::F9, {410, 410, 50, 20}, "F9"),
    fkey("PF10", Key::F10, {460, 410, 50, 20}, "F10"),
    fkey("PF11", Key::F11, {510, 410, 50, 20}, "F11"),
    fkey("PF12", Key::F12, {560, 410, 50, 20}, "終　了"),
};

// The entry fields and edit boxes and the item each of them shows and stores, in the order the
// record is shown and taken.  The offset from the western year keeps its sign; zero is stored as
// positive zero.
constexpr Binding kMaster[] = {
    {"GVRNO", DJM::JM_VRNO},       {"GNAME", DJM::JM_NAME},           {"GRNAM", DJM::JM_RNAM},
    {"GKNAM", DJM::JM_KNAM},       {"GDNAM", DJM::JM_DNAM},           {"GADR1", DJM::JM_ADR1},
    {"GADR2", DJM::JM_ADR2},       {"GPSWD", DJM::JM_PSWD},           {"GNENGOUNM", DJM::JM_NENGOUNM},
    {"GJCOD", DJM::JM_JCOD},       {"GJKBN", DJM::JM_JKBN},           {"GRKBN", DJM::JM_RKBN},
    {"GKYMD", DJM::JM_KYMD},       {"GSWNO", DJM::JM_SWNO},           {"GSTDT", DJM::JM_STDT},
    {"GHZDT", DJM::JM_HZDT},       {"GHZKB", DJM::JM_HZKB},           {"GHJKB", DJM::JM_HJKB},
    {"GKZKB", DJM::JM_KZKB},       {"GSYGS", DJM::JM_SYGS},           {"GSNKB", DJM::JM_SNKB},
    {"GHASU", DJM::JM_HASU},       {"GKESSANKI", DJM::JM_KESSANKI},   {"GGYOUSYU", DJM::JM_BUSINESS_TYPE},
    {"GHOUJINKBN", DJM::JM_HOUJINKBN}, {"GSYOKYAKUKB", DJM::JM_SYOKYAKUKB}, {"GNENDIF", DJM::JM_NENDIF},
};
// The period grid's date columns: row r of the c-th of them is entry 5(c-1)+r of the closing
// dates, its number in the column to its left.
constexpr CellBinding kPeriodCells[] = {
    {"GTABLE", 2, DJM::JM_SYMD}, {"GTABLE", 4, DJM::JM_SYMD}, {"GTABLE", 6, DJM::JM_SYMD}, {"GTABLE", 8, DJM::JM_SYMD}};
static_assert(std::size(kPeriodCells) * kPeriodRows == kPeriods);
// The department grid: a row's name and code are entry n of the master's table.
constexpr CellBinding kDepartmentCells[] = {{"BUMONTBL", 1, DJM::JM_BUMONNM}, {"BUMONTBL", 2, DJM::JM_BUMONCD}};

// Return in each field: the field that takes the focus next.
constexpr std::pair<std::string_view, std::string_view> kNext[] = {
    {"GVRNO", "GJCOD"}, {"GJCOD", "GJKBN"}, {"GJKBN", "GNAME"},  {"GNAME", "GRNAM"},
    {"GRNAM", "GKNAM"}, {"GKNAM", "GDNAM"}, {"GDNAM", "GADR1"},  {"GADR1", "GADR2"},
    {"GADR2", "GRKBN"}, {"GRKBN", "GKYMD"}, {"GKYMD", "GKZKB"},  {"GKZKB", "GSYGS"},
    {"GSYGS", "GSNKB"}, {"GSNKB", "GHASU"}, {"GHASU", "GPSWD"},  {"GPSWD", "GSWNO"},
    {"GSWNO", "GSTDT"}, {"GSTDT", "GHZDT"}, {"GHZDT", "GHJKB"},  {"GHJKB", "GHZKB"},
};

// Entry k of the closing dates stands in row (k-1) mod 5 + 1 of date column 2((k-1) div 5 + 1),
// its number in the column to its left.
int period_row(int k) { return (k - 1) % kPeriodRows + 1; }
int period_col(int k) { return 2 * ((k - 1) / kPeriodRows + 1); }

class HRB920 : public Program {
 public:
  explicit HRB920(Runtime& rt) : Program(rt, FormDef(kForm)), jm_(DJM::decl()) {
    on("HRB920-START", [] {});
    on("HRB920-OPENED", &HRB920::opened);
    on("HRB920-CLOSE", &HRB920::closing);
    for (const auto& [from, to] : kNext) {
      const std::string_view next = to;
      const std::string name = std::string(from);
      if (from == "GJKBN") on(name + "-RETURN", [this] { kind_return("GJKBN", "事業所区分が違います！", "GNAME"); });
      else if (from == "GRKBN") on(name + "-RETURN", [this] { kind_return("GRKBN", "暦区分が違います！", "GKYMD"); });
      else on(name + "-RETURN", [this, next] { field(next).set_focus(); });
    }
    on("GTABLE-RETURN", [] {});
    // The fiscal start and the closing dates count in the calendar the screen shows: the era of
    // the offset shown under kind 1, western years otherwise (calendar::date_years).
    date_years("GKYMD", [this] { return shown_years(); });
    for (const CellBinding& c : kPeriodCells) date_years("GTABLE", c.col, [this] { return shown_years(); });
    // F1 (説　明) shows the screen's help topic, as on every other screen with that key.
    on("PF1-CLICK", [this] { common::help_key(*this); });
    on("PF2-CLICK", &HRB920::pf2_click);
    on_close("PF12");
    stores_into(kMaster);
    cell_stores_into(kPeriodCells);
    cell_stores_into(kDepartmentCells);
    takes_record([this] {
      DJM::Rec r;
      take(r);
      return r;
    });
  }

 private:
  static constexpr std::string_view kTitle = "事業所マスタ保守";

  void opened() {
    common::change_reso(*this, FitClass::Class0, common::Placement::Scaled);
    // The master opened and its record "1" read as every screen's opening does: a control file or
    // a master that fails is told by its name and code; no current company or no master leaves
    // nothing to edit; a master without its record "1" shows nothing, for F2 to create it.
    DJM::Rec r;
    switch (common::open_company_master(*this, jm_, ids_, OpenMode::IO, r)) {
      case common::MasterOpening::Read: show(r); break;
      case common::MasterOpening::NoCompany:
        if (jm_.is_open()) break;
        close_myself();
        return;
      case common::MasterOpening::Failed: close_myself(); return;
    }
    Control& t = grid("GTABLE");
    for (int k = 1; k <= kPeriods; ++k) t.set_cell_value(period_row(k), period_col(k) - 1, Decimal(k));
    field("GVRNO").set_focus();
  }

  void closing() {
    if (jm_.is_open()) files::ignore(jm_.close(), "the screen is closing");
  }

  static bool kind_ok(Decimal v) { return v == Decimal(1) || v == Decimal(2); }

  days::Years shown_years() const {
    return calendar::date_years(field("GRKBN").value().to_int(), field("GNENDIF").value().to_int());
  }

  void kind_return(std::string_view name, std::string_view wrong, std::string_view next) {
    if (!kind_ok(field(name).value())) {
      message_box(sj(wrong));
      field(name).set_focus();
      return;
    }
    field(next).set_focus();
  }

  // JMDISP-SEC: the record into the controls.
  void show(const DJM::Rec& r) {
    loaded_ = r;
    shown_closings_ = calendar::closing_dates(r);
    show_fields(*this, kMaster, r);
    show_cells(*this, kPeriodCells, r.data(), ByColumns{kPeriodRows});
    for (int i = 1; i <= kDepartments; ++i) show_cells(*this, kDepartmentCells, r, i, i);
  }

  // JMTENSOU-SEC: the controls into the record; what the editor does not show stays.
  void take(DJM::Rec& r) const {
    take_fields(*this, kMaster, r);
    take_cells(*this, kPeriodCells, r.data(), ByColumns{kPeriodRows});
    for (int i = 1; i <= kDepartments; ++i) take_cells(*this, kDepartmentCells, r, i, i);
  }


  void pf2_click() {
    if (!kind_ok(field("GJKBN").value())) {
      message_box(sj("事業所区分が違います！"));
      field("GJKBN").set_focus();
      return;
    }
    if (!kind_ok(field("GRKBN").value())) {
      message_box(sj("暦区分が違います！"));
      field("GRKBN").set_focus();
      return;
    }
    {
      // The fiscal year begins on a day of the calendar the screen shows, and the closing dates
      // as the screen shows them keep the periods in their order, the last of the year on the
      // year's last day, as the company information screen lays them out.
      DJM::Rec shown;
      shown.initialize();
      take(shown);
      const std::int64_t start = shown.get_int(DJM::JM_KYMD);
      if (!days::names_a_day(start, days::Names::YearMonthDay, shown_years(), days::Leap::EveryFourth)) {
        message_box(sj("期首年月日が違います！"));
        field("GKYMD").set_focus();
        return;
      }
      const std::int64_t year_end = calendar::fiscal_year_end(start, calendar::era_offset(shown));
      if (const int n = calendar::misplaced_closing(shown, &shown_closings_, year_end); n != 0) {
        // Period 13 closes on the year's last day: when that is what is wrong with it, the day is told.
        const bool not_the_year_end = n == 13 && calendar::closing_date(shown, 13) != year_end;
        message_box(not_the_year_end ? sj("締日が違います！\r\r13の締日は期首年月日から１年の末日（") + edited("9999/99/99", year_end) +
                                   sj("）です（13のない年は12も同じ日）。")
                             : sj("締日が違います！\r\r締日は期首年月日から、前の締日より後の日付を順に入れて下さい"
                                  "（13は12と同じ日でもよく、14は13の年月で日が99）。"));
        Control& t = grid("GTABLE");
        t.set_focus();
        t.select_cell(period_row(n), period_col(n));
        return;
      }
    }
    const int answer = message_box(sj("内容を登録しますか？"), sj(kTitle), box::YesNo);
    if (answer == box::IdNo) field("GVRNO").set_focus();
    if (answer != box::IdYes) return;
    // The record read again under the master's write lock, the screen's items into it, and the
    // commit: a failure of the file on the way or at the commit stores nothing and is told (the
    // master held by another program as the file in use), the screen staying with what was typed
    // to register again.  A rewrite or write the key refuses is told, and the screen closes.
    common::WholeChange change({&jm_});
    const char* own = "事業所マスタが更新出来ませんでした！";
    files::FileStatus st = files::status::kOk;
    if (change.lock()) {
      files::Got<DJM::Rec> got = common::get_master(jm_, ids_);
      if (change.stops(got.status(), jm_)) {
        own = "事業所マスタが読めませんでした！";
      } else {
        // A new record: spaces wherever the editor shows nothing, the screen's values elsewhere.
        // Over the record as it was shown only: another program's change of what the editor
        // stores since (or a record written since) stores nothing, told with the offer to show
        // it again; the save mark and slip number other programs' entries leave go on as they
        // stand where the editor's fields keep them.
        DJM::Rec r;
        if (got) {
          r = *got;
        } else {
          own = "事業所マスタが作成出来ませんでした！";
          r.set(DJM::JM_KEY, 1);
        }
        take(r);
        if (common::stores_over(change, jm_, loaded_ ? &*loaded_ : nullptr, got ? &*got : nullptr, &r))
          st = got ? jm_.rewrite(r) : jm_.write(r);
      }
      (void)change.stops(st, jm_);
    }
    if (change.changed()) {
      if (common::ask_to_load_again(*this)) {
        if (const files::Got<DJM::Rec> now = common::get_master(jm_, ids_); now) show(*now);
        else if (now.none()) loaded_.reset();
        else message_box(common::read_failure_text(common::label_of("DJM "), now.status(), jm_.host_path().string()));
      }
      field("GVRNO").set_focus();
      return;
    }
    if (!change.commit()) {
      message_box(change.text(sj(own)));
      field("GVRNO").set_focus();
      return;
    }
    if (!st.ok()) message_box(sj(own) + sj(" ｺｰﾄﾞ=") + std::string(st.str()));
    close_myself();
  }

  common::FileIds ids_;
  files::KeyedFile jm_;
  calendar::ClosingDates shown_closings_{};   // as the record was shown (none for a new one)
  std::optional<DJM::Rec> loaded_;             // the record as the editor showed it (none: none on file)
};

}  // namespace
}  // namespace hrb::company

HRB_MODULE(r) { r.add<hrb::company::HRB920>("HRB920"); }

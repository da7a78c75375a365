// The asset card HRB410 (減価償却入力): registers, changes, deletes and disposes of the fixed
// assets of the current company, one at a time, with the year's depreciation computed on the
// card.  Its frame opens the card's files, opens the sub-screens (F6 by the field taken up last,
// F8 the rate list, F9 the rate-table screen read-only, F7 the closing journal) and takes their
// answers; the field procedures below read the card's values (card_values.h), compute through
// the depreciation engine and write the values back.  はい writes, rewrites or deletes one
// fixed-asset record; a refused file operation keeps the card as it is.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "assets/HRB410/card_values.h"
#include "assets/HRB410/hrb410.h"
#include "assets/common/cattle_asset.h"
#include "assets/common/masters.h"
#include "assets/engine/depreciation.h"
#include "common/changed_since_loaded.h"
#include "common/era.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/unreadable.h"
#include "common/whole_change.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/hrb410_work_common_area.h"
#include "common/records/rb961_410_interface.h"
#include "common/records/scms.h"
#include "common/records/skr.h"
#include "common/records/skrs.h"
#include "common/screen_fit.h"
#include "journal/common/entry_files.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "runtime/form/key_table.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::assets {
namespace {

// A code whose serial numbers 1 to 9999 are all taken (cattle::next_serial gives 0).
constexpr const char* kCodeFull = "このコードではこれ以上入力出来ません";

using namespace form;
using files::OpenMode;
using W = HRB410_WORK_COMMON_AREA;

// The register keeps its amounts as signed numbers of eleven digits.
constexpr std::string_view kAmount = "---,---,---,--9";
// Two columns of amounts: captions at 10 and 400, fields at 165 and 555.
constexpr int kL = 10, kLF = 165, kR = 400, kRF = 555, kCapW = 150, kAmtW = 110, kH = 20;
constexpr int y(int line) { return 38 + line * 26; }

constexpr Row kForm[] = {
    screen("HRB410", "減価償却入力", {40, 20, 800, 600}).fit(FitClass::Class1).font("ＭＳ ゴシック", 11),
    field("GD-JMCD", {10, 8, 56, 20}, "999999").display_only(),
    label("GD-JMNAM", {72, 10, 300, 18}),
    label("LABEL1", {400, 10, 70, 18}, "処理期間"),
    field("GD-KIST", {470, 8, 84, 20}, "9999/99/99").display_only(),
    label("LABEL2", {556, 10, 16, 18}, "～"),
    field("GD-KIEN", {572, 8, 84, 20}, "9999/99/99").display_only(),
    label("GD-MDNAME", {680, 8, 100, 22}),
    label("LABEL3", {kL, y(0) + 2, kCapW, 18}, "種類（名称）"),
    field("GI-CODE", {kLF, y(0), 36, kH}, "999"),
    label("GD-SYUNAME", {kLF + 42, y(0) + 2, 120, 18}),
    label("LABEL4", {kR, y(0) + 2, kCapW, 18}, "番号"),
    field("GI-CODENO", {kRF, y(0), 44, kH}, "ZZZZ"),
    label("LABEL5", {kL, y(1) + 2, kCapW, 18}, "構造（名称）"),
    edit("GI-KOUZOU", {kLF, y(1), 220, kH}).max_bytes(30).ime(Ime::On),
    label("LABEL6", {kR, y(1) + 2, kCapW, 18}, "細　　 目"),
    edit("GI-SAIMOKU", {kRF, y(1), 140, kH}).max_bytes(18).ime(Ime::On),
    label("LABEL7", {kL, y(2) + 2, kCapW, 18}, "償却方法"),
    field("GI-SYOKYAKUKB", {kLF, y(2), 20, kH}, "9"),
    label("GD-SYOKYAKUNM", {kLF + 26, y(2) + 2, 80, 18}),
    label("LABEL8", {kR, y(2) + 2, kCapW, 18}, "耐用年数"),
    field("GI-TAIYONEN", {kRF, y(2), 36, kH}, "ZZZ"),
    label("LABEL9", {kRF + 40, y(2) + 2, 20, 18}, "年"),
    label("LABEL11", {kL, y(3) + 2, kCapW, 18}, "償却率"),
    field("GD-SYORIT", {kLF, y(3), 50, kH}, "9.999").display_only(),
    label("LABEL12", {kLF + 70, y(3) + 2, 80, 18}, "改定償却率"),
    field("GD-KAITESYORIT", {kLF + 150, y(3), 50, kH}, "9.999").display_only(),
    label("LABEL13", {kR, y(3) + 2, kCapW, 18}, "保証率"),
    label("GD-HOSYORITU", {kRF, y(3) + 2, 70, 18}),
    label("LABEL14", {kL, y(4) + 2, kCapW, 18}, "取得年月日"),
    edit("NENGOUNM", {kLF, y(4), 40, kH}).max_bytes(4).ime(Ime::On),
    button("NENGOUSLC", {kLF + 42, y(4), 20, kH}, "▽"),
    field("GI-SYUTOKUBI", {kLF + 66, y(4), 84, kH}, "9999/99/99").date(Date::completed()),   // in the years of NENGOUNM
    label("LABEL15", {kR, y(4) + 2, kCapW, 18}, "取得価額"),
    field("GI-SYUTOKUGK", {kRF, y(4), kAmtW, kH}, kAmount),
    // Left column: the asset's history and the year's ordinary depreciation.
    label("LABEL16", {kL, y(5) + 2, kCapW, 18}, "前期末までの償却累計"),
    field("GI-SRUIKEIGK", {kLF, y(5), kAmtW, kH}, kAmount),
    label("LABEL17", {kL, y(6) + 2, kCapW, 18}, "前 期 末 帳 簿 価 額"),
    field("GI-ZTYOBOGK", {kLF, y(6), kAmtW, kH}, kAmount),
    label("LABEL18", {kL, y(7) + 2, kCapW, 18}, "前期からの繰越未償却"),
    field("GI-KURIKOSI", {kLF, y(7), kAmtW, kH}, kAmount),
    label("LABEL19", {kL, y(8) + 2, kCapW, 18}, "簡便法の適用"),
    field("GI-KANBENKB", {kLF, y(8), 20, kH}, "9"),
    label("GD-KANBENNM", {kLF + 26, y(8) + 2, 80, 18}),
    label("LABEL20", {kL, y(9) + 2, kCapW, 18}, "償却期間（月数）"),
    field("GI-SYOKIKAN", {kLF, y(9), 28, kH}, "Z9"),
    label("LABEL21", {kL, y(10) + 2, kCapW, 18}, "事業専用割合"),
    field("GI-JIGYOWARI", {kLF, y(10), 36, kH}, "ZZ9"),
    label("LABEL22", {kLF + 40, y(10) + 2, 16, 18}, "％"),
    label("LABEL23", {kL, y(11) + 2, kCapW, 18}, "普通償却算出額"),
    field("GI-FUTUUGK", {kLF, y(11), kAmtW, kH}, kAmount),
    label("LABEL24", {kL, y(12) + 2, kCapW, 18}, "特 別 償 却 額"),
    field("GI-TOKUBEGK", {kLF, y(12), kAmtW, kH}, kAmount),
    field("GI-TOKUBEJOU", {kLF + 116, y(12), 28, kH}, "Z9"),
    label("LABEL25", {kLF + 146, y(12) + 2, 16, 18}, "条"),
    field("GI-TOKUBEKOU", {kLF + 164, y(12), 28, kH}, "Z9"),
    label("LABEL26", {kLF + 194, y(12) + 2, 16, 18}, "項"),
    label("LABEL27", {kL, y(13) + 2, kCapW, 18}, "割 増 償 却 額"),
    field("GI-WARIMAGK", {kLF, y(13), kAmtW, kH}, kAmount),
    field("GI-WARIMAJOU", {kLF + 116, y(13), 28, kH}, "Z9"),
    label("LABEL28", {kLF + 146, y(13) + 2, 16, 18}, "条"),
    field("GI-WARIMAKOU", {kLF + 164, y(13), 28, kH}, "Z9"),
    label("LABEL29", {kLF + 194, y(13) + 2, 16, 18}, "項"),
    // Right column: the amounts derived from the cost and the year's result.
    label("LABEL30", {kR, y(5) + 2, kCapW, 18}, "残 存 価 額"),
    field("GI-ZANZONGK", {kRF, y(5), kAmtW, kH}, kAmount),
    field("GI-ZANZONR", {kRF + 116, y(5), 28, kH}, "Z9").display_only(),
    label("LABEL31", {kRF + 146, y(5) + 2, 16, 18}, "％"),
    label("LABEL32", {kR, y(6) + 2, kCapW, 18}, "償 却 限 度 額"),
    field("GI-GENDOGK", {kRF, y(6), kAmtW, kH}, kAmount),
    field("GI-GENDOR", {kRF + 116, y(6), 28, kH}, "Z9").display_only(),
    label("LABEL33", {kRF + 146, y(6) + 2, 16, 18}, "％"),
    label("LABEL34", {kR, y(7) + 2, kCapW, 18}, "償却保証額"),
    field("GI-HOSYOGK", {kRF, y(7), kAmtW, kH}, kAmount),
    label("LABEL35", {kR, y(8) + 2, kCapW, 18}, "改定取得額×改定償却率"),
    field("GI-KAITEIKAGAK", {kRF, y(8), kAmtW, kH}, kAmount),
    label("LABEL36", {kR, y(10) + 2, kCapW, 18}, "当期償却算出額"),
    field("GI-TOUKIGK", {kRF, y(10), kAmtW, kH}, kAmount),
    label("LABEL37", {kR, y(11) + 2, kCapW, 18}, "当期経費算入額"),
    field("GI-TKEIHIGK", {kRF, y(11), kAmtW, kH}, kAmount),
    label("LABEL38", {kR, y(12) + 2, kCapW, 18}, "当期末帳簿価額"),
    field("GI-TTYOBOGK", {kRF, y(12), kAmtW, kH}, kAmount),
    label("LABEL39", {kR, y(13) + 2, kCapW, 18}, "次期繰越償却額"),
    field("GI-JKURIGK", {kRF, y(13), kAmtW, kH}, kAmount),
    // Disposal.
    group_box("FRAME1", {kL - 4, y(14) - 2, 776, 34}, "除 去"),
    label("LABEL40", {kL + 40, y(14) + 10, 80, 18}, "除去年月日"),
    field("GI-JOKYOBI", {kL + 120, y(14) + 8, 84, kH}, "9999/99/99").date(Date::ymd().western()),
    label("LABEL41", {kL + 240, y(14) + 10, 80, 18}, "除 　去 　額"),
    field("GI-JOKYOGK", {kL + 320, y(14) + 8, kAmtW, kH}, kAmount),
    label("LABEL42", {kR + 80, y(14) + 10, 70, 18}, "除 去 損 益"),
    field("GI-JOKYOSONEKI", {kRF, y(14) + 8, kAmtW, kH}, kAmount),
    label("LABEL57", {kL, y(16) - 4, 380, 18}, "旧制度時取得で取得価額の９５％に到達しました。").hidden(),
    label("GD-MSG", {kL, y(16) + 16, 380, 18}),
    label("GD-KAKUNIN", {kR + 40, y(16), 110, 20}, "確認してください").hidden(),
    button("GI-KAKUNIN-Y", {kRF, y(16) - 4, 70, 28}, "はい").hidden(),
    button("GI-KAKUNIN-N", {kRF + 80, y(16) - 4, 70, 28}, "いいえ").hidden(),
    // The era list drops over the fields below the acquisition date: it comes last, on top.
    list("NENGOULIST", {kLF, y(4), 60, 96}).hidden(),
    timer("TIMER1", 100),
};

// The focus order: the step goes to the first enabled field from the number asked for on.
struct FocusStop {
  int number;
  std::string_view control;
};
constexpr FocusStop kFocus[] = {
    {100, "GI-CODE"},     {102, "GI-CODENO"},   {110, "GI-KOUZOU"},    {120, "GI-SAIMOKU"},  {130, "GI-SYOKYAKUKB"},
    {140, "GI-TAIYONEN"}, {150, "GI-SYUTOKUBI"}, {160, "GI-SYUTOKUGK"}, {170, "GI-ZTYOBOGK"}, {180, "GI-KURIKOSI"},
    {190, "GI-KANBENKB"}, {200, "GI-SYOKIKAN"}, {210, "GI-JIGYOWARI"}, {220, "GI-TOKUBEGK"}, {230, "GI-TOKUBEJOU"},
    {240, "GI-TOKUBEKOU"}, {250, "GI-WARIMAGK"}, {260, "GI-WARIMAJOU"}, {270, "GI-WARIMAKOU"}, {280, "GI-TOUKIGK"},
    {290, "GI-JOKYOBI"},  {300, "GI-JOKYOGK"},  {310, "GI-KAKUNIN-Y"},
};
constexpr int kNone = -1;

// The field groups: for each of the 22 entry fields (the focus order up to 300), what each group
// does: E enables, D disables, - leaves it.  Columns: all in, all out, disposal out, disposal in.
constexpr std::string_view kGroups[] = {
    "E-EE", "EDEE", "EDDD", "EDDD", "EDDD", "EDDD", "EDDD", "EDDD", "EDDD", "EDDD", "EDDD",
    "EDDE", "EDDD", "EDDD", "EDDD", "EDDD", "EDDD", "EDDD", "EDDD", "EDEE", "EDEE", "EDEE",
};
enum Group { InAll = 0, OutAll = 1, OutDisposal = 2, InDisposal = 3 };

enum Mode { Register = 1, Change = 2, Delete = 3, Dispose = 4 };

// What CLS-DISP empties.
constexpr V kCleared[] = {V::Syokyakukb, V::Taiyonen,  V::Syorit,    V::Syutokubi, V::Syutokugk,  V::Sruikeigk,
                          V::Ztyobogk,   V::Kurikosi,  V::Kanbenkb,  V::Syokikan,  V::Futuugk,    V::Tokubegk,
                          V::Tokubejou,  V::Tokubekou, V::Warimagk,  V::Warimajou, V::Warimakou,  V::Toukigk,
                          V::Ttyobogk,   V::Jkurigk,   V::Jokyobi,   V::Jokyogk,   V::Jokyosoneki, V::Jigyowari,
                          V::Tkeihigk,   V::Zanzongk,  V::Zanzonr,   V::Gendogk,   V::Gendor,     V::Hosyogk,
                          V::Kaitesyorit, V::Kaiteikagak};

// What the card's figures were worked from.  A read they rest on that fails (the rates, or the
// kind's table record the cost's figures are worked on) is kept, for the box that tells it, until
// it is made again, and leaves the year's figures unworked until they are worked again with no
// read failed.
class WorkedFrom {
 public:
  // The rate read that failed at the last lookup.
  const std::optional<RatesUnread>& rates_unread() const { return rates_; }
  // The kind's record that could not be read, the cost's figures not worked on it since.
  const std::optional<RatesUnread>& kind_unread() const { return kind_; }
  bool year_unworked() const { return year_unworked_; }

  // The rates looked up: `failed` the read that failed, null when they were read or are none.
  void rates_looked_up(const RatesUnread* failed) {
    rates_.reset();
    if (failed) fail(rates_, *failed);
  }
  void kind_failed(const RatesUnread& failed) { fail(kind_, failed); }
  // The cost's figures worked on the kind's record read.
  void cost_worked() { kind_.reset(); }
  // The year's figures worked (the ordinary depreciation, or the depreciation up to a disposal):
  // worked only on reads all made.
  void year_worked() {
    if (!rates_ && !kind_) year_unworked_ = false;
  }

 private:
  void fail(std::optional<RatesUnread>& read, const RatesUnread& failed) {
    read = failed;
    year_unworked_ = true;
  }
  std::optional<RatesUnread> rates_, kind_;
  bool year_unworked_ = false;
};

class HRB410 : public Program {
 public:
  explicit HRB410(Runtime& rt) : Program(rt, with_function_keys(kForm, 520, 63)) {
    on("HRB410-START", [] {});
    on("HRB410-OPENED", [this] { opened(); });
    on("HRB410-CLOSE", [this] { closing(); });
    on("HRB410-CLOSECHILD", [this] { closechild(); });
    for (int n = 1; n <= 12; ++n) on(KeyTable<HRB410>::name(n) + "-CLICK", [this, n] { keys_.press(*this, n); });
    on("TIMER1-TIMER", [this] {
      timer("TIMER1").set_active(false);
      field("GI-CODE").set_focus();
    });
    on("GI-KAKUNIN-Y-CLICK", [this] { confirm_yes(); });
    on("GI-KAKUNIN-N-CLICK", [this] { confirm_no(); });
    on("NENGOUSLC-CLICK", [this] { era_list(true); });
    on("NENGOULIST-SELCHANGE", [this] { era_chosen(); });
    on("NENGOUNM-RETURN", [this] { field("GI-SYUTOKUBI").set_focus(); });
    declare_card(*this);
    bind_fields();
    draw_keys();   // the keys as the screen is built; drawn again as it opens
  }

 private:
  W::Rec& area() { return shared::record<W>(); }
  void box(std::string_view cp932) {
    area().set(W::W410_MSG_TEXT, cp932);
    message_box(cp932);
  }
  void styled_box(std::string_view cp932) {
    area().set(W::W410_MSG_TEXT, cp932);
    area().set(W::W410_MSG_TITLE, sj("減価償却入力"));
    area().set(W::W410_MSG_STYLE, 32);
    message_box(cp932, sj("減価償却入力"), 32);
  }

  // ---- Values ------------------------------------------------------------------------------

  // Runs a step on the card's values and writes back what it changed.
  template <class F>
  auto step(F f) {
    CardValues c = read_card(*this);
    const CardValues shown = c;
    if constexpr (std::is_void_v<decltype(f(c))>) {
      f(c);
      write_card(*this, shown, c);
    } else {
      auto r = f(c);
      write_card(*this, shown, c);
      return r;
    }
  }
  Yen value(V f) const { return read_card(*this)[f]; }
  Control& ctl(V f) { return field(control_of(f)); }

  // ---- Function keys -----------------------------------------------------------------------

  void draw_keys() {
    using K = KeyRow<HRB410>;
    static constexpr K kAlways[] = {{1, "説　明", [](HRB410& s) { common::help_key(s); }},
                                    {12, "終　了", [](HRB410& s) { s.close_myself(); }, form::KeyDoes::Close}};
    static constexpr K kModes[4][3] = {
        {{3, "修　正", [](HRB410& s) { s.set_mode(Change); }},
         {4, "削　除", [](HRB410& s) { s.set_mode(Delete); }},
         {5, "除　去", [](HRB410& s) { s.set_mode(Dispose); }}},
        {{2, "登　録", [](HRB410& s) { s.set_mode(Register); }},
         {4, "削　除", [](HRB410& s) { s.set_mode(Delete); }},
         {5, "除　去", [](HRB410& s) { s.set_mode(Dispose); }}},
        {{2, "登　録", [](HRB410& s) { s.set_mode(Register); }},
         {3, "修　正", [](HRB410& s) { s.set_mode(Change); }},
         {5, "除　去", [](HRB410& s) { s.set_mode(Dispose); }}},
        {{2, "登　録", [](HRB410& s) { s.set_mode(Register); }},
         {3, "修　正", [](HRB410& s) { s.set_mode(Change); }},
         {4, "削　除", [](HRB410& s) { s.set_mode(Delete); }}}};
    static constexpr K kClosing[] = {{7, "決　算", [](HRB410& s) { s.pf7_click(); }}};
    static constexpr K kAssets[] = {{6, "資産一覧", [](HRB410& s) { s.pf6_click(); }}};
    static constexpr K kRates[] = {{8, "旧償却率表", [](HRB410& s) { s.open_picker("HRB410S1"); }},
                                   {9, "新償却率表", [](HRB410& s) { s.pf9_click(); }}};
    const bool choosing = stage_ == 1;
    const bool known_mode = mode_ >= Register && mode_ <= Dispose;
    static constexpr K kAllModes[] = {{2, "登　録", [](HRB410& s) { s.set_mode(Register); }},
                                      {3, "修　正", [](HRB410& s) { s.set_mode(Change); }},
                                      {4, "削　除", [](HRB410& s) { s.set_mode(Delete); }},
                                      {5, "除　去", [](HRB410& s) { s.set_mode(Dispose); }}};
    using Rows = KeyTable<HRB410>::Rows;
    const Rows modes = !choosing ? Rows{} : known_mode ? Rows{kModes[mode_ - 1]} : Rows{kAllModes};
    keys_.draw(*this, {kAlways, modes, choosing ? Rows{kClosing} : Rows{}, f6_ ? Rows{kAssets} : Rows{},
                       rates_keys_ ? Rows{kRates} : Rows{}});
  }
  // DISP-FUNC: the keys of the stage and mode; in stage 1 the mode's name on its colour.
  void disp_func() {
    f6_ = stage_ == 1;
    rates_keys_ = false;
    draw_keys();
    if (stage_ != 1) return;
    static constexpr std::string_view kNames[] = {"登　録", "修　正", "削　除", "除　去"};
    static constexpr Color kColours[] = {Color::rgb(0xC0, 0xB0, 0xA0), Color::rgb(0x00, 0x90, 0xF0),
                                         Color::rgb(0xD0, 0x40, 0x70), Color::rgb(0x60, 0xF0, 0x30)};
    Control& l = label("GD-MDNAME");
    if (mode_ >= Register && mode_ <= Dispose) {
      l.set_caption(sj(kNames[mode_ - 1]));
      l.set_back_color(kColours[mode_ - 1]);
    } else {
      l.set_caption(sj("　　　"));
    }
  }
  void keys_f6(bool on) {
    f6_ = on;
    draw_keys();
  }
  void keys_plain() {
    f6_ = false;
    rates_keys_ = false;
    draw_keys();
  }
  void set_mode(int m) {
    hide_confirm();
    if (mode_ != m) {
      mode_ = m;
      disp_func();
    }
    if (m != Register) timer("TIMER1").set_active(true);
  }

  // ---- Focus, groups, confirmation ---------------------------------------------------------

  void t_setfocus() {
    if (next_ == kNone) return;
    int candidate = next_;
    next_ = kNone;
    for (std::size_t i = 0; i + 1 < std::size(kFocus); ++i) {
      const bool enabled = field(kFocus[i].control).enabled();
      if (candidate == kFocus[i].number && !enabled) candidate = kFocus[i + 1].number;
    }
    for (const FocusStop& s : kFocus)
      if (s.number == candidate) control(s.control).set_focus();
  }
  void groups(Group g) {
    for (std::size_t i = 0; i < std::size(kGroups); ++i) {
      const char act = kGroups[i][static_cast<std::size_t>(g)];
      if (act != '-') field(kFocus[i].control).set_enabled(act == 'E');
    }
  }
  void enable(std::initializer_list<std::string_view> names, bool on) {
    for (std::string_view n : names) field(n).set_enabled(on);
  }
  void hide_confirm() {
    for (const char* n : {"GD-KAKUNIN", "GI-KAKUNIN-Y", "GI-KAKUNIN-N"}) control(n).set_visible(false);
  }
  void ask_confirm() {
    for (const char* n : {"GD-KAKUNIN", "GI-KAKUNIN-Y", "GI-KAKUNIN-N"}) control(n).set_visible(true);
    button("GI-KAKUNIN-Y").set_focus();
  }
  // The EDIT of most fields: the confirmation hidden, the next field's number, F6, F8, F9 plain.
  void edit_plain(int next) {
    hide_confirm();
    next_ = next;
    keys_plain();
  }

  // CLS-DISP.
  void cls_disp() {
    worked_from_ = {};
    loaded_.clear();   // no asset shown: nothing to store over
    step([this](CardValues& c) {
      if (redisplay_) {
        c.clear(V::Code);
        c.clear(V::Codeno);
      }
      c.set_text(T::Nengou, sj(rkbn_ == 1 ? "令和" : "西暦"));
      for (V f : kCleared) c.clear(f);
      for (T t : {T::Syokyakunm, T::Kanbennm, T::Hosyoritu, T::Msg}) c.set_text(t, "");
    });
  }

  // ---- Opening and closing -----------------------------------------------------------------

  void opened() {
    common::change_reso(*this);
    files::ignore(cmk_.open(ids_.fget_prc("SCMK"), OpenMode::Input), "opened for the company's paths only");
    // The management file's open is told with its read below (its eras come after the company).
    const files::FileStatus cms_open = cms_.open(ids_.fget_prc("SCMS"), OpenMode::Input);
    // The company's year bounds the acquisition dates and is handed to the closing journal: a
    // master that does not open or read closes the card, told, rather than show a blank year.
    const common::NamedOpen master[] = {common::named_open(jm_, ids_, "DJM ", OpenMode::Input)};
    const common::OpenBoxes boxes = common::open_boxes(*this);
    if (!common::open_in_order(master, [this] { closing(); }, boxes.retry, boxes.tell)) {
      close_myself();
      return;
    }
    const std::string ks_path = ids_.fget_prc("DKS ");
    // No path when the control file could not be read: that file is named, not the asset master.
    if (const files::FileStatus control = ids_.control_file_status(); !control.ok()) {
      message_box(common::open_failure_text(common::label_of("SCMK"), control));
      close_myself();
      return;
    }
    const files::FileStatus st = open_update(ks_, ks_path);
    if (!st.ok()) {
      if (st != files::status::kMissing)
        message_box(common::call_failure_text({.what = common::label_of("DKS "),
                                               .status = st,
                                               .step = files::FailedCall::Kind::Open,
                                               .own = "固定資産マスタオープンエラー"}));
      close_myself();
      return;
    }
    // A fixed-asset table that is not there finds no kind, a rate table not there gives no rates
    // (each lookup then tells it); one that is there and does not open closes the card, told,
    // rather than show an asset without its limits or its rate.  The asset table's path is read
    // from the control file: one that cannot be read is named, not the table.
    for (auto [f, fid] : {std::pair{&kt_, "DKT "}, std::pair{&kr_, "SKR "}, std::pair{&krs_, "SKRS"}}) {
      std::string_view failed = common::label_of(fid);
      const files::FileStatus rates = common::named_open(*f, ids_, fid, OpenMode::Input).open(failed);
      if (!rates.ok() && rates != files::status::kMissing) {
        message_box(common::open_failure_text(failed, rates));
        close_myself();
        return;
      }
    }

    DJM::Rec jm;
    if (!common::read_master_at_opening(*this, jm_, ids_, jm)) {
      close_myself();
      return;
    }
    ctx_.fy = fiscal_year(jm);
    rkbn_ = static_cast<int>(jm.get_int(DJM::JM_RKBN));
    company_method_ = jm.get_int(DJM::JM_SYOKYAKUKB);
    field("GD-JMCD").set_value(jm.get(DJM::JM_JCOD));
    label("GD-JMNAM").set_caption(jm.get(DJM::JM_NAME));
    // The processing period in western years, whatever calendar the company keeps.
    field("GD-KIST").set_value(ctx_.fy.first_day);
    field("GD-KIEN").set_value(ctx_.fy.last_day());
    area().set(W::W410_BUSINESS_TYPE, jm.get(DJM::JM_BUSINESS_TYPE));
    area().set(W::W410_HOUJIN_KBN, jm.get(DJM::JM_HOUJINKBN));
    area().set(W::W410_SWDT, jm.get(DJM::JM_SYMD.at(14)));
    area().set(W::W410_ERA_YEAR, 0);

    SCMS::Rec key;
    key.set(SCMS::CMS_KEY, 1);
    const files::Got<SCMS::Rec> cms = cms_open.ok() ? cms_.get(key) : files::Got<SCMS::Rec>(cms_open, key);
    if (!cms) {
      box(common::own_failure_text("管理ファイル（ＣＭＳ）読込エラー！", "SCMS", cms.status(), files::FailedCall::Kind::Read));
      close_myself();
      return;
    }
    const common::EraTable eras(*cms);
    for (const std::string& n : eras.names()) {
      list("NENGOULIST").add_item(n);
      era_names_.push_back(n);
    }
    list("NENGOULIST").add_item(sj("西暦"));
    era_names_.push_back(sj("西暦"));
    stage_ = 1;
    mode_ = Register;
    disp_func();
    field("GI-CODE").set_focus();
  }

  void closing() {
    if (cmk_.is_open()) files::ignore(cmk_.close(), "the card is closing");
    for (files::KeyedFile* f : {&cms_, &jm_, &kt_, &kr_, &krs_, &ks_})
      if (f->is_open()) files::ignore(f->close(), "the card is closing");
  }

  // ---- Sub-screens -------------------------------------------------------------------------

  bool open_child(std::string_view library, std::string_view screen, std::string_view answer_of) {
    set_screen_enabled(false);
    if (open_screen(library, screen) < 0) {
      set_screen_enabled(true);
      return false;
    }
    if (!answer_of.empty()) area().set(W::W410_CHILD_SHEET, answer_of);
    return true;
  }
  void open_picker(std::string_view screen) {
    if (screen == "HRB410S1") area().set(W::W410_TAIYONEN, value(V::Taiyonen));
    else area().set(W::W410_KTCD, value(V::Code));
    open_child("HRB410.DLL", screen, screen);
  }
  void pf6_click() {
    if (next_ == 150) open_picker("HRB410S1");
    else if (next_ == 102) open_picker("HRB410S2");
  }
  void pf7_click() {
    hide_confirm();
    if (open_screen("HRB410.DLL", "HRB410K1") >= 0) {
      set_screen_enabled(false);
      area().set(W::W410_CHILD_SHEET, "HRB410K1");
    }
  }
  void pf9_click() {
    area().set(W::W410_TAIYONEN, value(V::Taiyonen));
    shared::record<RB961_410_INTERFACE>().set(RB961_410_INTERFACE::VALUE, 1);
    // The rate-table screen's close is taken like the rate list's, with the card's own life.
    open_child("HRB960.DLL", "HRB961", "HRB410S1");
  }

  void closechild() {
    set_screen_enabled(true);
    const std::string_view child = area().get(W::W410_CHILD_SHEET);
    if (child == "HRB410S1") {
      const Yen life = area().get_int(W::W410_TAIYONEN);
      if (life == 0) {
        field("GI-TAIYONEN").set_focus();
        return;
      }
      field("GI-TAIYONEN").set_value(static_cast<long long>(life));
      if (const auto refused = look_up_rates()) {
        box(refusal_text(*refused));
        field(*refused == Reason::BadLife || *refused == Reason::RatesUnread ? "GI-TAIYONEN" : "GI-SYUTOKUBI").set_focus();
        return;
      }
      field("GI-SYUTOKUBI").set_focus();
    } else if (child == "HRB410S2") {
      const Yen code = area().get_int(W::W410_KTCD);
      if (code != 0) {
        field("GI-CODE").set_value(static_cast<long long>(code));
        if (const files::Outcome kind = read_kind(code); !kind) {
          box(kind.failed() ? assets::read_failure_text("DKT ", kind.status()) : sj("固定資産テーブルが登録されていません"));
          field("GI-CODE").set_focus();
          return;
        }
        label("GD-SYUNAME").set_caption(kt_rec_.get(DKT::KT_SYURUI));
      }
      field("GI-CODE").set_focus();
    }
  }

  // ---- Lookups ----------------------------------------------------------------------------

  // The kind's table record; without one its limit and residual values read 0.  A table that is
  // not there has no kind; one that could not be read is failed(), its values unknown (0 too,
  // which the callers tell and go no further on).
  files::Outcome read_kind(Yen code) {
    DKT::Rec key;
    key.initialize();
    key.set(DKT::KT_KMCD, code);
    const files::Got<DKT::Rec> kind = kt_.is_open() ? kt_.get(key) : files::Got<DKT::Rec>(files::status::kNotFound, key);
    if (kind) kt_rec_ = *kind;
    else kt_rec_.initialize();
    if (kind.failed()) worked_from_.kind_failed({"DKT ", kind.status()});
    ctx_.kt_limit = static_cast<int>(kt_rec_.get_int(DKT::KT_SYOGEN));
    ctx_.kt_residual_ratio = static_cast<int>(kt_rec_.get_int(DKT::KT_ZANWARI));
    ctx_.kt_max_residual = kt_rec_.get_int(DKT::KT_SZANGAK);
    return kind;
  }
  // The kind read for a step that goes on with its values: false, told, when it could not be read.
  bool kind_read(Yen code) {
    const files::Outcome kind = read_kind(code);
    if (kind.failed()) styled_box(assets::read_failure_text("DKT ", kind.status()));
    return !kind.failed();
  }
  // The acquisition date as the day it names, in the era that holds it (common::day_in_its_era:
  // a four-digit year beside an era is the western year); the date and era as the card shows
  // them where it names no day.
  common::EraDay acquisition() const {
    const CardValues c = read_card(*this);
    const common::EraDay shown{static_cast<std::int32_t>(c[V::Syutokubi]), common::era_letter(c.text(T::Nengou))};
    return common::day_in_its_era(shown.date, shown.letter).value_or(shown);
  }
  std::int32_t western_acquisition() const {
    const common::EraDay d = acquisition();
    return common::western_date(d.date, d.letter);
  }
  // An acquisition date beside the era of `letter` as the card keeps it: the day it names, in the
  // era that holds it.  Refused, with the box's text, for a date that names no day
  // ("日付が正しくありません。") and for one after the fiscal year's last day, which has no
  // depreciation in the year: the card would count it a whole year.  The one rule of the typed
  // date however its typing ends (the rule the run time completes it by) and of the date the store takes.
  std::variant<common::EraDay, std::string> acquisition_day(std::int32_t date, char letter) const {
    const std::optional<common::EraDay> d = common::day_in_its_era(date, letter);
    if (!d) return sj("日付が正しくありません。");
    if (common::western_date(d->date, d->letter) > ctx_.fy.last_day()) return after_year_end();
    return *d;
  }
  // The day shown as the card keeps it, the era beside it that of the day.
  void show_acquisition(const common::EraDay& d) {
    if (common::era_letter(field("NENGOUNM").text(4)) != d.letter) field("NENGOUNM").set_text(common::era_name(d.letter));
    if (value(V::Syutokubi) != d.date) field("GI-SYUTOKUBI").set_value(Decimal(static_cast<long long>(d.date)));
  }
  // The acquisition date the card holds taken as the card keeps it; refused, the box shown and false.
  bool take_acquisition() {
    const CardValues c = read_card(*this);
    const auto day = acquisition_day(static_cast<std::int32_t>(c[V::Syutokubi]), common::era_letter(c.text(T::Nengou)));
    if (const std::string* refusal = std::get_if<std::string>(&day)) {
      box(*refusal);
      return false;
    }
    show_acquisition(std::get<common::EraDay>(day));
    return true;
  }
  std::string after_year_end() const {
    return sj("取得年月日が期末（") + common::calendar_date_text(ctx_.fy.last_day(), common::kWesternLetter) +
           sj("）より後です。");
  }
  // The rates follow the card's method, useful life and acquisition date together, whichever
  // of them was typed last: every procedure that takes one of the three looks them up here
  // again from all three.  While the life or the date is still empty nothing is looked up and
  // the rates show blank (a date not typed yet is no date before April 2007).  Shown unless
  // refused: the rates shown before stay then.  `keep_rate`: an asset loaded keeps its stored
  // rate, only the revised and guarantee rates are looked up.  A rate table that could not be
  // read leaves the rates unknown until a lookup reads them: the card stores nothing meanwhile, and
  // the year's figures worked on them still have to be worked again after it.
  std::optional<Reason> look_up_rates(bool keep_rate = false) {
    const RateQuery q = rate_query();
    if (q.date != 0) ctx_.rules = rules_of(common::western_date(q.date, q.era_letter));
    const auto no_rates = [&] {
      ctx_.guarantee_rate = 0;
      step([&](CardValues& v) {
        if (!keep_rate) v.clear(V::Syorit);
        v.clear(V::Kaitesyorit);
        v.set_text(T::Hosyoritu, "");
      });
    };
    if (q.date == 0 || q.life == 0) {
      worked_from_.rates_looked_up(nullptr);
      no_rates();
      return std::nullopt;
    }
    const FileRateTables tables(kr_, krs_);
    const Result<Rates> r = lookup_rates(tables, q);
    worked_from_.rates_looked_up(r.unread());
    if (!r) {
      // A refused lookup leaves no rates: the ones shown were of another life, date or asset,
      // and the year's figures would be worked and stored on them.
      no_rates();
      return r.reason();
    }
    ctx_.western_acquisition = r->western_date;
    ctx_.guarantee_rate = r->guarantee;
    step([&](CardValues& v) {
      if (!keep_rate) v.set(V::Syorit, r->rate);
      if (q.method == kDeclining && r->rules == Rules::New) {
        v.set(V::Kaitesyorit, r->revised);
        // Five decimals, more than a card value holds: shown as a text.
        std::string frac = std::to_string(r->guarantee % 100000);
        frac.insert(0, 5 - frac.size(), '0');
        v.set_text(T::Hosyoritu, std::to_string(r->guarantee / 100000 % 10) + "." + frac);
      } else {
        v.clear(V::Kaitesyorit);
        v.set_text(T::Hosyoritu, "");
      }
    });
    return std::nullopt;
  }
  // The method, useful life and acquisition date the card holds, as the rates are looked up.
  RateQuery rate_query() const {
    const CardValues c = read_card(*this);
    const common::EraDay acquired = acquisition();
    return {acquired.letter, acquired.date, static_cast<int>(c[V::Taiyonen]), static_cast<int>(c[V::Syokyakukb] % 10)};
  }
  // What the tables refuse of the card's life and date, looked up afresh and nothing shown: a
  // life they hold no rate for, a date no set is in force at, or a table that could not be read.
  std::optional<Refusal> rates_refused() {
    const Result<Rates> r = lookup_rates(FileRateTables(kr_, krs_), rate_query());
    if (r) return std::nullopt;
    return r.refusal();
  }
  // What the card tells of a lookup it refused: a rate table it could not read as that read's
  // failure, any other reason by its message.
  std::string refusal_text(Reason r) const {
    return assets::refusal_text({r, worked_from_.rates_unread().value_or(RatesUnread{})});
  }

  // The key of the asset the card's code and number name.
  DKS::Rec asset_key() const {
    DKS::Rec key;
    key.initialize();
    key.set(DKS::KS_CODE, value(V::Code));
    key.set(DKS::KS_CODENO, value(V::Codeno));
    return key;
  }

  // ---- Field procedures --------------------------------------------------------------------

  void bind_fields() {
    on("GI-CODE-EDIT", [this] { code_edit(); });
    on("GI-CODE-RETURN", [this] { code_return(); });
    // The Enter order: the number, the structure, the detail, the acquisition date, the life,
    // the cost ...; the method, proposed from the company, is taken up by a click.
    on("GI-CODENO-EDIT", [this] {
      hide_confirm();
      next_ = 110;
    });
    on("GI-CODENO-RETURN", [this] { codeno_return(); });
    on("GI-KOUZOU-EDIT", [this] {
      hide_confirm();
      keys_f6(false);
      next_ = 120;
    });
    on("GI-KOUZOU-RETURN", [this] { field("GI-SAIMOKU").set_focus(); });
    on("GI-SAIMOKU-EDIT", [this] {
      hide_confirm();
      next_ = 140;
      keys_f6(false);
    });
    on("GI-SAIMOKU-RETURN", [this] { field("GI-SYUTOKUBI").set_focus(); });
    on("GI-SYOKYAKUKB-EDIT", [this] {
      hide_confirm();
      label("GD-MSG").set_caption(sj("0:定率法,1:定額法,2:任意償却"));
      next_ = 130;
    });
    on("GI-SYOKYAKUKB-RETURN", [this] { method_return(); });
    on("GI-TAIYONEN-EDIT", [this] {
      hide_confirm();
      next_ = 150;
      rates_keys_ = true;
      draw_keys();
    });
    on("GI-TAIYONEN-RETURN", [this] { life_return(); });
    // The date counts in the years of the era NENGOUNM names (western for any other text), a year
    // of four digits as the western year, as the card takes it (acquisition()).  However its
    // typing ends (Enter, Tab, a click, a key) it is taken as Enter takes it: the day shown in the
    // era that holds it, a date after the year's end refused with the text kept.
    completes_date("GI-SYUTOKUBI", [this](const form::DateTyped& t) {
      const auto day = acquisition_day(static_cast<std::int32_t>(t.figure), common::era_letter(field("NENGOUNM").text(4)));
      if (const std::string* refusal = std::get_if<std::string>(&day)) return form::DateMade::refused(*refusal);
      // The figure as typed until it is taken: read before that, with the era still beside it,
      // it names the same day (acquisition()).
      return form::DateMade::as(t.figure, [this, d = std::get<common::EraDay>(day)] { show_acquisition(d); });
    });
    on("GI-SYUTOKUBI-EDIT", [this] {
      hide_confirm();
      next_ = 160;
      keys_f6(false);
    });
    on("GI-SYUTOKUBI-RETURN", [this] { date_return(); });
    on("GI-SYUTOKUGK-EDIT", [this] { edit_plain(170); });
    on("GI-SYUTOKUGK-RETURN", [this] { cost_return(); });
    on("GI-SRUIKEIGK-RETURN", [this] {
      prior_return([this](CardValues& c) { return accumulated_step(c, ctx_); }, "GI-ZTYOBOGK");
    });
    on("GI-ZTYOBOGK-EDIT", [this] { edit_plain(180); });
    on("GI-ZTYOBOGK-RETURN", [this] {
      prior_return([this](CardValues& c) { return prior_year_step(c, ctx_); }, "GI-KURIKOSI");
    });
    on("GI-KURIKOSI-EDIT", [this] {
      next_ = 190;
      keys_plain();
    });
    on("GI-KURIKOSI-RETURN", [this] { t_setfocus(); });
    on("GI-KANBENKB-EDIT", [this] { edit_plain(200); });
    on("GI-KANBENKB-RETURN", [this] { simplified_return(); });
    on("GI-SYOKIKAN-EDIT", [this] { edit_plain(210); });
    on("GI-SYOKIKAN-RETURN", [this] { months_return(); });
    on("GI-JIGYOWARI-EDIT", [this] { edit_plain(220); });
    on("GI-JIGYOWARI-RETURN", [this] { ratio_return(); });
    on("GI-TOKUBEGK-EDIT", [this] { edit_plain(230); });
    on("GI-TOKUBEGK-RETURN", [this] {
      enable({"GI-TOKUBEJOU", "GI-TOKUBEKOU"}, value(V::Tokubegk) != 0);
      t_setfocus();
    });
    on("GI-WARIMAGK-EDIT", [this] { edit_plain(260); });
    on("GI-WARIMAGK-RETURN", [this] {
      enable({"GI-WARIMAJOU", "GI-WARIMAKOU"}, value(V::Warimagk) != 0);
      t_setfocus();
    });
    const std::pair<const char*, int> references[] = {
        {"GI-TOKUBEJOU", 240}, {"GI-TOKUBEKOU", 250}, {"GI-WARIMAJOU", 270}, {"GI-WARIMAKOU", 280}};
    for (const auto& [name, next] : references) {
      on(std::string(name) + "-EDIT", [this, next = next] {
        hide_confirm();
        next_ = next;
      });
    }
    on("GI-TOKUBEJOU-RETURN", [this] { t_setfocus(); });
    on("GI-TOKUBEKOU-RETURN", [this] { t_setfocus(); });
    on("GI-WARIMAJOU-RETURN", [this] { field("GI-WARIMAKOU").set_focus(); });
    on("GI-WARIMAKOU-RETURN", [this] { field("GI-TOUKIGK").set_focus(); });
    on("GI-TOUKIGK-EDIT", [this] { total_edit(); });
    on("GI-TOUKIGK-RETURN", [this] { total_return(); });
    on("GI-JOKYOBI-EDIT", [this] {
      enable({"GI-CODE", "GI-CODENO"}, true);
      hide_confirm();
      next_ = 300;
    });
    on("GI-JOKYOBI-RETURN", [this] { disposal_date_return(); });
    on("GI-JOKYOGK-EDIT", [this] {
      hide_confirm();
      enable({"GI-CODE", "GI-CODENO"}, false);
      next_ = 200;
    });
    on("GI-JOKYOGK-RETURN", [this] { disposal_amount_return(); });
    for (const char* f : {"GI-FUTUUGK", "GI-HOSYOGK", "GI-KAITEIKAGAK"})
      on(std::string(f) + "-RETURN", [this] { field("GI-TOKUBEGK").set_focus(); });
    for (const char* f : {"GI-TKEIHIGK", "GI-TTYOBOGK", "GI-JKURIGK"})
      on(std::string(f) + "-RETURN", [this] { button("GI-KAKUNIN-Y").set_focus(); });
  }

  void code_edit() {
    hide_confirm();
    label("LABEL57").set_visible(false);
    groups(OutAll);
    redisplay_ = false;
    cls_disp();
    stage_ = 1;
    disp_func();
    next_ = 102;
    keys_f6(true);
  }

  void code_return() {
    keys_f6(false);
    const Yen code = value(V::Code);
    if (mode_ == Register) {
      if (const files::Outcome kind = read_kind(code); !kind) {
        styled_box(kind.failed() ? assets::read_failure_text("DKT ", kind.status()) : sj("固定資産テーブルが登録されていません"));
        return;
      }
      label("GD-SYUNAME").set_caption(kt_rec_.get(DKT::KT_SYURUI));
      // The next number: one descending keyed read from code + 9999; 0 when the code is full.
      const files::Got<int> next = cattle::next_serial(ks_, static_cast<int>(code));
      if (!next) {
        styled_box(assets::read_failure_text("DKS ", next.status()));
        return;
      }
      if (*next == 0) {
        styled_box(sj(kCodeFull));
        return;
      }
      start_new_asset();
      field("GI-CODENO").set_value(static_cast<long long>(*next));
      stage_ = 2;
      disp_func();
      field("GI-KOUZOU").set_focus();
      return;
    }
    const files::Outcome kind = read_kind(code);
    if (kind.failed()) {
      styled_box(assets::read_failure_text("DKT ", kind.status()));
      return;
    }
    label("GD-SYUNAME").set_caption(kind ? kt_rec_.get(DKT::KT_SYURUI) : "");
    stage_ = 2;
    disp_func();
    field("GI-CODENO").set_enabled(true);
    field("GI-CODENO").set_focus();
  }

  // A registration starts afresh: no flag or reserved bytes of an asset shown before.
  void start_new_asset() {
    ks_rec_.initialize();
    ctx_.reached95 = false;
    // Its kind has just been read, and nothing of it is worked yet on a read that failed before.
    worked_from_.cost_worked();
    worked_from_.year_worked();
    step([this](CardValues& c) {
      c.set(V::Syokyakukb, company_method_);
      c.set_text(T::Syokyakunm, method_name(company_method_));
      c.set(V::Jigyowari, 100);
    });
    groups(InAll);
    enable({"GI-JOKYOBI", "GI-JOKYOGK"}, false);
  }

  void codeno_return() {
    if (!kind_read(value(V::Code))) return;
    // An asset taken up for a change, a deletion or a disposal is loaded for it: its store goes
    // over the asset only as the card showed it.  A new one is written under a number no asset
    // has (a number taken meanwhile refuses the write).
    loaded_.clear();
    const files::Got<DKS::Rec> read = mode_ == Register ? ks_.get(asset_key()) : loaded_.get(ks_, asset_key());
    // A read that failed is neither the asset found nor its number free: told by its kind.
    if (read.failed()) {
      styled_box(assets::read_failure_text("DKS ", read.status()));
      return;
    }
    const bool exists = read.read();
    if (mode_ == Register && exists) {
      styled_box(sj("この番号はすでに作成されています"));
      return;
    }
    if (mode_ != Register && !exists) {
      styled_box(sj("この番号は作成されていません"));
      return;
    }
    groups(InAll);
    if (mode_ == Register) {
      redisplay_ = false;
      cls_disp();
      start_new_asset();
      enable({"GI-TOKUBEJOU", "GI-TOKUBEKOU", "GI-WARIMAJOU", "GI-WARIMAKOU"}, false);
      field("GI-KOUZOU").set_focus();
      return;
    }
    load(*read);
  }

  // The asset of the card's number taken up again as its Enter takes it up: loaded as the
  // register holds it now, the focus where that Enter leaves it.
  void load_again() {
    hide_confirm();
    next_ = 110;
    codeno_return();
  }

  // An asset of the file on the card, its stored figures as saved.
  void load(const DKS::Rec& r) {
    ks_rec_ = r;
    step([&](CardValues& c) {
      for (T t : {T::Hosyoritu, T::Msg}) c.set_text(t, "");
      for (V f : {V::Hosyogk, V::Kaitesyorit, V::Kaiteikagak}) c.clear(f);
      show_record(c, r);
    });
    ctx_.western_acquisition = western_acquisition();
    ctx_.rules = rules_of(ctx_.western_acquisition);  // also for free depreciation, which looks up no rate
    ctx_.reached95 = r.get_int(DKS::KS_KYU95KB) == 1;
    label("LABEL57").set_visible(ctx_.reached95 && rules_of(ctx_.western_acquisition) == Rules::Old);
    const int method = static_cast<int>(r.get_int(DKS::KS_SYOKYAKUKB));
    if (method == kFree) {
      field("GI-GENDOR").clear();
    } else {
      if (const auto refused = look_up_rates(true)) {
        box(refusal_text(*refused));
        return;
      }
      if (ctx_.rules == Rules::New) field("GI-GENDOR").clear();
      step([this](CardValues& c) { loaded_revised_step(c, ctx_); });
    }
    // The residual value by the same rule as on entry.
    step([this](CardValues& c) { residual_step(c, ctx_); });
    // Every figure is the record's, its kind and rates read: none rests on a read that failed.
    worked_from_.cost_worked();
    worked_from_.year_worked();
    if (mode_ == Delete) {
      ask_confirm();
    } else if (mode_ == Dispose) {
      groups(OutDisposal);
      t_setfocus();
    } else {
      enable({"GI-JOKYOBI", "GI-JOKYOGK"}, false);
      t_setfocus();
    }
  }

  void method_return() {
    label("GD-MSG").set_caption("");
    const Decimal v = field("GI-SYOKYAKUKB").value();
    if (v != Decimal(0) && v != Decimal(1) && v != Decimal(2)) return;
    step([&](CardValues& c) {
      c.set_text(T::Syokyakunm, method_name(v.to_int()));
      if (v == Decimal(2)) c.clear(V::Taiyonen);
    });
    // Another method takes other rates of the same life and date (none for the free method).
    if (const auto refused = look_up_rates()) {
      box(refusal_text(*refused));
      if (*refused == Reason::RatesUnread) return;
    }
    field("GI-KOUZOU").set_focus();
  }

  void life_return() {
    next_ = 150;
    keys_f6(false);
    // A life refused leaves no rates, as a refused lookup does: those shown were another life's.
    std::optional<Reason> refused = look_up_rates();
    if (!refused && value(V::Taiyonen) < 2) refused = Reason::BadLife;
    if (refused) {
      box(refusal_text(*refused));
      if (*refused == Reason::RatesUnread || *refused == Reason::BadLife) return;
    }
    field("GI-SYUTOKUGK").set_focus();
  }

  void date_return() {
    if (value(V::Syutokubi) == 0) return;
    if (!take_acquisition()) return;
    ctx_.western_acquisition = western_acquisition();
    ctx_.rules = rules_of(ctx_.western_acquisition);
    enable({"GI-ZTYOBOGK", "GI-KURIKOSI", "GI-KANBENKB"}, true);
    if (ctx_.within_year()) {
      enable({"GI-ZTYOBOGK", "GI-KURIKOSI"}, false);
    } else if (mode_ == Register || mode_ == Change) {
      step([](CardValues& c) {
        c.set(V::Kanbenkb, 0);
        c.set_text(T::Kanbennm, "");
      });
      field("GI-KANBENKB").set_enabled(false);
    }
    if (rules_of(ctx_.western_acquisition) == Rules::New) label("LABEL57").set_visible(false);
    // A life typed before the date: its rates are those of this date.
    if (const auto refused = look_up_rates()) {
      box(refusal_text(*refused));
      if (*refused == Reason::RatesUnread) return;
    }
    field(value(V::Syokyakukb) == kFree ? "GI-SYUTOKUGK" : "GI-TAIYONEN").set_focus();
  }

  // Enter in the accumulated depreciation or in the book value: the other follows it; a
  // refusal is told and the focus stays.
  template <class F>
  void prior_return(F f, std::string_view next) {
    ctx_.western_acquisition = western_acquisition();
    if (const auto refused = step(f)) {
      box(message(*refused));
      return;
    }
    field(next).set_focus();
  }

  void cost_return() {
    if (!kind_read(value(V::Code))) return;
    if (value(V::Syutokugk) == 0) return;
    ctx_.western_acquisition = western_acquisition();
    enable({"GI-ZTYOBOGK", "GI-KURIKOSI", "GI-SYOKIKAN"}, true);
    step([this](CardValues& c) { cost_step(c, ctx_); });
    // The figures of the cost are worked on its kind's record now; the year's, worked before on
    // a kind that could not be read, have to be worked again.
    worked_from_.cost_worked();
    if (ctx_.within_year()) {
      enable({"GI-ZTYOBOGK", "GI-KURIKOSI"}, false);
      if (value(V::Syokyakukb) != kFree) enable({"GI-KANBENKB", "GI-SYOKIKAN"}, true);
    } else if (value(V::Syokyakukb) != kFree) {
      field("GI-KANBENKB").set_enabled(false);
    }
    t_setfocus();
  }

  void simplified_return() {
    const Decimal v = field("GI-KANBENKB").value();
    if (v == Decimal(0)) {
      field("GI-SYOKIKAN").set_enabled(true);
      label("GD-KANBENNM").set_caption(sj("　　　　"));
      const Result<int> months = acquisition_months(ctx_.fy, western_acquisition());
      if (!months) {
        box(months.message());
        field("GI-SYUTOKUBI").set_focus();
        return;
      }
      field("GI-SYOKIKAN").set_value(*months);
      field("GI-SYOKIKAN").set_focus();
    } else if (v == Decimal(1)) {
      field("GI-SYOKIKAN").set_enabled(false);
      label("GD-KANBENNM").set_caption(sj("２分の１"));
      field("GI-SYOKIKAN").set_value(6);
      field("GI-JIGYOWARI").set_focus();
    }
  }

  void months_return() {
    const Result<int> m = typed_months(value(V::Syokikan));
    if (!m) {
      box(m.message());
      return;
    }
    if (mode_ == Dispose) {
      if (const Result<int> d = step([this](CardValues& c) { return disposal_year_step(c, ctx_); }); !d) {
        box(d.message());
        return;
      }
      worked_from_.year_worked();
      field("GI-TOUKIGK").set_focus();
      return;
    }
    field("GI-JIGYOWARI").set_focus();
  }

  void ratio_return() {
    if (field("GI-JIGYOWARI").value() > Decimal(100)) {
      box(sj("事業専用割合の入力が間違っています。"));
      return;
    }
    worked_from_.year_worked();
    if (value(V::Syokyakukb) == kFree) {
      field("GI-FUTUUGK").set_value(0);
      field("GI-TOKUBEGK").set_focus();
      return;
    }
    const OrdinaryShown s = step([this](CardValues& c) { return ordinary_step(c, ctx_); });
    if (ctx_.rules == Rules::Old) label("LABEL57").set_visible(s.limit_note);
    if (s.last_year) {
      ask_confirm();
      return;
    }
    field("GI-TOKUBEGK").set_focus();
  }

  void total_edit() {
    keys_f6(false);
    hide_confirm();
    next_ = 310;
    if (mode_ != Dispose) step([this](CardValues& c) { current_total_step(c, ctx_); });
    enable({"GI-CODE", "GI-CODENO"}, false);
  }

  void total_return() {
    if (mode_ == Dispose) {
      step([this](CardValues& c) {
        expense_step(c);
        disposal_result_step(c, ctx_);
      });
      ask_confirm();
      return;
    }
    const bool disposed = value(V::Jokyobi) != 0;
    if (mode_ == Register || (mode_ == Change && !disposed)) {
      step([this](CardValues& c) {
        if (mode_ == Change) c.set(V::Jokyobi, 0);
        year_end_step(c, ctx_);
      });
      ask_confirm();
      return;
    }
    step([this](CardValues& c) { on_to_disposal_step(c, ctx_); });
    groups(InDisposal);
    field("GI-JOKYOBI").set_focus();
  }

  void disposal_date_return() {
    const Yen date = value(V::Jokyobi);
    if (date != 0 && (date < ctx_.fy.first_day || date > ctx_.fy.disposal_bound())) {
      box(message(Reason::BadDisposalDate));
      return;
    }
    if (mode_ != Dispose) {
      if (date < 1) {
        step([this](CardValues& c) {
          for (V f : {V::Jokyobi, V::Jokyogk, V::Jokyosoneki}) c.set(f, 0);
          year_end_step(c, ctx_);
        });
        ask_confirm();
      } else {
        field("GI-JOKYOGK").set_focus();
      }
      return;
    }
    if (date == 0) return;
    const Result<int> d = step([this](CardValues& c) -> Result<int> {
      if (const Result<int> m = disposal_months_step(c, ctx_); !m) return m;
      return disposal_year_step(c, ctx_);
    });
    if (!d) {
      box(d.message());
      return;
    }
    worked_from_.year_worked();
    field("GI-JOKYOGK").set_focus();
  }

  void disposal_amount_return() {
    const bool above_floor = step([this](CardValues& c) { return disposal_amount_step(c, ctx_); });
    if (mode_ != Dispose) {
      step([](CardValues& c) {
        for (V f : {V::Tokubegk, V::Tokubejou, V::Tokubekou, V::Warimagk, V::Warimajou, V::Warimakou, V::Jkurigk,
                    V::Ttyobogk})
          c.set(f, 0);
      });
      ask_confirm();
      return;
    }
    if (above_floor) {
      groups(InDisposal);
      t_setfocus();
    } else {
      ask_confirm();
    }
  }

  // ---- Confirmation -------------------------------------------------------------------------

  void confirm_yes() {
    next_ = 310;
    CardValues c = read_card(*this);
    const Yen method = field("GI-SYOKYAKUKB").value().to_int();
    const Decimal method_v = field("GI-SYOKYAKUKB").value();
    const Decimal simplified = field("GI-KANBENKB").value();
    ctx_.western_acquisition = western_acquisition();
    std::string refusal;
    auto check = [&](bool failed, std::string_view text, int next = 310) {
      if (!refusal.empty() || !failed) return;
      refusal = sj(text);
      next_ = next;
    };
    check(c[V::Code] == 0, "種類（名称）が入力されていません");
    check(c[V::Codeno] == 0, "番号が入力されていません");
    check(method_v != Decimal(0) && method_v != Decimal(1) && method_v != Decimal(2), "償却方法が誤っています");
    check(method != kFree && c[V::Taiyonen] == 0, "耐用年数が入力されていません");
    check(c[V::Syutokubi] == 0, "取得年月日が入力されていません");
    check(c[V::Syutokugk] == 0, "取得価額が入力されていません");
    check(simplified != Decimal(0) && simplified != Decimal(1), "簡便法の適用が誤っています");
    // An asset of an earlier year is depreciated from its previous book value: without one the
    // year's figures mean nothing.
    check(mode_ != Delete && method != kFree && !ctx_.within_year() && c[V::Ztyobogk] == 0,
          "前期末帳簿価額が入力されていません", 170);
    check(mode_ == Dispose && c[V::Jokyobi] == 0, "除去年月日が入力されていません", 290);
    check(mode_ == Dispose && c[V::Jokyobi] != 0 &&
              (c[V::Jokyobi] < ctx_.fy.first_day || c[V::Jokyobi] > ctx_.fy.disposal_bound()),
          "除去年月日の入力が間違っています", 290);
    if (!refusal.empty()) {
      styled_box(refusal);
      t_setfocus();
      return;
    }
    // Rates or a kind's record that could not be read are not known: the figures made without
    // them are not stored, however the card came to the confirmation, until the read has been
    // made and the year's figures worked again after it.
    if (mode_ != Delete && worked_from_.rates_unread()) {
      styled_box(refusal_text(Reason::RatesUnread));
      button("GI-KAKUNIN-Y").set_focus();
      return;
    }
    if (const auto& kind = worked_from_.kind_unread(); mode_ != Delete && kind) {
      styled_box(assets::read_failure_text(kind->fid, kind->status));
      next_ = 160;   // the cost, whose Enter reads the kind again
      t_setfocus();
      return;
    }
    if (mode_ != Delete && worked_from_.year_unworked()) {
      styled_box(sj("償却額が計算されていません"));
      // Where the Enter order works the figures again: from the cost, or the disposal date.
      next_ = mode_ == Dispose ? 290 : 160;
      t_setfocus();
      return;
    }
    // A date left without its Enter is taken as its Enter takes it, or refused the same way (an
    // asset deleted or disposed of keeps the date it was stored with).
    if ((mode_ == Register || mode_ == Change) && !take_acquisition()) {
      next_ = 150;
      t_setfocus();
      return;
    }
    // The life and date typed are looked up again: a life the tables hold no rate for (or a date
    // no set is in force at) is never stored, whatever figures the card was brought to show.
    if ((mode_ == Register || mode_ == Change) && method != kFree) {
      if (const std::optional<Refusal> refused = rates_refused()) {
        styled_box(assets::refusal_text(*refused));
        if (refused->reason == Reason::RatesUnread) {
          button("GI-KAKUNIN-Y").set_focus();
          return;
        }
        next_ = refused->reason == Reason::BadLife ? 140 : 150;
        t_setfocus();
        return;
      }
    }
    c = read_card(*this);
    // A change, deletion or disposal goes over the asset the card loaded: a number typed over
    // since, without its Enter, is taken as its Enter takes it (the asset of that number shown,
    // nothing stored).
    if (mode_ != Register && (loaded_.empty() || ks_rec_.get_int(DKS::KS_CODE) != c[V::Code] || ks_rec_.get_int(DKS::KS_CODENO) != c[V::Codeno])) {
      return load_again();
    }
    // Under the register's write lock, the asset as the card loaded it compared with what the
    // register holds: another program's change or deletion of it since stores nothing, told, and
    // the card offers to load it again (いいえ keeps the card as typed).
    common::WholeChange change({&ks_});
    if (!change.lock(loaded_)) {
      if (!change.changed()) styled_box(change.text(sj("固定資産マスタの更新に失敗しました")));
      else if (common::ask_to_load_again(*this)) return load_again();
      button("GI-KAKUNIN-Y").set_focus();
      return;
    }
    DKS::Rec r = ks_rec_;
    files::FileStatus st;
    if (mode_ == Delete) {
      r.set(DKS::KS_CODE, c[V::Code]);
      r.set(DKS::KS_CODENO, c[V::Codeno]);
      st = ks_.remove(r);
    } else {
      build_record(r, c, ctx_);
      st = mode_ == Register ? ks_.write(r) : ks_.rewrite(r);
    }
    if (mode_ == Register && st == files::status::kDuplicateKey) {
      number_taken_meanwhile();
      return;
    }
    if (!st.ok()) {
      files::abandon_unit({&ks_});
      // The card stays as it is: nothing was saved.
      styled_box(common::failure_text(st, common::label_of("DKS "), sj("固定資産マスタの更新に失敗しました")));
      button("GI-KAKUNIN-Y").set_focus();
      return;
    }
    // Saved once committed; a commit that fails saves nothing, and the card stays as it is.
    if (!change.commit()) {
      styled_box(change.text(sj("固定資産マスタの更新に失敗しました")));
      button("GI-KAKUNIN-Y").set_focus();
      return;
    }
    ks_rec_ = r;
    cls_disp();
    groups(InAll);
    field("GI-CODE").set_focus();
  }

  // The number the card proposed (or was given) registered by another program since: nothing
  // saved, the card as it is but for the next free number of its code in place of the taken one,
  // for はい to save it under (none when the code is full).
  void number_taken_meanwhile() {
    std::string text = sj("この番号は、入力している間に他のプログラムで作成されました。");
    const files::Got<int> next = cattle::next_serial(ks_, static_cast<int>(value(V::Code)));
    if (next.failed()) {
      text += "\r" + assets::read_failure_text("DKS ", next.status());
    } else if (*next == 0) {
      text += "\r" + sj(kCodeFull);
    } else {
      field("GI-CODENO").set_value(static_cast<long long>(*next));
      text += "\r" + sj("空いている番号（" + std::to_string(*next) + "）にしました。確かめてから、もう一度「はい」を押してください。");
    }
    styled_box(text);
    button("GI-KAKUNIN-Y").set_focus();
  }

  void confirm_no() {
    hide_confirm();
    if (mode_ == Delete) {
      redisplay_ = true;
      cls_disp();
      field("GI-CODE").set_focus();
    } else if (mode_ == Register) {
      field("GI-TAIYONEN").set_focus();
    } else {
      field("GI-CODENO").set_focus();
    }
  }

  // ---- Era chooser --------------------------------------------------------------------------

  void era_list(bool open) {
    field("NENGOUNM").set_visible(!open);
    button("NENGOUSLC").set_visible(!open);
    list("NENGOULIST").set_visible(open);
  }
  void era_chosen() {
    Control& l = list("NENGOULIST");
    const std::string chosen = l.selected() > 0 ? l.item(l.selected(), 4) : std::string();
    for (const std::string& n : era_names_) {
      if (text::fit(n, 4) == chosen) {
        field("NENGOUNM").set_text(n);
        break;
      }
    }
    era_list(false);
    field("GI-SYUTOKUBI").set_focus();
  }

  common::FileIds ids_;
  files::RelativeFile cmk_{CMK::kSize};
  files::KeyedFile cms_{SCMS::decl()}, jm_{DJM::decl()}, kt_{DKT::decl()}, ks_{DKS::decl()}, kr_{SKR::decl()},
      krs_{SKRS::decl()};
  KeyTable<HRB410> keys_;
  bool f6_ = false, rates_keys_ = false;
  int mode_ = Register, stage_ = 1, next_ = kNone, rkbn_ = 2;
  bool redisplay_ = false;
  Yen company_method_ = 0;
  std::vector<std::string> era_names_;
  CardContext ctx_;
  // The reads the card's figures rest on: one that failed leaves the figures worked on it unknown,
  // and the store refuses the card until the read is made again and the year worked after it.
  WorkedFrom worked_from_;
  DKT::Rec kt_rec_;
  DKS::Rec ks_rec_;
  // The asset taken up for a change, a deletion or a disposal, as the card loaded it.
  files::Loaded loaded_;
};

}  // namespace

void register_card(ModuleRegistrar& r) { r.add<HRB410>("HRB410"); }

}  // namespace hrb::assets

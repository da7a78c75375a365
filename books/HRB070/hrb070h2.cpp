// The ledger print's detail options HRB070H2 (元帳): what the pages show (account name, page
// numbers, the company's name and code, descriptions, slip numbers, tax classes), the feed and
// print positions, the lines of an A4 page and the usual paper.  The options of the paper being
// prepared are enabled, the others shown disabled; they come from HRB070-WORK-COMMON-AREA when
// the screen opens and go back when it closes (the ledger browse keeps them in HRB070.INI).
#include <array>
#include <string>
#include <utility>

#include "books/common/option_pair.h"
#include "books/HRB070/print_screens.h"
#include "common/records/hrb070_work_common_area.h"
#include "common/screen_fit.h"
#include "runtime/form/definition.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::hrb070 {

namespace {

using books::OptionPair;
using A = HRB070_WORK_COMMON_AREA;

constexpr int kRow = 34;
constexpr int y(int row) { return 12 + kRow * row; }

constexpr form::Row kForm[] = {
    form::screen("HRB070H2", "元帳", {120, 50, 549, 468}).fit(form::FitClass::Class0).font("ＭＳ ゴシック", 9),
    form::label("LABEL2", {12, y(0) + 8, 110, 18}, "科目名印字"),
    form::label("LABEL3", {12, y(1) + 8, 110, 18}, "頁印字"),
    form::label("LABEL5", {12, y(2) + 8, 110, 18}, "事業所名印字"),
    form::label("LABEL6", {12, y(3) + 8, 110, 18}, "事業所ｺｰﾄﾞ印刷"),
    form::label("LABEL7", {12, y(4) + 8, 110, 18}, "摘要印字"),
    form::label("LABEL9", {12, y(5) + 8, 110, 18}, "仕訳番号印字"),
    form::label("LABEL15", {12, y(6) + 8, 110, 18}, "税区分印字"),
    form::label("LABEL10", {12, y(7) + 8, 110, 18}, "用紙給紙位置"),
    form::label("LABEL11", {12, y(8) + 8, 110, 18}, "印字開始位置"),
    form::label("LABEL12", {170, y(8) + 8, 90, 18}, "横印字桁位置"),
    form::label("LABEL13", {12, y(9) + 8, 110, 18}, "頁あたり行数"),
    form::field("GI-KMNM-KB", {124, y(0) + 6, 22, 20}, "9"),
    form::field("GI-PGNO-KB", {124, y(1) + 6, 22, 20}, "9"),
    form::field("GI-JMNM-KB", {124, y(2) + 6, 22, 20}, "9"),
    form::field("GI-JMCD-KB", {124, y(3) + 6, 22, 20}, "9"),
    form::field("GI-TEKI-KB", {124, y(4) + 6, 22, 20}, "9"),
    form::field("GI-SWNO-KB", {124, y(5) + 6, 22, 20}, "9"),
    form::field("GI-ZEIK-KB", {124, y(6) + 6, 22, 20}, "9"),
    form::field("GI-KYUSI-KB", {124, y(7) + 6, 22, 20}, "9"),
    form::field("GI-INJIITI", {124, y(8) + 6, 22, 20}, "9"),
    form::field("GI-YOKOITI", {262, y(8) + 6, 22, 20}, "9"),
    form::label("LABEL14", {290, y(8) + 8, 230, 18}, "１：標準、２：１桁左へずらす"),
    form::field("GI-PGGYO", {124, y(9) + 6, 28, 20}, "99"),
    form::group_box("FRAME1", {156, y(0), 380, 32}),
    form::option("GI-KMNM-KB1", {164, y(0) + 8, 80, 18}, "全頁 = 1", "KMNM"),
    form::option("GI-KMNM-KB2", {254, y(0) + 8, 150, 18}, "科目の最初のみ = 2", "KMNM"),
    form::group_box("FRAME2", {156, y(1), 380, 32}),
    form::option("GI-PGNO-KB1", {164, y(1) + 8, 80, 18}, "あり = 1", "PGNO"),
    form::option("GI-PGNO-KB2", {254, y(1) + 8, 80, 18}, "なし = 2", "PGNO"),
    form::option("GI-PGNO-KB3", {344, y(1) + 8, 170, 18}, "科目毎に１頁から = 3", "PGNO"),
    form::group_box("FRAME3", {156, y(2), 380, 32}),
    form::option("GI-JMNM-KB1", {164, y(2) + 8, 80, 18}, "全頁 = 1", "JMNM"),
    form::option("GI-JMNM-KB2", {254, y(2) + 8, 140, 18}, "科目の最初のみ = 2", "JMNM"),
    form::option("GI-JMNM-KB3", {398, y(2) + 8, 134, 18}, "最初の１頁のみ = 3", "JMNM"),
    form::group_box("FRAME4", {156, y(3), 220, 32}),
    form::option("GI-JMCD-KB1", {164, y(3) + 8, 80, 18}, "あり = 1", "JMCD"),
    form::option("GI-JMCD-KB2", {254, y(3) + 8, 80, 18}, "なし = 2", "JMCD"),
    form::group_box("FRAME5", {156, y(4), 220, 32}),
    form::option("GI-TEKI-KB1", {164, y(4) + 8, 80, 18}, "あり = 1", "TEKI"),
    form::option("GI-TEKI-KB2", {254, y(4) + 8, 80, 18}, "なし = 2", "TEKI"),
    form::group_box("FRAME6", {156, y(5), 220, 32}),
    form::option("GI-SWNO-KB1", {164, y(5) + 8, 80, 18}, "あり = 1", "SWNO"),
    form::option("GI-SWNO-KB2", {254, y(5) + 8, 80, 18}, "なし = 2", "SWNO"),
    form::group_box("FRAME7", {156, y(6), 220, 32}),
    form::option("GI-ZEIK-KB1", {164, y(6) + 8, 80, 18}, "あり = 1", "ZEIK"),
    form::option("GI-ZEIK-KB2", {254, y(6) + 8, 80, 18}, "なし = 2", "ZEIK"),
    form::group_box("FRAME8", {156, y(7), 220, 32}),
    form::option("GI-KYUSI-KB1", {164, y(7) + 8, 124, 18}, "３行目（標準） = 1", "KYUSI"),
    form::option("GI-KYUSI-KB2", {292, y(7) + 8, 80, 18}, "２行目 = 2", "KYUSI"),
    form::group_box("FRAME9", {390, y(3), 146, 104}, "よくつかう元帳用紙"),
    form::option("GI-YOSIDEF-KB1", {400, y(3) + 22, 120, 18}, "連続用紙 = 1", "YOSIDEF"),
    form::option("GI-YOSIDEF-KB2", {400, y(3) + 48, 120, 18}, "Ａ４用紙 = 2", "YOSIDEF"),
    form::option("GI-YOSIDEF-KB3", {400, y(3) + 74, 120, 18}, "専用用紙 = 3", "YOSIDEF"),
    form::fkey("PF2", form::Key::F2, {436, 420, 100, 26}, "完了[F2]"),
};

class HRB070H2 : public form::Program {
 public:
  explicit HRB070H2(form::Runtime& rt) : Program(rt, form::FormDef(kForm)), area_(shared::record<A>()) {
    on("HRB070H2-START", [] {});
    on("HRB070H2-OPENED", &HRB070H2::opened);
    on("HRB070H2-CLOSE", [this] { (void)closed(); });
    on("PF2-CLICK", [this] { close_myself(); });
    for (const OptionPair* o : {&kmnm_, &pgno_, &jmnm_, &jmcd_, &teki_, &swno_, &zeik_, &kyusi_}) o->bind(*this);
    for (int n = 1; n <= 3; ++n) on("GI-YOSIDEF-KB" + std::to_string(n) + "-CLICK", [this, n] { yosidef_ = n; });
    enter("GI-KMNM-KB", kmnm_, [this] { return "GI-PGNO-KB"; });
    enter("GI-PGNO-KB", pgno_, [this] { return "GI-JMNM-KB"; });
    enter("GI-JMNM-KB", jmnm_, [this] { return "GI-JMCD-KB"; });
    enter("GI-JMCD-KB", jmcd_, [this] { return "GI-TEKI-KB"; });
    enter("GI-TEKI-KB", teki_, [this]() -> const char* {
      const auto p = area_.get_int(A::WK_YOUSI_KB);
      return p == 2 ? "GI-SWNO-KB" : p == 1 || p == 3 ? "GI-ZEIK-KB" : nullptr;
    });
    enter("GI-SWNO-KB", swno_, [this] { return "GI-ZEIK-KB"; });
    enter("GI-ZEIK-KB", zeik_, [this]() -> const char* {
      const auto p = area_.get_int(A::WK_YOUSI_KB);
      return p == 2 ? "GI-INJIITI" : p == 3 ? "GI-KYUSI-KB" : nullptr;
    });
    enter("GI-KYUSI-KB", kyusi_, [this] { return "GI-YOKOITI"; });
    enter("GI-INJIITI", injiiti_, [this] { return "GI-PGGYO"; });
    enter("GI-YOKOITI", yokoiti_, [this]() -> const char* { return nullptr; });
    on("GI-PGGYO-RETURN", [this] {
      if (!pggyo_.enter(*this)) message_box(sj("27, 28, 29 のいずれかが指定出来ます"));
    });
    // The options go into the settings the ledger writes to its file when it closes.
    for (const auto& [o, wk] : stored()) stores_into(o->field(), 0, wk);
    takes_record([this]() -> A::Rec& { return closed(); });
  }

 private:
  template <class Next>
  void enter(const char* field_name, const OptionPair& o, Next next) {
    on(std::string(field_name) + "-RETURN", [this, &o, next] {
      if (!o.enter(*this)) return;
      if (const char* n = next()) field(n).set_focus();
    });
  }

  void opened() {
    common::change_reso(*this);
    const auto paper = area_.get_int(A::WK_YOUSI_KB);
    if (paper >= 1 && paper <= 3) {
      const bool a4 = paper == 2, stock = paper == 3;
      swno_.set_enabled(*this, a4);
      label("LABEL9").set_enabled(a4);
      kyusi_.set_enabled(*this, stock);
      label("LABEL10").set_enabled(stock);
      field("GI-INJIITI").set_enabled(a4);
      label("LABEL11").set_enabled(a4);
      field("GI-YOKOITI").set_enabled(stock);
      label("LABEL12").set_enabled(stock);
      field("GI-PGGYO").set_enabled(a4);
      label("LABEL13").set_enabled(a4);
    }
    for (const auto& [o, wk] : stored()) o->show(*this, area_.get_int(wk));
    yosidef_ = area_.get_int(A::WK_YOSIDEF_KB);
    for (int n = 1; n <= 3; ++n) {
      form::Control& b = option("GI-YOSIDEF-KB" + std::to_string(n));
      if (b.checked() != (yosidef_ == n)) b.set_checked(yosidef_ == n);
    }
    yosidef_ = area_.get_int(A::WK_YOSIDEF_KB);
    field("GI-KMNM-KB").set_focus();
  }

  // Every field goes back as it stands, Enter or not, a value no button carries too: its last
  // digit (the lines a page its last two).  The print reads each option as it finds it.
  A::Rec& closed() {
    for (const auto& [o, wk] : stored()) area_.set(wk, o->value(*this) % (o == &pggyo_ ? 100 : 10));
    area_.set(A::WK_YOSIDEF_KB, yosidef_ % 10);
    return area_;
  }

  std::array<std::pair<const OptionPair*, files::Zoned>, 11> stored() const {
    return {{{&kmnm_, A::WK_KMNM_KB}, {&pgno_, A::WK_PGNO_KB}, {&jmnm_, A::WK_JMNM_KB}, {&jmcd_, A::WK_JMCD_KB},
             {&teki_, A::WK_TEKI_KB}, {&swno_, A::WK_SWNO_KB}, {&zeik_, A::WK_ZEIK_KB}, {&kyusi_, A::WK_KYUSI_KB},
             {&injiiti_, A::WK_INJIITI}, {&yokoiti_, A::WK_YOKOITI}, {&pggyo_, A::WK_PGGYO}}};
  }

  const OptionPair kmnm_{"GI-KMNM-KB", {"GI-KMNM-KB1", "GI-KMNM-KB2"}, "科目名印字の選択が間違っています"};
  const OptionPair pgno_{"GI-PGNO-KB", {"GI-PGNO-KB1", "GI-PGNO-KB2", "GI-PGNO-KB3"}, "頁印字の選択が間違っています"};
  const OptionPair jmnm_{"GI-JMNM-KB", {"GI-JMNM-KB1", "GI-JMNM-KB2", "GI-JMNM-KB3"}, "事業所名印字の選択が間違っています"};
  const OptionPair jmcd_{"GI-JMCD-KB", {"GI-JMCD-KB1", "GI-JMCD-KB2"}, "事業所名コードの選択が間違っています"};
  const OptionPair teki_{"GI-TEKI-KB", {"GI-TEKI-KB1", "GI-TEKI-KB2"}, "摘要印字の選択が間違っています"};
  const OptionPair swno_{"GI-SWNO-KB", {"GI-SWNO-KB1", "GI-SWNO-KB2"}, "仕訳番号印字区分の選択が間違っています"};
  const OptionPair zeik_{"GI-ZEIK-KB", {"GI-ZEIK-KB1", "GI-ZEIK-KB2"}, "税区分印字区分の選択が間違っています"};
  const OptionPair kyusi_{"GI-KYUSI-KB", {"GI-KYUSI-KB1", "GI-KYUSI-KB2"}, "用紙給紙位置区分の選択が間違っています"};
  const OptionPair injiiti_{"GI-INJIITI", {}, "印字開始位置の選択が間違っています", {1, 2, 3}};
  const OptionPair yokoiti_{"GI-YOKOITI", {}, "印字開始位置の選択が間違っています", {1, 2}};
  const OptionPair pggyo_{"GI-PGGYO", {}, "頁あたり行数の選択が間違っています", {27, 28, 29}};
  A::Rec& area_;
  std::int64_t yosidef_ = 0;
};

}  // namespace

void register_option_screen(form::ModuleRegistrar& r) { r.add<HRB070H2>("HRB070H2"); }

}  // namespace hrb::hrb070

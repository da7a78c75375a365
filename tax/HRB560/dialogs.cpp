// HRB560H1 (詳細指定): the six detail options of the consumption-tax ledger, each a digit with its
// option buttons, shown from HRB560-WORK-COMMON-AREA when the screen opens and stored whenever it
// closes; HRB560K1: the 15 account ranges, the books' range list.
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "books/common/option_pair.h"
#include "books/common/range_list.h"
#include "common/records/hrb560_work_common_area.h"
#include "common/screen_fit.h"
#include "runtime/form/definition.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "tax/HRB560/screens.h"

namespace hrb::hrb560 {

namespace {

using namespace form;
using A = HRB560_WORK_COMMON_AREA;
using books::OptionPair;

constexpr Color kGrey = Color::rgb(192, 192, 192);

// Each of the six options is one digit field and its buttons, a button's name being the field's
// name with its number added: GI-PGNO-KB3 is choice 3 of GI-PGNO-KB. The OptionPair members below
// repeat these names as strings, so a renamed row has to be renamed there too.
constexpr Row kOptionsForm[] = {
    screen("HRB560H1", "消費税元帳", {200, 120, 520, 330}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12).background(kGrey),
    label("LABEL1", {15, 20, 120, 20}, "科目名印字").back(kGrey),
    field("GI-KMNM-KB", {140, 20, 25, 20}, "9"),
    group_box("GROUP1", {175, 8, 330, 38}).back(kGrey),
    option("GI-KMNM-KB1", {185, 20, 90, 20}, "全頁 = 1", "KMNM").back(kGrey),
    option("GI-KMNM-KB2", {285, 20, 160, 20}, "科目の最初のみ = 2", "KMNM").back(kGrey),
    label("LABEL2", {15, 62, 120, 20}, "頁印字区分").back(kGrey),
    field("GI-PGNO-KB", {140, 62, 25, 20}, "9"),
    group_box("GROUP2", {175, 50, 330, 38}).back(kGrey),
    option("GI-PGNO-KB1", {185, 62, 75, 20}, "あり = 1", "PGNO").back(kGrey),
    option("GI-PGNO-KB2", {265, 62, 75, 20}, "なし = 2", "PGNO").back(kGrey),
    option("GI-PGNO-KB3", {345, 62, 155, 20}, "科目毎に１頁から = 3", "PGNO").back(kGrey),
    label("LABEL3", {15, 104, 120, 20}, "事業所名印字").back(kGrey),
    field("GI-JMNM-KB", {140, 104, 25, 20}, "9"),
    group_box("GROUP3", {175, 92, 330, 38}).back(kGrey),
    option("GI-JMNM-KB1", {185, 104, 75, 20}, "全頁 = 1", "JMNM").back(kGrey),
    option("GI-JMNM-KB2", {262, 104, 120, 20}, "科目の最初のみ = 2", "JMNM").back(kGrey),
    option("GI-JMNM-KB3", {384, 104, 118, 20}, "最初の１頁のみ = 3", "JMNM").back(kGrey),
    label("LABEL4", {15, 146, 120, 20}, "事業所ｺｰﾄﾞ印刷").back(kGrey),
    field("GI-JMCD-KB", {140, 146, 25, 20}, "9"),
    group_box("GROUP4", {175, 134, 330, 38}).back(kGrey),
    option("GI-JMCD-KB1", {185, 146, 90, 20}, "あり = 1", "JMCD").back(kGrey),
    option("GI-JMCD-KB2", {285, 146, 90, 20}, "なし = 2", "JMCD").back(kGrey),
    label("LABEL5", {15, 188, 120, 20}, "摘要印字区分").back(kGrey),
    field("GI-TEKI-KB", {140, 188, 25, 20}, "9"),
    group_box("GROUP5", {175, 176, 330, 38}).back(kGrey),
    option("GI-TEKI-KB1", {185, 188, 90, 20}, "あり = 1", "TEKI").back(kGrey),
    option("GI-TEKI-KB2", {285, 188, 90, 20}, "なし = 2", "TEKI").back(kGrey),
    label("LABEL6", {15, 230, 120, 20}, "仕訳番号印字区分").back(kGrey),
    field("GI-SWNO-KB", {140, 230, 25, 20}, "9"),
    group_box("GROUP6", {175, 218, 330, 38}).back(kGrey),
    option("GI-SWNO-KB1", {185, 230, 90, 20}, "あり = 1", "SWNO").back(kGrey),
    option("GI-SWNO-KB2", {285, 230, 90, 20}, "なし = 2", "SWNO").back(kGrey),
    fkey("PF2", Key::F2, {400, 270, 105, 25}, "完了 [F2]"),
};

// Works from one table, rows_, that pairs each option's controls with its item in the shared work
// area. Binding, showing, the Enter chain and storing all loop over that table, so a new option
// needs its form rows, an OptionPair member and an entry in rows_.
class HRB560H1 : public form::Program {
 public:
  explicit HRB560H1(form::Runtime& rt) : Program(rt, form::FormDef(kOptionsForm)), area_(shared::record<A>()) {
    on("HRB560H1-START", [] {});
    on("HRB560H1-OPENED", &HRB560H1::opened);
    on("HRB560H1-CLOSE", &HRB560H1::closed);
    on("PF2-CLICK", [this] { close_myself(); });
    // Enter moves down the options in the order of rows_: an accepted digit in GI-KMNM-KB sets the
    // focus on GI-PGNO-KB. The last option, GI-SWNO-KB, has an empty next name, and Enter there
    // leaves the focus alone.
    for (std::size_t i = 0; i < rows().size(); ++i) {
      const OptionPair* o = rows()[i].first;
      o->bind(*this);
      const std::string next = i + 1 < rows().size() ? rows()[i + 1].first->field() : std::string();
      // The handler keeps the pointer to the pair, which is a member of this object, but a copy of
      // the next name, because that string ends with the loop pass.
      on(o->field() + "-RETURN", [this, o, next] {
        if (o->enter(*this) && !next.empty()) field(next).set_focus();
      });
    }
    // The options go into the settings the ledger writes to its file when it closes.
    for (const auto& [o, f] : rows()) stores_into(o->field(), 0, f);
    // Hands out a copy of the work area with the valid digits on the screen laid over it; the
    // shared record itself is not changed here, only by closed().
    takes_record([this] {
      A::Rec r = area_;
      take(r);
      return r;
    });
  }

 private:
  // The digits come from the shared area, where the main screen has put the defaults and the
  // values of its settings file.
  void opened() {
    common::change_reso(*this);
    for (const auto& [o, f] : rows()) o->show(*this, area_.get_int(f));
    field("GI-KMNM-KB").set_focus();
  }

  // A digit typed without Enter is taken when it is one of the option's numbers; any other value
  // leaves the option as it was, so that the print never sees a choice it does not have.
  void closed() { take(area_); }
  // Takes its target as a parameter because it serves two callers: closed() passes the shared area
  // itself, the record handler a copy. Each option is judged alone, so one invalid digit does not
  // keep the other five from being stored.
  void take(A::Rec& r) const {
    for (const auto& [o, f] : rows())
      if (o->valid(o->value(*this))) r.set(f, o->value(*this));
  }

  const std::array<std::pair<const OptionPair*, files::Zoned>, 6>& rows() const { return rows_; }

  A::Rec& area_;
  const OptionPair kmnm_{"GI-KMNM-KB", {"GI-KMNM-KB1", "GI-KMNM-KB2"}, "科目名印字の選択が間違っています"};
  const OptionPair pgno_{"GI-PGNO-KB", {"GI-PGNO-KB1", "GI-PGNO-KB2", "GI-PGNO-KB3"}, "頁印字の選択が間違っています"};
  const OptionPair jmnm_{"GI-JMNM-KB", {"GI-JMNM-KB1", "GI-JMNM-KB2", "GI-JMNM-KB3"}, "事業所名印字の選択が間違っています"};
  const OptionPair jmcd_{"GI-JMCD-KB", {"GI-JMCD-KB1", "GI-JMCD-KB2"}, "事業所名コードの選択が間違っています"};
  const OptionPair teki_{"GI-TEKI-KB", {"GI-TEKI-KB1", "GI-TEKI-KB2"}, "摘要印字の選択が間違っています"};
  const OptionPair swno_{"GI-SWNO-KB", {"GI-SWNO-KB1", "GI-SWNO-KB2"}, "仕訳印字の選択が間違っています"};
  // The order here is the order of the Enter chain. The pointers refer to this object's own
  // members, so they hold only while the object stays where it was built.
  const std::array<std::pair<const OptionPair*, files::Zoned>, 6> rows_{
      {{&kmnm_, A::W560_KMNM_KB}, {&pgno_, A::W560_PGNO_KB}, {&jmnm_, A::W560_JMNM_KB},
       {&jmcd_, A::W560_JMCD_KB}, {&teki_, A::W560_TEKI_KB}, {&swno_, A::W560_SWNO_KB}}};
};

// The list shows main account codes, while the work area holds them with three more digits for the
// sub-account. A stored 123000 is shown as 123 and goes back as 123000; the whole-range default
// end 999999 is shown as 999 and goes back as 999000, which still takes in main account 999.
books::RangeListSettings range_settings() {
  return {.name = "HRB560K1",
          .caption = "消費税元帳",
          .fields = 2,
          .load =
              [](int k) {
                // The shared record is looked up at each call, since the functions capture
                // nothing.
                const A::Rec& a = shared::record<A>();
                return books::RangeCodes{a.get_int(A::W560_CODE_FROM.at(k)) / 1000, 0,
                                         a.get_int(A::W560_CODE_TO.at(k)) / 1000, 0};
              },
          .store =
              [](int k, const books::RangeCodes& c) {
                A::Rec& a = shared::record<A>();
                a.set(A::W560_CODE_FROM.at(k), c.low_main * 1000);
                a.set(A::W560_CODE_TO.at(k), c.high_main * 1000);
              }};
}

}  // namespace

// The names must equal those the main screen passes to open_screen. HRB560K1 needs a function of
// its own because RangeList is built from the settings as well as the runtime.
void register_dialogs(form::ModuleRegistrar& r) {
  r.add<HRB560H1>("HRB560H1");
  r.add("HRB560K1", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<books::RangeList>(rt, range_settings());
  });
}

}  // namespace hrb::hrb560

// The account ranges of the ledger print: HRB070K1 (総勘定元帳: the main accounts' external codes,
// two fields a range) and HRB070K2 (補助元帳: external and sub-account codes, four fields a
// range), one design in two widths.  The 15 ranges of HRB070-WORK-COMMON-AREA are shown when the
// screen opens and stored whenever it closes; Enter in a range's last field sends the focus back
// to its first when the range's start lies above its end.
#include <array>
#include <span>
#include <string>

#include "books/HRB070/print_screens.h"
#include "common/records/hrb070_work_common_area.h"
#include "common/screen_fit.h"
#include "runtime/form/definition.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::hrb070 {

namespace {

using A = HRB070_WORK_COMMON_AREA;

constexpr int kRanges = 15;

// The fields of the range list stand in rows of a range each, the columns of a row at these x.
template <int N>
constexpr std::array<form::Offset, kRanges * N> range_places(const int (&x)[N]) {
  std::array<form::Offset, kRanges * N> out{};
  for (int i = 0; i < kRanges * N; ++i) out[static_cast<std::size_t>(i)] = {x[i % N] - x[0], 20 * (i / N)};
  return out;
}
constexpr int kColumns2[] = {35, 95}, kColumns4[] = {35, 65, 130, 160};
constexpr auto kPlaces2 = range_places(kColumns2);
constexpr auto kPlaces4 = range_places(kColumns4);

// The form of a range list with `n` fields a range (2 or 4).
form::FormDef range_form(const char* name, int n) {
  const bool subs = n == 4;
  form::FormDef f(form::screen(name, "元帳", {120, 60, subs ? 302 : 248, 400})
                      .fit(form::FitClass::Class0)
                      .font("ＭＳ Ｐゴシック", 9));
  const int start = 35, arrow = subs ? 100 : 70, end = subs ? 130 : 95;
  f.add(form::label("LABEL1", {start - (subs ? 0 : 15), 15, 60, 18}, "開始"));
  f.add(form::label("LABEL2", {start - (subs ? 0 : 15), 33, 60, 18}, "科目コード"));
  f.add(form::label("LABEL3", {end - (subs ? 0 : 5), 15, 60, 18}, "終了"));
  f.add(form::label("LABEL4", {end - (subs ? 0 : 5), 33, 60, 18}, "科目コード"));
  f.add(form::field("GI-CODE", {start, 50, 30, 20}, "ZZZ")
            .array(subs ? std::span<const form::Offset>(kPlaces4) : std::span<const form::Offset>(kPlaces2)));
  for (int k = 1; k <= kRanges; ++k)
    f.add(form::label(std::string("ARROW") + std::to_string(k), {arrow, 50 + 20 * (k - 1) + 2, 25, 18}, "--->"));
  f.add(form::fkey("PF2", form::Key::F2, {subs ? 205 : 141, 325 + 30, subs ? 69 : 74, 25}, "完了[F2]"));
  return f;
}

template <int N>
class RangeScreen : public form::Program {
 public:
  static constexpr const char* kName = N == 2 ? "HRB070K1" : "HRB070K2";
  explicit RangeScreen(form::Runtime& rt) : Program(rt, range_form(kName, N)), area_(shared::record<A>()) {
    on(std::string(kName) + "-START", [] {});
    on(std::string(kName) + "-OPENED", [this] { opened(); });
    on(std::string(kName) + "-CLOSE", [this] { closed(); });
    on("GI-CODE-RETURN", std::function<void(int)>([this](int i) { code_return(i); }));
    on("PF2-CLICK", [this] { close_myself(); });
  }

 private:
  void opened() {
    common::change_reso(*this);
    for (int k = 1; k <= kRanges; ++k) {
      const int first = N * (k - 1) + 1;
      field("GI-CODE", first).set_value(area_.get(A::RS_GBCD_L.at(k)));
      if (N == 2) {
        field("GI-CODE", first + 1).set_value(area_.get(A::RS_GBCD_H.at(k)));
      } else {
        field("GI-CODE", first + 1).set_value(area_.get(A::RS_HJCD_L.at(k)));
        field("GI-CODE", first + 2).set_value(area_.get(A::RS_GBCD_H.at(k)));
        field("GI-CODE", first + 3).set_value(area_.get(A::RS_HJCD_H.at(k)));
      }
    }
  }

  std::int64_t code(int i) const { return field("GI-CODE", i).value().to_int() % 1000; }

  void closed() {
    for (int k = 1; k <= kRanges; ++k) {
      const int first = N * (k - 1) + 1;
      area_.set(A::RS_GBCD_L.at(k), code(first));
      area_.set(A::RS_HJCD_L.at(k), N == 2 ? 0 : code(first + 1));
      area_.set(A::RS_GBCD_H.at(k), N == 2 ? code(first + 1) : code(first + 2));
      area_.set(A::RS_HJCD_H.at(k), N == 2 ? 0 : code(first + 3));
    }
  }

  void code_return(int i) {
    if (i % N != 0) {
      field("GI-CODE", i + 1).set_focus();
      return;
    }
    const std::int64_t low = N == 2 ? code(i - 1) : code(i - 3) * 1000 + code(i - 2);
    const std::int64_t high = N == 2 ? code(i) : code(i - 1) * 1000 + code(i);
    if (low > high) field("GI-CODE", i - N + 1).set_focus();
    else if (i < kRanges * N) field("GI-CODE", i + 1).set_focus();
  }

  A::Rec& area_;
};

}  // namespace

void register_range_screens(form::ModuleRegistrar& r) {
  r.add<RangeScreen<2>>("HRB070K1");
  r.add<RangeScreen<4>>("HRB070K2");
}

}  // namespace hrb::hrb070

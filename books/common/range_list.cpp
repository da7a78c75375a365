/*
 * Builds and runs a screen of account-code ranges, passing the codes through the caller's load and
 * store functions. They sit in one array field, GI-CODE, numbered from 1 across each row and then
 * down, so the methods work out field numbers from the range number. Opening fills the fields,
 * Enter only moves the focus, and closing stores the ranges.
 */
#include "books/common/range_list.h"

#include <span>
#include <utility>

#include "common/screen_fit.h"
#include "runtime/form/definition.h"
#include "runtime/text/text.h"

namespace hrb::books {

namespace {

// The fields of the range list stand in rows of a range each, the columns of a row at these x.
template <int N>
constexpr std::array<form::Offset, kRanges * N> range_places(const int (&x)[N]) {
  std::array<form::Offset, kRanges * N> out{};
  // Offsets count from the first field: with four columns, i = 6 is column 2 of row 1, {130 - 35,
  // 20}.
  for (int i = 0; i < kRanges * N; ++i) out[static_cast<std::size_t>(i)] = {x[i % N] - x[0], 20 * (i / N)};
  return out;
}
constexpr int kColumns2[] = {35, 95}, kColumns4[] = {35, 65, 130, 160};
constexpr auto kPlaces2 = range_places(kColumns2);
constexpr auto kPlaces4 = range_places(kColumns4);

form::FormDef range_form(const RangeListSettings& s) {
  const bool subs = s.fields == 4;
  form::FormDef f(form::screen(s.name, s.caption, {120, 60, subs ? 302 : 248, 400})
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

}  // namespace

// The base class is built first, so range_form reads the settings before they are moved into s_;
// the body must use s_, not s.
RangeList::RangeList(form::Runtime& rt, RangeListSettings s) : Program(rt, range_form(s)), s_(std::move(s)) {
  on(std::string(s_.name) + "-START", [] {});
  on(std::string(s_.name) + "-OPENED", [this] { opened(); });
  on(std::string(s_.name) + "-CLOSE", [this] { closed(); });
  on("GI-CODE-RETURN", std::function<void(int)>([this](int i) { code_return(i); }));
  // F2 only closes the screen; storing the codes is left to the CLOSE event.
  on("PF2-CLICK", [this] { close_myself(); });
}

void RangeList::opened() {
  common::change_reso(*this);
  const int n = s_.fields;
  for (int k = 1; k <= kRanges; ++k) {
    const int first = n * (k - 1) + 1;
    const RangeCodes c = s_.load(k);
    field("GI-CODE", first).set_value(c.low_main);
    if (n == 2) {
      field("GI-CODE", first + 1).set_value(c.high_main);
    } else {
      field("GI-CODE", first + 1).set_value(c.low_sub);
      field("GI-CODE", first + 2).set_value(c.high_main);
      field("GI-CODE", first + 3).set_value(c.high_sub);
    }
  }
}

// The remainder keeps a code to three digits, so that a sub-account cannot spill into the main
// account when code_return joins them.
std::int64_t RangeList::code(int i) const { return field("GI-CODE", i).value().to_int() % 1000; }

void RangeList::closed() {
  const int n = s_.fields;
  for (int k = 1; k <= kRanges; ++k) {
    const int first = n * (k - 1) + 1;
    if (n == 2) s_.store(k, {code(first), 0, code(first + 1), 0});
    else s_.store(k, {code(first), code(first + 1), code(first + 2), code(first + 3)});
  }
}

void RangeList::code_return(int i) {
  const int n = s_.fields;
  if (i % n != 0) {
    field("GI-CODE", i + 1).set_focus();
    return;
  }
  // Main 101 and sub-account 2 compare as 101002, main account first. At i = 8 of a four-field
  // list the low pair is fields 5 and 6, the high pair 7 and 8.
  const std::int64_t low = n == 2 ? code(i - 1) : code(i - 3) * 1000 + code(i - 2);
  const std::int64_t high = n == 2 ? code(i) : code(i - 1) * 1000 + code(i);
  // Equal ends pass. Enter in the last range's last field then leaves the focus alone.
  if (low > high) field("GI-CODE", i - n + 1).set_focus();
  else if (i < kRanges * n) field("GI-CODE", i + 1).set_focus();
}

}  // namespace hrb::books

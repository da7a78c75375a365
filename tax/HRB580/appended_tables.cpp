// HRB580F1 (消費税申告書（帳票印字）): the appended tables of the period on view, listed by
// number in the set of its edition (six tables for a period of the current return edition that
// ends on or after 1 April 2020, four for the earlier ones of that edition, the older four for
// any other period); a number typed and confirmed with the A4 question prints that table after
// the return is computed again.  Tables 4-3 and 5-3 are computed without the old-rate inputs,
// which are put back afterwards from a copy taken just before they were cleared.
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/era.h"
#include "common/file_ids.h"
#include "common/records/dtx.h"
#include "common/records/dtx2.h"
#include "common/screen_fit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/definition.h"
#include "runtime/form/program.h"
#include "runtime/print/print_file.h"
#include "runtime/print/service.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "tax/HRB580/fuhyo_calc.h"
#include "tax/HRB580/table_prints.h"
#include "tax/common/return_print.h"

namespace hrb::hrb580 {
namespace {

using namespace form;
using W = HRB580_WORK_COMMON_AREA;

constexpr const char* kFont = "ＭＳ Ｐゴシック";

constexpr Row kForm[] = {
    screen("HRB580F1", "消費税申告書（帳票印字）", {250, 150, 400, 300}).fit(FitClass::Class0).font(kFont, 12),
    label("GI-MSG", {0, 250, 260, 20}),
    label("FUHYO1", {90, 60, 160, 20}, "　付　表　４－１"),
    label("FUHYO2", {90, 85, 160, 20}, "　付　表　４－２"),
    label("FUHYO3", {90, 110, 160, 20}, "　付　表　４－３"),
    label("LABEL13", {40, 20, 320, 20}, "印字したい帳票を選択して下さい"),
    label("NO1", {60, 60, 25, 20}, "１"),
    label("NO2", {60, 85, 25, 20}, "２"),
    label("NO3", {60, 110, 25, 20}, "３"),
    label("LABEL17", {90, 215, 80, 22}, " 選択Ｎｏ"),
    field("GI-SELNO", {175, 215, 50, 22}, "--9.99"),
    label("LABEL18", {40, 50, 320, 145}),
    fkey("PF12", Key::F12, {290, 245, 90, 35}, "前画面[F12]"),
    label("NO4", {60, 135, 25, 20}, "４"),
    label("FUHYO4", {90, 135, 160, 20}, "　付　表　５－１"),
    label("FUHYO5", {90, 160, 160, 20}, "　付　表　５－２"),
    label("NO5", {60, 160, 25, 20}, "５"),
    label("NO6", {60, 185, 25, 20}, "６"),
    label("FUHYO6", {90, 185, 160, 20}, "　付　表　５－３"),
};

enum class Set { Older, Four, Six };

// The labels of choices 1-6 in each set; empty: not offered.
constexpr std::array<std::array<const char*, 6>, 3> kNames{{
    {"　付　表　３", "　付　表　４", "　付　表　５－（２）", "　付　表　５", "", ""},
    {"　付　表　４－１", "　付　表　４－２", "　付　表　５－１", "　付　表　５－２", "", ""},
    {"　付　表　４－１", "　付　表　４－２", "　付　表　４－３", "　付　表　５－１", "　付　表　５－２", "　付　表　５－３"},
}};

// The tables by what a choice prints: its question's title and whether it is computed without
// the old-rate inputs.
enum class Table { T3, T4, T5_2, T5, T4_1, T4_2, T4_3, T5_1, T5_2N, T5_3 };
struct Choice {
  Table table;
  const char* title;
  bool without_old_rates = false;
};
constexpr std::array<std::array<Choice, 6>, 3> kChoices{{
    {{{Table::T3, "付表３を印刷します"}, {Table::T4, "付表４を印刷します"}, {Table::T5_2, "付表５－（２）を印刷します"},
      {Table::T5, "付表５を印刷します"}, {Table::T3, nullptr}, {Table::T3, nullptr}}},
    {{{Table::T4_1, "付表４－１を印刷します"}, {Table::T4_2, "付表４－２を印刷します"}, {Table::T5_1, "付表５－１を印刷します"},
      {Table::T5_2N, "付表５－２を印刷します"}, {Table::T3, nullptr}, {Table::T3, nullptr}}},
    {{{Table::T4_1, "付表４－１を印刷します"}, {Table::T4_2, "付表４－２を印刷します"},
      {Table::T4_3, "付表４－３を印刷します", true}, {Table::T5_1, "付表５－１を印刷します"},
      {Table::T5_2N, "付表５－２を印刷します"}, {Table::T5_3, "付表５－３を印刷します", true}}},
}};

W::Rec& area() { return shared::record<W>(); }

// The old-rate inputs: the sales and returns of the six classes at 5 % and 8 %, the two amounts
// after each of those tables, and the four bad-debt amounts of those rates.
std::vector<files::Packed> old_rate_inputs() {
  std::vector<files::Packed> v;
  for (int k = 1; k <= 6; ++k)
    for (const files::Packed& f : {W::RSTX_URIKZ3P, W::RSTX_UHEN3P, W::RSTX_URIKZ4P, W::RSTX_UHEN4P}) v.push_back(f.at(k));
  for (const files::Packed& f : {W::RSTX_MZEIURI3P, W::RSTX_HKZURI3P, W::RSTX_MZEIURI4P, W::RSTX_HKZURI4P,
                                 W::RSTX_KASIDAORE3P, W::RSTX_KAISYU3P, W::RSTX_KASIDAORE4P, W::RSTX_KAISYU4P})
    v.push_back(f);
  return v;
}

class AppendedTables : public Program {
 public:
  explicit AppendedTables(Runtime& rt) : Program(rt, FormDef(kForm)) {
    on("HRB580F1-START", [] {});
    on("HRB580F1-OPENED", &AppendedTables::opened);
    on("HRB580F1-CLOSE", &AppendedTables::closed);
    on("GI-SELNO-RETURN", &AppendedTables::chosen);
    on("PF12-CLICK", [this] { close_myself(); });
  }

 private:
  void opened() {
    common::change_reso(*this);
    // The screen only reads the master; a missing file is made empty, as the hub does.
    for (files::KeyedFile* f : {&tx_, &tx2_}) {
      const std::string path = ids_.fget_prc(f == &tx_ ? "DTX " : "DTX2");
      files::FileStatus st = f->open(path, files::OpenMode::Input);
      if (st == files::status::kMissing) {
        st = f->open(path, files::OpenMode::Output);
        if (st == files::status::kOk) st = f->close();
        if (st == files::status::kOk) st = f->open(path, files::OpenMode::Input);
      }
      if (st != files::status::kOk) {
        message_box(sj("消費税マスタオープンエラー"));
        return close_myself();
      }
    }
    W::Rec& w = area();
    set_ = choice_set(w);
    // The six-table edition steers the computation too: any other set computes without it.
    w.set(W::RSTX_YOUSIKI_KB, set_ == Set::Six ? 1 : 0);
    const auto& names = kNames[static_cast<std::size_t>(set_)];
    for (int n = 1; n <= 6; ++n) label("FUHYO" + std::to_string(n)).set_text(sj(names[static_cast<std::size_t>(n - 1)]));
    label("NO5").set_text(set_ == Set::Six ? sj("５") : std::string());
    label("NO6").set_text(set_ == Set::Six ? sj("６") : std::string());
    field("GI-SELNO").set_text("");
    field("GI-SELNO").set_focus();
  }

  void closed() {
    for (files::KeyedFile* f : {&tx_, &tx2_})
      if (f->is_open()) files::ignore(f->close(), "opened for input");
  }

 public:
  // The set of a period: the current return edition's tables only for a period of that edition
  // (the byte at 3856), six of them when the period ends on or after 1 April 2020 as a calendar
  // date, whatever era its digits are held in.
  static Set choice_set(const W::Rec& w) {
    if (w.get_int(W::RSTX_SINZEIRITU_SW) != 1) return Set::Older;
    const auto end = static_cast<std::int32_t>(w.get_int(W::RSTX_EN_KIKAN));
    const std::int32_t western = common::western_date(end, common::era_letter(w.get(W::RSTX_EN_NENGOU)));
    return western >= 20200401 ? Set::Six : Set::Four;
  }

 private:
  void chosen() {
    const Decimal v = field("GI-SELNO").value();
    const std::int64_t n = v.to_int();
    if (v != Decimal(static_cast<long long>(n)) || n < 1 || n > 6) return;
    W::Rec& w = area();
    if (set_ == Set::Older && n == 1) {
      const std::int64_t flag = w.get_int(W::WK_GENKAI_FLG);
      if (flag == 1 || flag == 2) {
        box(flag == 1 ? "課税売上高が5000万を超過していますので印字出来ません" : "課税期間が該当しない為に印字出来ません",
            "消費税申告書（付表３）", 0);
        return;
      }
    }
    const Choice& c = kChoices[static_cast<std::size_t>(set_)][static_cast<std::size_t>(n - 1)];
    if (!c.title) return;
    if (box("Ａ４普通紙をプリンターにセットしてください", c.title, box::YesNo | box::IconQuestion) != box::IdYes) return;
    std::vector<std::pair<files::Packed, std::int64_t>> kept;
    W::Rec lines = w;
    if (c.without_old_rates) {
      for (const files::Packed& f : old_rate_inputs()) {
        kept.emplace_back(f, w.get_int(f));
        w.set(f, std::int64_t{0});
      }
    }
    hrb580::fuhyo_calc(w);
    print_table(c.table, w);
    if (c.without_old_rates) {
      for (const auto& [f, value] : kept) w.set(f, value);
      std::memcpy(w.data() + W::WK_SNK.off, lines.data() + W::WK_SNK.off, 27 * 6);
    }
  }

  int box(const char* text, const char* title, int style) {
    W::Rec& w = area();
    w.set(W::RSTX_MSG_TEXT, sj(text));
    w.set(W::RSTX_MSG_TITLE, sj(title));
    w.set(W::RSTX_MSG_STYLE, static_cast<std::int16_t>(style));
    return message_box(text::rtrim(w.get(W::RSTX_MSG_TEXT)), text::rtrim(w.get(W::RSTX_MSG_TITLE)), style);
  }

  // The table's pages as one job: a destination that fails ends it (the print layer has told
  // the user), so no later page of the table is printed.
  static bool print_table(Table t, const W::Rec& w) {
    print::Batch batch;
    print::PrintFile pr("PRTFILE");
    bool ok = true;
    switch (t) {
      case Table::T4_1: ok = tax::print_page(pr, form_4_1(w), "SCREEN", table_4_1(w).view()); break;
      case Table::T4_2: ok = tax::print_page(pr, "HRB58042", "SCREEN", table_4_2(w).view()); break;
      case Table::T4_3: ok = tax::print_page(pr, "HRB58043", "SCREEN", table_4_3(w).view()); break;
      case Table::T5_1:
        ok = tax::print_page(pr, form_5_1(w), "SCREEN", table_5_1_page1(w).view()) &&
             tax::print_page(pr, "HRB58053", "SCREEN", table_5_1_page2(w).view());
        break;
      case Table::T5_2N:
        ok = tax::print_page(pr, "HRB58052", "SCREEN", table_5_2_page1(w).view()) &&
             tax::print_page(pr, "HRB58054", "SCREEN", table_5_2_page2(w).view());
        break;
      case Table::T4: ok = tax::print_page(pr, "HRB580F4", "SCREEN", older_table_4(w).view()); break;
      case Table::T5_3:
        ok = tax::print_page(pr, "HRB58055", "SCREEN", table_5_3_page1(w).view()) &&
             tax::print_page(pr, "HRB58056", "SCREEN", table_5_3_page2(w).view());
        break;
      case Table::T3: ok = tax::print_page(pr, "HRB580F3", "SCREEN", older_table_3(w).view()); break;
      case Table::T5_2:
        ok = tax::print_page(pr, "HRB580F5", "SCREEN", older_table_5_2_page1(w).view()) &&
             tax::print_page(pr, "HRB580FA", "SCREEN", older_table_5_2_page2(w).view());
        break;
      case Table::T5: ok = tax::print_page(pr, "HRB580F6", "SCREEN", older_table_5(w).view()); break;
    }
    return batch.close() != print::kDestinationFailed && ok;
  }

  common::FileIds ids_;
  files::KeyedFile tx_{DTX::decl()}, tx2_{DTX2::decl()};
  Set set_ = Set::Older;
};

}  // namespace

std::unique_ptr<form::Program> make_appended_tables(form::Runtime& rt) { return std::make_unique<AppendedTables>(rt); }

}  // namespace hrb::hrb580

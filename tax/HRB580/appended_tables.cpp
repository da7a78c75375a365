// HRB580F1 (消費税申告書（帳票印字）), the shared appended-table print screen
// (tax/common/appended_tables.h) with the simplified return's settings: the tables of the period
// on view, listed by number in the set of its edition (six tables for a period of the current
// return edition that ends on or after 1 April 2020, four for the earlier ones of that edition,
// the older four for any other period); a table prints after the return is computed again.
// Tables 4-3 and 5-3 are computed without the old-rate inputs, which are put back afterwards
// from a copy taken just before they were cleared.
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/era.h"
#include "runtime/print/print_file.h"
#include "runtime/print/service.h"
#include "runtime/shared/shared.h"
#include "tax/simplified/computation.h"
#include "tax/HRB580/table_prints.h"
#include "tax/common/appended_tables.h"
#include "tax/common/return_print.h"

namespace hrb::hrb580 {

using namespace tax::simplified;
namespace {

using W = HRB580_WORK_COMMON_AREA;
using tax::TableSet;

W::Rec& area() { return shared::record<W>(); }

// The table's pages as one job: a destination that fails ends it (the print layer has told
// the user), so no later page of the table is printed.
template <class... Pages>
bool print_pages(const Pages&... pages) {
  print::Batch batch;
  print::PrintFile pr("PRTFILE");
  bool ok = true;
  ((ok = ok && tax::print_page(pr, pages.first, "SCREEN", pages.second)), ...);
  return batch.close() != print::kDestinationFailed && ok;
}

// A table computed from the work area as it stands.
template <auto Print>
std::string computed() {
  W::Rec& w = area();
  tax::simplified::compute_return(w);
  Print(w);
  return {};
}

// A table of the newer rates alone: the old-rate inputs cleared for its computation, then put
// back from memory with the return lines as they were (the master is not read for them).
template <auto Print>
std::string without_old_rates() {
  W::Rec& w = area();
  const W::Rec kept = w;
  for (const files::Packed& f : old_rate_inputs()) w.set(f, std::int64_t{0});
  tax::simplified::compute_return(w);
  Print(w);
  for (const files::Packed& f : old_rate_inputs()) w.set(f, kept.get_int(f));
  std::memcpy(w.data() + W::WK_SNK.off, kept.data() + W::WK_SNK.off, 27 * 6);
  return {};
}

using P = std::pair<std::string_view, std::string_view>;

void print_4_1(const W::Rec& w) { print_pages(P{form_4_1(w), table_4_1(w).view()}); }
void print_4_2(const W::Rec& w) { print_pages(P{"HRB58042", table_4_2(w).view()}); }
void print_4_3(const W::Rec& w) { print_pages(P{"HRB58043", table_4_3(w).view()}); }
void print_5_1(const W::Rec& w) {
  const auto p1 = table_5_1_page1(w);
  const auto p2 = table_5_1_page2(w);
  print_pages(P{form_5_1(w), p1.view()}, P{"HRB58053", p2.view()});
}
void print_5_2(const W::Rec& w) {
  const auto p1 = table_5_2_page1(w);
  const auto p2 = table_5_2_page2(w);
  print_pages(P{"HRB58052", p1.view()}, P{"HRB58054", p2.view()});
}
void print_5_3(const W::Rec& w) {
  const auto p1 = table_5_3_page1(w);
  const auto p2 = table_5_3_page2(w);
  print_pages(P{"HRB58055", p1.view()}, P{"HRB58056", p2.view()});
}
void print_older_3(const W::Rec& w) { print_pages(P{"HRB580F3", older_table_3(w).view()}); }
void print_older_4(const W::Rec& w) { print_pages(P{"HRB580F4", older_table_4(w).view()}); }
void print_older_5_2(const W::Rec& w) {
  const auto p1 = older_table_5_2_page1(w);
  const auto p2 = older_table_5_2_page2(w);
  print_pages(P{"HRB580F5", p1.view()}, P{"HRB580FA", p2.view()});
}
void print_older_5(const W::Rec& w) { print_pages(P{"HRB580F6", older_table_5(w).view()}); }

// The set of a period: the current return edition's tables only for a period of that edition
// (the byte at 3856), six of them when the period ends on or after 1 April 2020 as a calendar
// date, whatever era its digits are held in.  The six-table edition steers the computation
// too: any other set computes without it.
TableSet open_set() {
  W::Rec& w = area();
  TableSet set = TableSet::Older;
  if (w.get_int(W::RSTX_SINZEIRITU_SW) == 1) {
    const auto end = static_cast<std::int32_t>(w.get_int(W::RSTX_EN_KIKAN));
    set = common::western_date(end, common::era_letter(w.get(W::RSTX_EN_NENGOU))) >= 20200401 ? TableSet::Six
                                                                                              : TableSet::Four;
  }
  w.set(W::RSTX_YOUSIKI_KB, set == TableSet::Six ? 1 : 0);
  return set;
}

// Table 3 of the older set by the flag the last computation left.
const char* refusal(TableSet set, int n) {
  if (set != TableSet::Older || n != 1) return nullptr;
  const std::int64_t flag = area().get_int(W::WK_GENKAI_FLG);
  if (flag == 1) return "課税売上高が5000万を超過していますので印字出来ません";
  if (flag == 2) return "課税期間が該当しない為に印字出来ません";
  return nullptr;
}

tax::MessageBlock message() { return {area().data(), W::RSTX_MSG_TEXT, W::RSTX_MSG_TITLE, W::RSTX_MSG_STYLE}; }

const tax::AppendedTablesSetup kSetup{
    "HRB580F1",
    {{
        {{{"　付　表　３", "付表３を印刷します", &computed<print_older_3>},
          {"　付　表　４", "付表４を印刷します", &computed<print_older_4>},
          {"　付　表　５－（２）", "付表５－（２）を印刷します", &computed<print_older_5_2>},
          {"　付　表　５", "付表５を印刷します", &computed<print_older_5>},
          {},
          {}}},
        {{{"　付　表　４－１", "付表４－１を印刷します", &computed<print_4_1>},
          {"　付　表　４－２", "付表４－２を印刷します", &computed<print_4_2>},
          {"　付　表　５－１", "付表５－１を印刷します", &computed<print_5_1>},
          {"　付　表　５－２", "付表５－２を印刷します", &computed<print_5_2>},
          {},
          {}}},
        {{{"　付　表　４－１", "付表４－１を印刷します", &computed<print_4_1>},
          {"　付　表　４－２", "付表４－２を印刷します", &computed<print_4_2>},
          {"　付　表　４－３", "付表４－３を印刷します", &without_old_rates<print_4_3>},
          {"　付　表　５－１", "付表５－１を印刷します", &computed<print_5_1>},
          {"　付　表　５－２", "付表５－２を印刷します", &computed<print_5_2>},
          {"　付　表　５－３", "付表５－３を印刷します", &without_old_rates<print_5_3>}}},
    }},
    &open_set,
    &refusal,
    &message,
};

}  // namespace

std::unique_ptr<form::Program> make_appended_tables(form::Runtime& rt) { return tax::make_appended_tables(rt, kSetup); }

}  // namespace hrb::hrb580

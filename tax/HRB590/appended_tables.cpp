// HRB590F1 (消費税申告書（帳票印字）), the shared appended-table print screen
// (tax/common/appended_tables.h) with the standard return's settings: the older tables 3, 1,
// 2-(2) and 2 for a period of the older forms, 1-1, 1-2, 2-1 and 2-2 for one of the current forms
// that ends before 1 April 2020, 1-1 to 2-3 from then on.  A table prints after the return is
// computed again; tables 1-3 and 2-3 are computed on a copy without the old rates, so the work
// area and the master keep their amounts.  A result too large for its field prints nothing and
// names the line.
#include <memory>
#include <string>

#include "runtime/print/print_file.h"
#include "runtime/print/service.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "tax/standard/computation.h"
#include "tax/HRB590/table_prints.h"
#include "tax/standard/work_area.h"
#include "tax/common/appended_tables.h"
#include "tax/common/return_print.h"

namespace hrb::hrb590 {

using namespace tax::standard;
namespace {

using tax::TableSet;

W::Rec& area() { return shared::record<W>(); }

std::string too_large(const char* line) { return sj("計算結果が桁数を超えるため付表を印刷できません（") + line + sj("）"); }

// One page as its own job.  False when the destination failed: the print layer has told the
// user, once, and there is nothing more to print.
bool print_one(std::string_view form, std::string_view record) {
  print::Batch batch;
  print::PrintFile pr("PRTFILE");
  const bool ok = tax::print_page(pr, form, "SCREEN", record);
  return batch.close() != print::kDestinationFailed && ok;
}

// A table computed from the work area as it stands.
template <auto Print>
std::string computed() {
  W::Rec& w = area();
  if (const char* line = compute_return(w)) return too_large(line);
  Print(w);
  return {};
}

// A table of the newer rates alone, from a copy computed without the old rates.
template <auto Print>
std::string newer_rates() {
  W::Rec copy;
  const char* line = nullptr;
  if (!newer_rates_copy(area(), copy, &line)) return too_large(line);
  Print(copy);
  return {};
}

bool print_1_1(const W::Rec& w) { return print_one(form_1_1(w), table_1_1(w).view()); }
bool print_1_2(const W::Rec& w) { return print_one("HRB59012", table_1_2(w).view()); }
bool print_1_3(const W::Rec& w) { return print_one("HRB59013", table_1_3(w).view()); }
bool print_2_1(const W::Rec& w) { return print_one("HRB59021", table_2_1(w).view()); }
bool print_2_1_without_rental(const W::Rec& w) { return print_one("HR59021O", table_2_1_without_rental(w).view()); }
bool print_2_2(const W::Rec& w) { return print_one("HRB59022", table_2_2(w).view()); }
bool print_2_2_without_rental(const W::Rec& w) { return print_one("HR59022O", table_2_2_without_rental(w).view()); }
bool print_2_3(const W::Rec& w) { return print_one("HRB59023", table_2_3(w).view()); }
bool print_older_3(const W::Rec& w) { return print_one("HRB590F3", older_table_3(w).view()); }
bool print_older_1(const W::Rec& w) { return print_one("HRB590F1", older_table_1(w).view()); }
bool print_older_2_2(const W::Rec& w) { return print_one("HRB590F2", older_table_2_2(w).view()); }
bool print_older_2(const W::Rec& w) { return print_one("HRB590F6", older_table_2(w).view()); }

// The older forms for a period the hub gave them; of the current forms six tables for a period
// that ends on or after 1 April 2020 by the calendar, the six-table flag set to tell.
TableSet open_set() {
  W::Rec& w = area();
  if (w.get_int(W::RSTX_FORM_KB) != 1) return TableSet::Older;
  const bool six = newest_forms(w);
  w.set(W::RSTX_FUHYO_SU, six ? 1 : 0);
  return six ? TableSet::Six : TableSet::Four;
}

// The older table 3 by the computation of the period on view, run first on a copy (the flag the
// work area holds may be another period's, or no run's at all).
const char* refusal(TableSet set, int n) {
  if (set != TableSet::Older || n != 1) return nullptr;
  Calc c = load(area());
  run(c);
  if (c.t3.kbn == 1) return "課税売上高が5000万を超過していますので印字出来ません";
  if (c.t3.kbn == 2) return "課税期間が該当しない為に印字出来ません";
  return nullptr;
}

tax::MessageBlock message() { return {area().data(), W::CTL_MSG_TEXT, W::CTL_MSG_TITLE, W::CTL_MSG_STYLE}; }

const tax::AppendedTablesSetup kSetup{
    "HRB590F1",
    {{
        {{{"　付　表　３", "付表３を印刷します", &computed<print_older_3>},
          {"　付　表　１", "付表１を印刷します", &computed<print_older_1>},
          {"　付　表　２－（２）", "付表２－（２）を印刷します", &computed<print_older_2_2>},
          {"　付　表　２", "付表２を印刷します", &computed<print_older_2>},
          {},
          {}}},
        {{{"　付　表　１－１", "付表１－１を印刷します", &computed<print_1_1>},
          {"　付　表　１－２", "付表１－２を印刷します", &computed<print_1_2>},
          {"　付　表　２－１", "付表２－１を印刷します", &computed<print_2_1_without_rental>},
          {"　付　表　２－２", "付表２－２を印刷します", &computed<print_2_2_without_rental>},
          {},
          {}}},
        {{{"　付　表　１－１", "付表１－１を印刷します", &computed<print_1_1>},
          {"　付　表　１－２", "付表１－２を印刷します", &computed<print_1_2>},
          {"　付　表　１－３", "付表１－３を印刷します", &newer_rates<print_1_3>},
          {"　付　表　２－１", "付表２－１を印刷します", &computed<print_2_1>},
          {"　付　表　２－２", "付表２－２を印刷します", &computed<print_2_2>},
          {"　付　表　２－３", "付表２－３を印刷します", &newer_rates<print_2_3>}}},
    }},
    &open_set,
    &refusal,
    &message,
};

}  // namespace

std::unique_ptr<form::Program> make_appended_tables(form::Runtime& rt) { return tax::make_appended_tables(rt, kSetup); }

}  // namespace hrb::hrb590

#include "hrb322.h"

#include "account_list.h"
#include "common/records/dkm.h"
#include "common/report_print.h"
#include "runtime/form/module.h"
#include "runtime/text/text.h"
#include "texts.h"

namespace hrb::accounts {

const ListScreen::Texts& HRB322::texts() {
  static constexpr Texts t{.name = "HRB322",
                          .caption = "科目一覧表",
                          .label1 = "科目コード",
                          .pf12 = "終了 [F12]",
                          .push1 = "１：主科目のみ",
                          .push2 = "２：補助科目も印字",
                          .label8 = "科目一覧表の印刷",
                          .no_company = hrb322::texts::kNoCompany};
  return t;
}

HRB322::HRB322(form::Runtime& rt) : ListScreen(rt, texts()) {}

// One run: the option read from GKAMOKU, the question, then the whole account master.
void HRB322::print1() {
  Decimal value = field("GKAMOKU").value();
  if (value < Decimal(1) || value >= Decimal(3)) {
    field("GKAMOKU").set_focus();
    return;
  }
  const int option = static_cast<int>(value.to_int());
  if (!ask_paper(hrb322::texts::kPrintTitle)) return;
  files::KeyedFile km(DKM::decl());
  if (!open_for_run(km, "DKM ")) return;
  DKM::Rec from;
  from.set(DKM::KM_KMCD, 0);
  const std::optional<std::vector<DKM::Rec>> accounts = read_all(km, from);
  files::ignore(km.close(), "opened for input: nothing to commit");
  if (!accounts) return;

  // The job is opened with the first page, so a run that finds nothing to print sends no empty
  // job to the printer.
  common::ReportJob job;
  const int business_type = company().get_int(DJM::JM_BUSINESS_TYPE);
  AccountListPages pages(business_type, option, company_name(),
                         [&](const HRB322A::Rec& page) { job.write("HRB322A", "ALLF", page.view()); });
  for (const DKM::Rec& rec : *accounts) pages.add(rec);
  if (!pages.finish()) message_box(sj(hrb322::texts::kNothingToPrint));
  job.close();
  message_box(sj(hrb322::texts::kPrinted));
}

}  // namespace hrb::accounts

HRB_MODULE(r) { r.add<hrb::accounts::HRB322>("HRB322"); }
